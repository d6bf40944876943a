// Feeds arbitrary text to the raw-input check and, when it is accepted,
// solves it both ways: no crash, no hang, no sanitizer report. An internal
// error is a clean end of a solve; anything else escaping is a fault. Every
// solve runs in the context kept for the whole run and again in a new one:
// the two records must be the same, whatever was solved before.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/context.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/notation.h"
#include "record/steps.h"
#include "solver/drivers.h"

namespace {

// The record as one text: every field of every step.
std::string record_text(const tangra::Context& cx, const tangra::SolveOutcome& outcome) {
  std::string out = std::to_string(static_cast<int>(outcome.status)) + " " +
                    std::to_string(outcome.error_number) + "\n";
  for (int i = 0; i <= cx.record.current; ++i) {
    const tangra::Step& s = cx.record.at(i);
    out += std::to_string(s.depth) + " " + std::to_string(s.kind) + " " +
           (s.root_display ? "1 " : "0 ") + s.description + " | " + s.expression + "\n";
  }
  return out;
}

// Solves problem in cx, then in a new context set up the same way, and
// stops the run when the records differ.
template <typename Solve>
void solve_both_ways(tangra::Context& cx, const std::string& variables, const std::string& problem,
                     Solve solve) {
  cx.variables = variables;
  std::string p = problem;
  const std::string kept = record_text(cx, solve(cx, p));
  tangra::free_steps(cx);
  tangra::SilentChannel channel;
  tangra::Context fresh(channel);
  fresh.variables = variables;
  p = problem;
  const std::string alone = record_text(fresh, solve(fresh, p));
  tangra::free_steps(fresh);
  if (kept != alone) {
    std::fprintf(stderr, "in the run:\n%s\nalone:\n%s\n", kept.c_str(), alone.c_str());
    std::abort();
  }
}

}  // namespace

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
    const std::string variable = cx.variables.empty() ? "x" : cx.variables;
    solve_both_ways(cx, variable, problem, [&](tangra::Context& c, std::string& p) {
      return tangra::run_differentiate(c, p, variable.substr(0, 1));
    });
  }
  solve_both_ways(cx, tangra::variable_letters(text), problem,
                  [](tangra::Context& c, std::string& p) { return tangra::run_find(c, p); });
  return 0;
}
