// The simplifier's drivers and the zero/one rules.
#pragma once

#include <string>

#include "core/context.h"

namespace tangra {

// The simplify pass one depth deeper, closed by "Simplify." at depth.
bool simplify(Context& cx, std::string& whole, int depth, std::string& expr);
// The rule loop; its steps are recorded at depth.
bool simplify_pass(Context& cx, std::string& whole, int depth, std::string& expr);
// Trial expansion and simplification; kept only if shorter.
bool expand_and_simplify(Context& cx, std::string& whole, int depth, std::string& expr);

bool zero_to_power(Context& cx, std::string& whole, int depth, std::string& expr);
bool zero_factor(Context& cx, std::string& whole, int depth, std::string& expr);
bool power_of_zero(Context& cx, std::string& whole, int depth, std::string& expr);
// The three in that order, as the sweeps run them.
void zero_rules(Context& cx, std::string& whole, int depth, std::string& expr);

}  // namespace tangra
