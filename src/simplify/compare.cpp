#include "simplify/compare.h"

namespace tangra {

// Not built yet: changes nothing.
bool equal_expressions(Context& cx, std::string_view a, std::string_view b) { return a == b; }
bool common_part_split(Context& cx, std::string_view t1, std::string_view t2, bool strict, CommonSplit& out) { out = CommonSplit{}; return false; }

}  // namespace tangra
