#include "numeric/evaluate.h"

#include <bit>
#include <cstdint>

namespace tangra {

double eval_failure_value() { return std::bit_cast<double>(std::uint64_t{0xC0F86C8CFBE769FFull}); }

// Not built yet: every evaluation fails.
double evaluate(Context&, std::string_view, char, double, int& status) {
  status = kEvalArithmetic;
  return eval_failure_value();
}

bool evaluate_constant(Context& cx, std::string_view text, double& value) {
  int status = 0;
  value = evaluate(cx, text, 'V', 0.0, status);
  return status == kEvalOk;
}

}  // namespace tangra
