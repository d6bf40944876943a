#include "simplify/combine_terms.h"

namespace tangra {

// Not built yet: changes nothing.
bool combine_terms(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool combine_number_terms(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool add_two_numbers(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }

}  // namespace tangra
