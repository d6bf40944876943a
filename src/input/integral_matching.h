// Pairing the integral signs of editor notation with their closing d: going
// left to right, a 'd' at the structure depth of the innermost open 'Z'
// closes it (so a constant d inside brackets, a power or a quotient of the
// integrand does not); the letters of a limits group never close one.
#pragma once

#include <string_view>
#include <vector>

namespace tangra {

struct IntegralPair {
  int z = -1;  // index of the 'Z' (0-based)
  int d = -1;  // index of its closing 'd'; -1 when it has none
};

struct IntegralMatch {
  std::vector<IntegralPair> pairs;  // in the order of the signs
  int stray_ds = 0;                 // d met with no integral open, when there are integrals
  bool integral_in_limit = false;   // a 'Z' inside a limits group
};

IntegralMatch match_integrals(std::string_view text);

}  // namespace tangra
