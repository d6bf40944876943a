// The differentiation pass: works out derivative operators Dv(...) one rule
// at a time, each rule recording its step.
//
// Sections:
//   pass and dispatcher - differentiate_pass, differentiate_operand
//   function table      - kFunctionDerivatives (one row per standard function)
//   the rules           - one function per rule, in the dispatcher's order
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/context.h"
#include "record/step_kinds.h"

namespace tangra {

// ---- pass and dispatcher -------------------------------------------------------

// Works out every D<variable>( operator in part; true if all are gone and at
// least one was worked out. sign is set when the result must be read with a
// minus in front.
bool differentiate_pass(Context& cx, std::string& whole, int depth, std::string& part,
                        std::string_view variable, bool& sign);

// Applies the first rule that fits to D<variable>(operand). On success
// operand holds the derivative (without its leading minus when neg is set).
bool differentiate_operand(Context& cx, std::string& whole, int depth, std::string& operand,
                           std::string_view variable, bool& neg);

// The text D<variable>(operand).
std::string derivative_text(std::string_view variable, std::string_view operand);

// ---- function table ------------------------------------------------------------

// The derivative of a standard function of the bare variable: key is the
// name with its opening bracket, result a template in which '%' stands for
// the variable, kind the step kind of the rule.
struct FunctionDerivative {
  std::string_view key;
  std::string_view result;
  int kind;
};
inline constexpr int kFunctionDerivativeRows = 26;
extern const std::array<FunctionDerivative, kFunctionDerivativeRows> kFunctionDerivatives;

// ---- the rules -----------------------------------------------------------------
// Each takes the whole expression, the depth of its step, the operand of
// D<variable>( and, for the rules that can leave a leading minus outside,
// neg. True when the rule fired: its step is recorded and operand holds the
// result.

bool constant_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                   std::string_view variable, bool& neg);
bool variable_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                   std::string_view variable, bool& neg);
bool power_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                std::string_view variable, bool& neg);
bool minus_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                std::string_view variable, bool& neg);
bool sum_rule(Context& cx, std::string& whole, int depth, std::string& operand,
              std::string_view variable, bool& neg);
bool constant_factor_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                          std::string_view variable, bool& neg);
bool constant_divisor_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                           std::string_view variable, bool& neg);
// The rule of one row of the function table.
bool function_rule(Context& cx, const FunctionDerivative& row, std::string& whole, int depth,
                   std::string& operand, std::string_view variable, bool& neg);
bool exp_rule(Context& cx, std::string& whole, int depth, std::string& operand,
              std::string_view variable, bool& neg);
bool exponential_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                      std::string_view variable, bool& neg);
bool product_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                  std::string_view variable, bool& neg);
bool quotient_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                   std::string_view variable, bool& neg);
// Rewrites a reciprocal power 1/B^e as B^(-e); the operator stays around the
// rewritten operand.
bool negative_power_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                         std::string_view variable);

}  // namespace tangra
