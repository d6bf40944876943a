#include "simplify/simplify.h"

namespace tangra {

// The simplifier is not built yet: its passes change nothing.
bool simplify(Context&, std::string&, int, std::string&) { return false; }
bool simplify_pass(Context&, std::string&, int, std::string&) { return false; }
bool expand_and_simplify(Context&, std::string&, int, std::string&) { return false; }
bool zero_to_power(Context&, std::string&, int, std::string&) { return false; }
bool zero_factor(Context&, std::string&, int, std::string&) { return false; }
bool power_of_zero(Context&, std::string&, int, std::string&) { return false; }

}  // namespace tangra
