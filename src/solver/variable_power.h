// A power whose base and power both hold the variable, f^g: none of the
// power rules fits, so it is written as a power of e, e^(g*LN(f)), which
// the chain rule and the product rule can differentiate, and the answer is
// written back in terms of f^g.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// The parts of f^g when both hold the variable and no other variable
// letter stands in the operand.
struct VariablePower {
  std::string base;      // f, without outer brackets
  std::string exponent;  // g, as power_parts gives it
  std::string product;   // g*LN(f), normalised
  std::string exponential;  // e^(g*LN(f)), normalised
};
bool variable_power_parts(Context& cx, std::string_view operand, std::string_view variable,
                          VariablePower& parts);

// Rewrites D<variable>(f^g) as D<variable>(e^(g*LN(f))); the operator stays.
bool variable_power_as_exponential(Context& cx, std::string& whole, int depth,
                                   std::string& operand, std::string_view variable,
                                   const VariablePower& parts);

// Writes e^(g*LN(f)) back as f^g in a derivative the chain rule gave.
bool exponential_as_variable_power(Context& cx, std::string& whole, int depth,
                                   std::string& operand, const VariablePower& parts,
                                   std::string_view power);

// Rule of the dispatcher: D<variable>(f^g) with the variable in f and g is
// f^g*D<variable>(g*LN(f)), its finer steps one depth deeper (the rewrite,
// the chain rule on e^(g*LN(f)), the write-back) and a summary at depth.
bool variable_power_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                         std::string_view variable, bool& neg);

}  // namespace tangra
