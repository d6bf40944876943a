// Expression comparison: equality up to the order of terms and factors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// True when a and b are the same expression up to the order of terms and
// factors and redundant brackets. No arithmetic is done (2*3 is not 6).
bool equal_expressions(Context& cx, std::string_view a, std::string_view b);

struct CommonSplit {
  std::string c1, c2;  // the factors of t1 with a partner in t2, and those partners
  std::string r1, r2;  // the other factors of each term
};
// Splits two terms into their common factors and the rest of each. Found
// when c1 is not empty (and, with strict, when neither rest holds a variable).
bool common_part_split(Context& cx, std::string_view t1, std::string_view t2, bool strict,
                       CommonSplit& out);

// What two terms must share for common_part_split with strict to find a
// common part: their factors that hold a variable, each told by its
// operator and the characters every comparison keeps of its base and
// exponent. Not known for a sum, a text with braces, or variables that are
// no such characters. The split compares bases and exponents, so the longest
// of them bounds how deep its comparisons nest.
struct VariableFactors {
  bool known = false;
  std::uint64_t digest = 0;
  std::size_t longest_part = 0;
};
VariableFactors variable_factors(const Context& cx, std::string_view term);

// True when common_part_split(cx, t1, t2, true, ...) surely finds nothing
// (f1 and f2 being the variable_factors of t1 and t2) without a depth guard
// refusing on the way, so that the call can be spared.
bool surely_no_common_part(const Context& cx, const VariableFactors& f1,
                           const VariableFactors& f2);

}  // namespace tangra
