// Sorting the factors of every term into the usual order.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Sorts expr and records the step "Sort into the usual order.".
bool sort_usual_order(Context& cx, std::string& whole, int depth, std::string& expr);
// Sorts the factors of every term of text in place, without a step.
void sort_expression(Context& cx, std::string& text);
// Sorts the factors of one term (without its sign) in place.
void sort_factors(Context& cx, std::string& text);

}  // namespace tangra
