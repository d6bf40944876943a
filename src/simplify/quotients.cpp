#include "simplify/quotients.h"

namespace tangra {

// Not built yet: changes nothing.
bool restructure_quotients(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool cancel_quotient_factors(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool power_of_quotient(Context& cx, std::string& whole, int depth, std::string& expr, std::string_view pattern) { return false; }

}  // namespace tangra
