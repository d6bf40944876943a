// A list that keeps its first N elements in place and moves them all into a
// vector only when it outgrows that room: the lists of the terms or factors
// of one expression rarely hold more than a few, and then cost no
// allocation. The elements stay contiguous either way.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace tangra {

template <typename T, std::size_t N>
class InPlaceList {
 public:
  void push_back(const T& item) {
    T copy = item;
    push_back(std::move(copy));
  }
  void push_back(T&& item) {
    if (!spilled_ && size_ < N) {
      in_place_[size_++] = std::move(item);
      return;
    }
    if (!spilled_) {
      more_.reserve(2 * N);
      for (std::size_t i = 0; i < size_; ++i) more_.push_back(std::move(in_place_[i]));
      spilled_ = true;
    }
    more_.push_back(std::move(item));
    ++size_;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T* begin() { return spilled_ ? more_.data() : in_place_.data(); }
  T* end() { return begin() + size_; }
  const T* begin() const { return spilled_ ? more_.data() : in_place_.data(); }
  const T* end() const { return begin() + size_; }

  T& operator[](std::size_t i) { return begin()[i]; }
  const T& operator[](std::size_t i) const { return begin()[i]; }
  T& front() { return begin()[0]; }
  const T& front() const { return begin()[0]; }

 private:
  std::array<T, N> in_place_{};
  std::vector<T> more_;
  std::size_t size_ = 0;
  bool spilled_ = false;
};

}  // namespace tangra
