#include "simplify/exact_values.h"

namespace tangra {

// Not built yet: changes nothing.
bool powers_of_one(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool exact_function_values(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool exact_value_text(double value, std::string& out) { return false; }

}  // namespace tangra
