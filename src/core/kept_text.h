// A text kept by value as it stood at some moment, to be compared with the
// text it became or put back later (the texts a pass began with, the text a
// scan started from). A text as long as an expression may be is held in a
// buffer of its own, so that keeping it allocates nothing; a longer one (a
// text on its way to an overflow) in a string.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/limits.h"

namespace tangra {

class KeptText {
 public:
  KeptText() = default;
  explicit KeptText(std::string_view text) { assign(text); }
  KeptText(const KeptText& other) { assign(other.view()); }
  KeptText& operator=(const KeptText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }

  void assign(std::string_view text) {
    size_ = text.size();
    if (size_ <= in_place_.size()) {
      if (size_ != 0) std::copy_n(text.data(), size_, in_place_.data());
      longer_.reset();
    } else {
      longer_.emplace(text);
    }
  }

  std::string_view view() const {
    return size_ <= in_place_.size() ? std::string_view(in_place_.data(), size_)
                                     : std::string_view(*longer_);
  }
  operator std::string_view() const { return view(); }
  std::size_t size() const { return size_; }

  friend bool operator==(const KeptText& kept, std::string_view text) {
    return kept.view() == text;
  }

 private:
  std::size_t size_ = 0;
  std::array<char, kMaxExprLen + 1> in_place_;  // left unset: only size_ characters are read
  std::optional<std::string> longer_;            // a text longer than the buffer
};

}  // namespace tangra
