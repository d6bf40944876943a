// The bracket levels a cheap look keeps while it reads a text, held in
// place rather than on the heap: the looks run on almost every text a rule
// is asked about, and must cost far less than the rule they spare. A look
// whose text nests deeper than the stack holds does not rule anything out.
#pragma once

#include <array>
#include <memory>
#include <type_traits>

namespace tangra {

template <typename Level, int kDepth = 32>
class LevelStack {
  static_assert(std::is_trivially_destructible_v<Level>);

 public:
  // One level to begin with: the text outside every bracket. Only the
  // levels pushed are made; the rest of the room is left as it is, as most
  // texts use a few levels of it.
  LevelStack() { std::construct_at(&slots_[0].level); }

  // False when the stack is full (the look must then let the rule run).
  bool push(const Level& level) {
    if (size_ == kDepth) return false;
    std::construct_at(&slots_[static_cast<std::size_t>(size_++)].level, level);
    return true;
  }
  void pop() { --size_; }
  Level& top() { return slots_[static_cast<std::size_t>(size_ - 1)].level; }
  int size() const { return size_; }
  const Level& at(int i) const { return slots_[static_cast<std::size_t>(i)].level; }

 private:
  // Room for one level, made only when it is pushed.
  union Slot {
    Slot() {}
    Level level;
  };
  std::array<Slot, kDepth> slots_;
  int size_ = 1;
};

}  // namespace tangra
