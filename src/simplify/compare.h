// Expression comparison: equality up to the order of terms and factors.
#pragma once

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

}  // namespace tangra
