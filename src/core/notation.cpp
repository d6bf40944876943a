/*
 * Gathers an expression's distinct variable letters: "x*g+x" gives "xg".
 */
#include "core/notation.h"

#include "core/limits.h"

namespace tangra {

std::string variable_letters(std::string_view expr) {
  std::string out;
  for (char c : expr) {
    // Capitals, as in SIN, sort below 'f' and drop out here.
    if (c < 'f' || c > 'z') continue;
    if (out.find(c) == std::string::npos) out += c;
  }
  return out;
}

}  // namespace tangra
