// The chain rule by substitution of a new letter, and back-substitution.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Looks for an inner expression of operand for which chain_rule succeeds.
bool chain_search(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view variable);
// A constant power of an expression.
bool power_chain_rule(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view variable);
bool chain_rule(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view inner, std::string_view variable);

}  // namespace tangra
