// The numeric evaluator: values of constant pieces of an expression, read
// with a small recursive-descent parser in double precision.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"

namespace tangra {

// Status codes of evaluate.
inline constexpr int kEvalOk = 0;
inline constexpr int kEvalArithmetic = 1;     // divisor near zero, no real power, maths error
inline constexpr int kEvalForeignVariable = 4; // a variable of the problem other than letter

// The value returned with a failure status (about -100040.8115).
double eval_failure_value();

// The value of the number that starts digits (a run of digits and points)
// as strtod reads it: the digits up to a second point, 0 when there are
// none; the usual short numbers without strtod's cost.
double decimal_value(std::string_view digits);

// Value of text with letter standing for value. status receives one of the
// codes above; with a non-zero status the result is the failure value.
double evaluate(Context& cx, std::string_view text, char letter, double value, int& status);

// One step of an evaluation (see evaluate.cpp): its kind, and what it works
// with (a number, a slot of eval_slots, a function and where its name stands
// in the text).
struct EvalStep {
  int kind = 0;
  double number = 0;
  int index = 0;
  std::size_t at = 0;
  std::size_t length = 0;
};

// A text evaluated at many values of letter, read once: at(value, status)
// gives what evaluate(cx, text, letter, value, status) gives (the value, the
// status, the messages and the errors), without reading the text again for
// each value. The text is read at the first evaluation, where evaluate would
// read it, so an error of its reading comes at the same moment. text must
// outlive the object.
class PreparedEvaluation {
 public:
  PreparedEvaluation(Context& cx, std::string_view text, char letter)
      : cx_(cx), text_(text), letter_(letter) {}

  double at(double value, int& status);

  // For a caller that keeps the values at() has given (with the slots as
  // they were then): whether at() shows a message as it works a value out
  // (a bracket that does not close), which a kept value would leave out;
  // and the stop polls at() makes for a text it has read, made in place of
  // a call whose value is kept.
  bool shows_messages() const;
  void make_polls_of_a_call();

 private:
  Context& cx_;
  std::string_view text_;
  char letter_;
  bool variables_checked_ = false;
  bool foreign_ = false;  // holds a variable of the problem other than letter
  bool read_ = false;
  std::string working_;   // text with the constants written as numbers
  std::vector<EvalStep> steps_;   // working_ read into the steps of its evaluation
  std::vector<double> stack_;     // the values the steps work on
};

// Short form used by the rules: evaluates a constant piece (letter 'V',
// value 0). True when the status is 0.
bool evaluate_constant(Context& cx, std::string_view text, double& value);

// Whether text holds ARCSINH, ARCCOSH, ... ARCCOTH (a name that starts with
// ARC and ends with H before its bracket). The evaluator has no inverse
// hyperbolic functions and ends the solve when it meets one, so the rules
// leave such pieces unevaluated.
bool has_inverse_hyperbolic(std::string_view text);

}  // namespace tangra
