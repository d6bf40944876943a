// Feeds arbitrary text to the raw-input check and, when it is accepted,
// solves it both ways: no crash, no hang, no sanitizer report. An internal
// error is a clean end of a solve; anything else escaping is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/context.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/notation.h"
#include "record/steps.h"
#include "solver/drivers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!tangra::validate_expression(text).empty()) return 0;
  static tangra::SilentChannel channel;
  static tangra::Context cx(channel);  // one context for the run, as in the programs
  cx.variables = tangra::variable_letters(text);
  std::string problem = text;
  try {
    tangra::normalise(cx, problem);
  } catch (const tangra::InternalError&) {
    return 0;
  }
  if (cx.variables.size() <= 1 && !tangra::has_derivative(problem) &&
      !tangra::has_integral(problem)) {
    if (cx.variables.empty()) cx.variables = "x";
    std::string p = problem;
    tangra::run_differentiate(cx, p, cx.variables.substr(0, 1));
    tangra::free_steps(cx);
  }
  cx.variables = tangra::variable_letters(text);
  std::string p = problem;
  tangra::run_find(cx, p);
  tangra::free_steps(cx);
  return 0;
}
