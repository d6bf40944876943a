// Running one pass or rule of the solver directly on an expression, with the
// expression as both whole and part, and reading back what it recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/solution_record.h"
#include "record/steps.h"
#include "support/solve_fixture.h"

namespace tangra::test {

using PassFn = std::function<bool(Context&, std::string& whole, int depth, std::string& part)>;

struct PassRun {
  bool changed = false;
  std::string whole;
  std::string part;
  std::vector<Step> steps;  // the steps after the initial one

  std::vector<int> kinds() const {
    std::vector<int> out;
    for (const Step& s : steps) out.push_back(s.kind);
    return out;
  }
  bool has_sentence(const std::string& text) const {
    for (const Step& s : steps)
      if (s.description == text) return true;
    return false;
  }
  std::string dump() const {
    std::string out;
    for (const Step& s : steps)
      out += std::to_string(s.depth) + " " + std::to_string(s.kind) + " | " + s.description +
             " | " + s.expression + "\n";
    return out;
  }
};

// Records the expression as step 0, then runs pass at depth 1.
inline PassRun run_pass(TestContext& t, const std::string& expression, const PassFn& pass) {
  Context& cx = t.cx;
  reset_record(cx);
  start_step(cx, 0);
  build_descrip(cx, {"start"});
  set_depth(cx, 1);
  set_expression(cx, expression, false);
  PassRun run;
  run.whole = expression;
  run.part = expression;
  run.changed = pass(cx, run.whole, 1, run.part);
  for (int i = 1; i <= cx.record.current; ++i) run.steps.push_back(cx.record.at(i));
  return run;
}

inline PassRun run_pass(const std::string& expression, const PassFn& pass,
                        const std::string& variables = "x") {
  TestContext t(variables);
  return run_pass(t, expression, pass);
}

// The whole record as text, for comparing the record before and after a
// trial that must leave no trace.
inline std::string record_text(const Context& cx) {
  std::string out = std::to_string(cx.record.current) + "/" +
                    std::to_string(cx.record.last_description) + "/" +
                    std::to_string(cx.record.last_expression) + "\n";
  for (int i = 0; i <= cx.record.current; ++i) {
    const Step& s = cx.record.at(i);
    out += std::to_string(s.depth) + " " + std::to_string(s.kind) + " " +
           std::to_string(s.root_display) + " | " + s.description + " | " + s.expression + "\n";
  }
  return out;
}

}  // namespace tangra::test
