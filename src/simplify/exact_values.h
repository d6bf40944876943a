// Powers of 1 and -1, whole powers of numbers, exact values of standard functions.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

bool powers_of_one(Context& cx, std::string& whole, int depth, std::string& expr);
bool exact_function_values(Context& cx, std::string& whole, int depth, std::string& expr);
// The exact-value table lookup (multiples of pi, roots); false when the value is not in it.
bool exact_value_text(double value, std::string& out);

}  // namespace tangra
