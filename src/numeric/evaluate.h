// The numeric evaluator: values of constant pieces of an expression, read
// with a small recursive-descent parser in double precision.
#pragma once

#include <string_view>

#include "core/context.h"

namespace tangra {

// Status codes of evaluate.
inline constexpr int kEvalOk = 0;
inline constexpr int kEvalArithmetic = 1;     // divisor near zero, no real power, maths error
inline constexpr int kEvalForeignVariable = 4; // a variable of the problem other than letter

// The value returned with a failure status (about -100040.8115).
double eval_failure_value();

// Value of text with letter standing for value. status receives one of the
// codes above; with a non-zero status the result is the failure value.
double evaluate(Context& cx, std::string_view text, char letter, double value, int& status);

// Short form used by the rules: evaluates a constant piece (letter 'V',
// value 0). True when the status is 0.
bool evaluate_constant(Context& cx, std::string_view text, double& value);

// Whether text holds ARCSINH, ARCCOSH, ... ARCCOTH (a name that starts with
// ARC and ends with H before its bracket). The evaluator has no inverse
// hyperbolic functions and ends the solve when it meets one, so the rules
// leave such pieces unevaluated.
bool has_inverse_hyperbolic(std::string_view text);

}  // namespace tangra
