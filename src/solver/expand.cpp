/*
 * All four expansion passes return false at once without touching whole or part or recording a
 * step, so a caller always learns that nothing was expanded.
 */
#include "solver/expand.h"

namespace tangra {

// Not built yet: changes nothing.
bool expand_powers(Context& cx, std::string& whole, int depth, std::string& part, int limit) { return false; }
bool expand_minus(Context& cx, std::string& whole, int depth, std::string& part) { return false; }
bool multiply_out(Context& cx, std::string& whole, int depth, std::string& part) { return false; }
bool expand_quotients(Context& cx, std::string& whole, int depth, std::string& part, bool restricted) { return false; }

}  // namespace tangra
