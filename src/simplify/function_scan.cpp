/*
 * Checks the character just before a function name.
 */
#include "simplify/function_scan.h"

#include <cctype>

namespace tangra {

bool after_capital(std::string_view expr, int name_pos) {
  // Position 1 has nothing before it; isupper is undefined for negative chars.
  return name_pos > 1 &&
         std::isupper(static_cast<unsigned char>(expr[static_cast<std::size_t>(name_pos - 2)]));
}

}  // namespace tangra
