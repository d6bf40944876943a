// Quotient simplification within one term.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

bool restructure_quotients(Context& cx, std::string& whole, int depth, std::string& expr);
bool cancel_quotient_factors(Context& cx, std::string& whole, int depth, std::string& expr);
// Distributes powers over bracketed quotients; pattern "!" means every power,
// otherwise only expressions containing the pattern.
bool power_of_quotient(Context& cx, std::string& whole, int depth, std::string& expr, std::string_view pattern);

}  // namespace tangra
