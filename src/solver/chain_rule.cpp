#include "solver/chain_rule.h"

namespace tangra {

// Not built yet: changes nothing.
bool chain_search(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view variable) { return false; }
bool power_chain_rule(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view variable) { return false; }
bool chain_rule(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view inner, std::string_view variable) { return false; }

}  // namespace tangra
