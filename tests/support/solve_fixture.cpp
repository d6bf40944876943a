/*
 * Runs a problem through the solver and hands back a Solved that no longer depends on the solver's
 * context. Both solve functions set up a channel and a context, normalise a copy of the problem,
 * run the driver and let collect copy the results. The other methods search or print those copies.
 */
#include "support/solve_fixture.h"

#include <sstream>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/notation.h"
#include "record/steps.h"

namespace tangra::test {

std::vector<std::string> Solved::sentences_of_kind(int kind) const {
  std::vector<std::string> out;
  for (const Step& s : steps)
    if (s.kind == kind) out.push_back(s.description);
  return out;
}

bool Solved::has_sentence(const std::string& text) const {
  for (const Step& s : steps)
    if (s.description == text) return true;
  return false;
}

std::string Solved::dump() const {
  std::ostringstream out;
  for (std::size_t i = 0; i < steps.size(); ++i)
    out << i << ": depth " << steps[i].depth << " kind " << steps[i].kind << " | "
        << steps[i].description << " | " << steps[i].expression << "\n";
  for (const auto& m : messages) out << "message: " << m << "\n";
  return out.str();
}

namespace {

Solved collect(Context& cx, RecordingChannel& channel, const SolveOutcome& outcome) {
  Solved s;
  s.outcome = outcome;
  // current is the index of the last step, so a negative value copies nothing and result stays
  // empty. The copying must come before free_steps.
  for (int i = 0; i <= cx.record.current; ++i) s.steps.push_back(cx.record.at(i));
  if (!s.steps.empty()) {
    s.result = without_continuation(s.steps.back().expression);
  }
  s.messages = channel.messages();
  free_steps(cx);
  return s;
}

// Problems reach the solver in canonical form, as the translation and
// tangra-solve --raw leave them.
void normalise_problem(Context& cx, std::string& p) {
  // An InternalError is swallowed so that the driver still runs, on p as normalise left it; other
  // exceptions reach the test.
  try {
    normalise(cx, p);
  } catch (const InternalError&) {
  }
}

}  // namespace

Solved solve_differentiate(const std::string& problem, char variable, bool root_display) {
  RecordingChannel channel;
  Context cx(channel);
  cx.variables = variable_letters(problem);
  // A problem without variable letters, such as a constant, still needs one to differentiate by;
  // this also keeps variables[0] below valid.
  if (cx.variables.empty()) cx.variables = "x";
  if (variable == 0) variable = cx.variables[0];
  cx.root_display = root_display;
  std::string p = problem;
  normalise_problem(cx, p);
  const SolveOutcome outcome = run_differentiate(cx, p, std::string(1, variable));
  return collect(cx, channel, outcome);
}

Solved solve_find(const std::string& problem, bool root_display) {
  RecordingChannel channel;
  Context cx(channel);
  // There is no fallback to x here: the list may stay empty.
  cx.variables = variable_letters(problem);
  cx.root_display = root_display;
  std::string p = problem;
  normalise_problem(cx, p);
  const SolveOutcome outcome = run_find(cx, p);
  return collect(cx, channel, outcome);
}

}  // namespace tangra::test
