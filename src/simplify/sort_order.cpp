#include "simplify/sort_order.h"

namespace tangra {

// Not built yet: changes nothing.
bool sort_usual_order(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
void sort_expression(Context& cx, std::string& text) {  }
void sort_factors(Context& cx, std::string& text) {  }

}  // namespace tangra
