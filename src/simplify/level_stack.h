// The bracket levels a cheap look keeps while it reads a text, held in
// place rather than on the heap: the looks run on almost every text a rule
// is asked about, and must cost far less than the rule they spare. A look
// whose text nests deeper than the stack holds does not rule anything out.
#pragma once

#include <array>

namespace tangra {

template <typename Level, int kDepth = 32>
class LevelStack {
 public:
  // One level to begin with: the text outside every bracket.
  LevelStack() = default;

  // False when the stack is full (the look must then let the rule run).
  bool push(const Level& level) {
    if (size_ == kDepth) return false;
    levels_[static_cast<std::size_t>(size_++)] = level;
    return true;
  }
  void pop() { --size_; }
  Level& top() { return levels_[static_cast<std::size_t>(size_ - 1)]; }
  int size() const { return size_; }
  const Level& at(int i) const { return levels_[static_cast<std::size_t>(i)]; }

 private:
  std::array<Level, kDepth> levels_{};
  int size_ = 1;
};

}  // namespace tangra
