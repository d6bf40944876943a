// Combining fractions that stand as terms of one sum.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// The driver with the summary step "Combine the fractions.".
bool combine_fractions(Context& cx, std::string& whole, int depth, std::string& expr, bool constants_only, bool same_denominators_only);

}  // namespace tangra
