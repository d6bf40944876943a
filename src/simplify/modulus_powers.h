// An even power of a modulus: ABS(u)^2 is u^2, since an even power drops
// any sign by itself. A member of the arithmetic clean-up loop, beside the
// rule that drops the modulus of what is never negative.
#pragma once

#include <string>

#include "core/context.h"

namespace tangra {

// Rewrites every factor ABS(A)^n, n an even whole number, as (A)^n.
bool modulus_even_power(Context& cx, std::string& whole, int depth, std::string& expr);

// drop_modulus and then modulus_even_power, as the clean-up sweep runs them.
void modulus_rules(Context& cx, std::string& whole, int depth, std::string& expr);

}  // namespace tangra
