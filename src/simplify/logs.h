// Logarithm and modulus rules.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Power rule, else splitting rule, for every LN( and then every LOG(.
bool log_rules(Context& cx, std::string& whole, int depth, std::string& expr);
// The power rule only.
bool log_power_rule(Context& cx, std::string& whole, int depth, std::string& expr);
// Removes the modulus signs where the argument is never negative.
bool drop_modulus(Context& cx, std::string& whole, int depth, std::string& expr);

}  // namespace tangra
