#include "simplify/combine_fractions.h"

namespace tangra {

// Not built yet: changes nothing.
bool combine_fractions(Context& cx, std::string& whole, int depth, std::string& expr, bool constants_only, bool same_denominators_only) { return false; }

}  // namespace tangra
