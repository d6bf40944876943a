// The derivative of the modulus of the bare variable: Dx(ABS(x)) is
// x/ABS(x), wherever x is not 0 (there the graph has a corner). A modulus
// of anything else goes through the chain rule, which reduces it to this.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

bool modulus_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                  std::string_view variable, bool& neg);

}  // namespace tangra
