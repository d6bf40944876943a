// Expanding powers of brackets, minus brackets, products and quotients.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Whole-number powers 2 to 9 of a bracketed sum written as products; limit
// bounds (terms in the bracket) times (power).
bool expand_powers(Context& cx, std::string& whole, int depth, std::string& part, int limit);
bool expand_minus(Context& cx, std::string& whole, int depth, std::string& part);
bool multiply_out(Context& cx, std::string& whole, int depth, std::string& part);
bool expand_quotients(Context& cx, std::string& whole, int depth, std::string& part, bool restricted);

}  // namespace tangra
