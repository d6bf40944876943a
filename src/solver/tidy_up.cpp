#include "solver/tidy_up.h"

#include "solver/roots.h"

namespace tangra {

// Only the root display of the tidy-up is built yet: its other rewrites
// change nothing.
bool tidy_up(Context& cx, std::string& whole, int depth, std::string& part) {
  return powers_to_roots(cx, whole, depth, part);
}

}  // namespace tangra
