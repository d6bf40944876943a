#include "solver/differentiate.h"

namespace tangra {

// The rules of differentiation are not built yet: nothing is worked out.
bool differentiate_pass(Context&, std::string&, int, std::string&, std::string_view, bool& sign) {
  sign = false;
  return false;
}

bool differentiate_operand(Context&, std::string&, int, std::string&, std::string_view,
                           bool& neg) {
  neg = false;
  return false;
}

}  // namespace tangra
