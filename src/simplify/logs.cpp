#include "simplify/logs.h"

namespace tangra {

// Not built yet: changes nothing.
bool log_rules(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool log_power_rule(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool drop_modulus(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }

}  // namespace tangra
