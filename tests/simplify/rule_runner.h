// Running one simplifier pass on an expression in a fresh context, and
// checking what it did: the expression, the steps it recorded and the
// messages it showed. Shared by the simplifier's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/solution_record.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"

namespace tangra::test {

using PassFn = std::function<bool(Context&, std::string&, int, std::string&)>;

struct RuleRun {
  bool changed = false;
  std::string whole;
  std::string expr;
  std::vector<Step> steps;
  std::vector<std::string> messages;

  int count(const std::string& message) const {
    int n = 0;
    for (const auto& m : messages) n += m == message;
    return n;
  }
  std::string dump() const {
    std::string out = "expr=" + expr + " whole=" + whole + "\n";
    for (const Step& s : steps)
      out += std::to_string(s.depth) + " " + std::to_string(s.kind) + " | " + s.description +
             " | " + s.expression + "\n";
    for (const auto& m : messages) out += "message: " + m + "\n";
    return out;
  }
};

// Runs pass on whole = expr = input at depth in a context with the given
// variable list.
inline RuleRun run_pass(const PassFn& pass, const std::string& input, int depth = 1,
                        const std::string& variables = "x") {
  TestContext t(variables);
  RuleRun run;
  run.whole = input;
  run.expr = input;
  run.changed = pass(t.cx, run.whole, depth, run.expr);
  for (int i = 0; i < t.cx.record.size(); ++i) run.steps.push_back(t.cx.record.at(i));
  run.messages = t.channel.messages();
  return run;
}

}  // namespace tangra::test
