// Roots and fractional powers: the steps that switch the root display flag
// at the start and at the end of a solve. Neither changes the expression.
#pragma once

#include <string>

#include "core/context.h"

namespace tangra {

// "We can write square roots as powers of a half." Returns true if it
// recorded its step.
bool roots_to_powers(Context& cx, std::string& whole, int depth, std::string& part);
// "Write the power of a half as a square root." Returns true if it recorded
// its step.
bool powers_to_roots(Context& cx, std::string& whole, int depth, std::string& part);

}  // namespace tangra
