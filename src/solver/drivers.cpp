#include "solver/drivers.h"

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "record/steps.h"
#include "simplify/simplify.h"
#include "solver/differentiate.h"
#include "solver/roots.h"
#include "solver/textbook_form.h"
#include "solver/tidy_up.h"

namespace tangra {

namespace {

void begin_solve(Context& cx) {
  begin_problem_state(cx);
  cx.solving = true;
  reset_record(cx);
}

}  // namespace

bool differentiate_problem(Context& cx, std::string& problem, std::string_view variable) {
  begin_solve(cx);
  record_step(cx, step_kind::none,
              {"The initial problem is to differentiate ", problem, " with respect to ", variable,
               "."},
              "D" + std::string(variable) + "(" + problem + ")", 1, false);
  const bool done = differentiate_driver(cx, problem, variable);
  cx.solving = false;
  return done;
}

bool find_problem(Context& cx, std::string& problem) {
  begin_solve(cx);
  record_step(cx, step_kind::none, {"The initial problem is to find ", problem, "."}, problem, 1, false);
  const bool done = find_driver(cx, problem);
  cx.solving = false;
  return done;
}

namespace {

// The operand of D<v>(...) when text is that operator and nothing else;
// otherwise text itself.
std::string operand_of(const std::string& text, std::string_view v) {
  const std::string op = "D" + std::string(v) + "(";
  if (text.size() <= op.size() || text.compare(0, op.size(), op) != 0 || text.back() != ')')
    return text;
  int level = 0;
  for (std::size_t i = op.size() - 1; i < text.size(); ++i) {
    if (text[i] == '(') ++level;
    if (text[i] == ')' && --level == 0 && i + 1 != text.size()) return text;
  }
  return text.substr(op.size(), text.size() - op.size() - 1);
}

}  // namespace

bool differentiate_driver(Context& cx, std::string& problem, std::string_view variable) {
  std::string part = "D" + std::string(variable.substr(0, 1)) + "(" + problem + ")";
  std::string whole = part;
  bool sign = false;
  roots_to_powers(cx, whole, 1, part);
  bool changed = simplify_pass(cx, whole, 1, part);
  std::string result;
  if (differentiate_pass(cx, whole, 1, part, variable, sign)) {
    result = sign ? "-" + part : part;
    changed = true;
  } else {
    // The problem as the simplify pass left it inside its operator: the
    // text typed in may no longer stand in the whole.
    result = operand_of(part, variable.substr(0, 1));
  }
  const bool simplified = simplify(cx, whole, 1, result);
  if (simplified || changed) {
    tidy_up(cx, whole, 1, result);
    textbook_form(cx, whole, 1, result, variable);
  } else {
    record_step(cx, step_kind::none, {"Sorry, can't find ", whole, "."}, whole, 1, true);
  }
  return simplified || changed;
}

bool find_driver(Context& cx, std::string& problem) {
  std::string whole = problem;
  std::string part = problem;
  bool result = false;
  roots_to_powers(cx, whole, 1, part);
  for (char v : std::string(cx.variables)) {
    const std::string letter(1, v);
    bool sign = false;
    if (find_plain(part, "D" + letter + "(") != 0 &&
        find_derivatives(cx, whole, 1, part, letter, sign)) {
      problem = part;
      result = true;
    }
  }
  if (simplify(cx, whole, 1, part)) {
    problem = part;
    result = true;
  }
  tidy_up(cx, whole, 1, problem);
  return result;
}

bool find_derivatives(Context& cx, std::string& whole, int depth, std::string& part,
                      std::string_view variable, bool& sign) {
  DepthGuard guard(cx, 4000);
  if (!guard.ok()) return false;
  const std::string whole_copy = whole;
  const std::string part_copy = part;
  const int first = cx.record.current;
  sign = false;
  if (!has_derivative(part)) return false;
  bool s = false;
  const bool done = differentiate_pass(cx, whole, depth + 1, part, variable, s);
  if (s) sign = !sign;
  if (done) {
    if (cx.record.current > first + 1) {
      std::string d1, d2;
      expression_difference(cx, whole_copy, sign ? "-" + part : part, d1, d2);
      const std::string title = pass_title(cx, whole_copy, d1, d2, "Differentiate.",
                                           "After differentiating, D1 is D2.");
      record_step(cx, step_kind::none, {title}, whole, depth, true);
    } else if (cx.record.current == first + 1) {
      cx.record.at(cx.record.current).depth = depth;
    }
    return true;
  }
  // The failure step shows the expression from before the attempt as a new start.
  const std::string failed = part;
  whole = whole_copy;
  part = part_copy;
  record_step(cx, step_kind::none, {"Unable to find ", failed, "."}, whole, depth, false);
  return false;
}

SolveStatus finished_status(const SolutionRecord& record) {
  if (record.current < 0) return SolveStatus::Solved;
  const Step& last = record.at(record.current);
  if (last.description.rfind("Sorry, can't find ", 0) == 0) return SolveStatus::Unsolved;
  for (int i = 0; i <= record.current; ++i)
    if (record.at(i).description.rfind("Unable to find ", 0) == 0) return SolveStatus::Unsolved;
  // An answer that still holds a derivative operator has not been worked
  // out, whatever the steps before it say: that is no solution to report.
  if (has_derivative(last.expression)) return SolveStatus::Unsolved;
  return SolveStatus::Solved;
}

namespace {

template <typename Solve>
SolveOutcome run_guarded(Context& cx, Solve solve) {
  SolveOutcome outcome;
  const std::string variables = cx.variables;
  const bool root_display = cx.root_display;
  try {
    solve();
    outcome.status = SolveStatus::Solved;
  } catch (const InternalError& e) {
    outcome.status = SolveStatus::Abandoned;
    outcome.error_number = e.number();
  } catch (const StopRequest&) {
    outcome.status = SolveStatus::Abandoned;
    outcome.stopped = true;
  }
  cx.solving = false;
  cx.stack_used = 0;
  cx.variables = variables;  // substitution letters never outlive a solve
  // The root display flag belongs to the problem as it was entered; a solve
  // abandoned half-way through its roots-to-powers step must not leave the
  // next problem without root signs.
  cx.root_display = root_display;
  if (outcome.status == SolveStatus::Solved) outcome.status = finished_status(cx.record);
  return outcome;
}

}  // namespace

SolveOutcome run_differentiate(Context& cx, std::string& problem, std::string_view variable) {
  return run_guarded(cx, [&] { differentiate_problem(cx, problem, variable); });
}

SolveOutcome run_find(Context& cx, std::string& problem) {
  return run_guarded(cx, [&] { find_problem(cx, problem); });
}

}  // namespace tangra
