// Combining like factors by the laws of exponents, and the power of a power.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Brackets first, then combine_factors and combine_terms until each changes nothing.
bool combine_pass(Context& cx, std::string& whole, int depth, std::string& expr);
// Merges one pair of like factors in the first term where a merge is possible.
bool combine_factors(Context& cx, std::string& whole, int depth, std::string& expr);
// (b^m)^n becomes b^(m*n).
bool power_of_power(Context& cx, std::string& whole, int depth, std::string& expr);

}  // namespace tangra
