// Expanding powers of brackets, minus brackets, products and quotients.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Whole-number powers 2 to 9 of a bracketed sum written as products; limit
// bounds (terms in the bracket) times (power).
bool expand_powers(Context& cx, std::string& whole, int depth, std::string& part, int limit);
// One power of a bracketed sum, factor, written as a product inside part.
bool power_to_product(Context& cx, std::string& whole, int depth, const std::string& factor,
                      std::string& part, int limit);
// Removes brackets after a minus sign, changing the signs inside.
bool expand_minus(Context& cx, std::string& whole, int depth, std::string& part);
// inside is the text of a bracket that follows a minus sign in whole.
bool minus_bracket(Context& cx, std::string& whole, int depth, const std::string& inside);
// Multiplies out products that contain a bracketed sum.
bool multiply_out(Context& cx, std::string& whole, int depth, std::string& part);
// One term of part multiplied out; term receives the product.
bool multiply_term(Context& cx, std::string& whole, int depth, std::string& term,
                   std::string& part);
// Splits a quotient over the terms of a bracketed sum; restricted allows
// only multipliers and divisors without letters.
bool expand_quotients(Context& cx, std::string& whole, int depth, std::string& part, bool restricted);
// One quotient expansion of term inside part.
bool expand_quot2(Context& cx, std::string& whole, int depth, const std::string& term,
                  std::string& part, bool restricted);

}  // namespace tangra
