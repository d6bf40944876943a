// A result put together piece by piece in a buffer of an expression's
// length, then copied into a string whose storage usually has room for it,
// so that building it allocates nothing. Each piece is checked to fit before
// it is written, under the error number of its stage: the same check, on the
// same length, as a check of the text after writing it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/internal_error.h"
#include "core/limits.h"

namespace tangra {

class BoundedText {
 public:
  // check_fits raises the internal error before a piece would overrun.
  void append(Context& cx, std::string_view piece, int error_number) {
    check_fits(cx, size_ + piece.size(), error_number);
    if (!piece.empty()) std::copy_n(piece.data(), piece.size(), chars_.data() + size_);
    size_ += piece.size();
  }
  void copy_to(std::string& out) const { out.assign(chars_.data(), size_); }

 private:
  std::array<char, kMaxExprLen> chars_;  // left unset: only size_ characters are read
  std::size_t size_ = 0;
};

}  // namespace tangra
