#include "simplify/combine_factors.h"

namespace tangra {

// Not built yet: changes nothing.
bool combine_pass(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool combine_factors(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool power_of_power(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }

}  // namespace tangra
