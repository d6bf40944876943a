// The display option "space tRig. out": blanks around function names and
// inside their argument brackets, in editor notation. Depends on nothing but
// the standard library, so every conversion that needs it can call it.
#pragma once

#include <string>
#include <string_view>

namespace tangra {

// Spaces out every function name (SIN, COSEC, ARCTANH, LN, ...) that is
// followed by '(', '^' or '{' and stands at the start or after an operator,
// bracket, blank, separator or structure marker.
std::string space_out_function_names(std::string_view text);

}  // namespace tangra
