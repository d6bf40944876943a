// Reading expression notation from outside: the variable letters of an
// expression and the check of a raw expression against the alphabet and
// grammar of the notation.
#pragma once

#include <string>
#include <string_view>

namespace tangra {

// The variable letters (f to z) of an expression in order of first
// appearance; letters inside function names do not count.
std::string variable_letters(std::string_view expr);

// Checks raw expression notation before it is handed to the solver. Returns
// an empty string when the text is well formed, else a one-line reason that
// says where and why.
std::string validate_expression(std::string_view expr);

}  // namespace tangra
