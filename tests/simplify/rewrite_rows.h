// Table-driven checks of one rewrite rule: run the rule on an expression
// (as the whole expression and as the working expression) and compare the
// result, the first step's kind and sentence, and the value before and
// after the rewrite.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/solution_record.h"
#include "simplify/rule_runner.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"

namespace tangra::test {

// Rules are run like passes (rule_runner.h): same signature, same record.
using RuleFn = PassFn;
using RuleOutcome = RuleRun;

struct RewriteRow {
  const char* input;
  const char* expected;  // equal to input: the rule must leave it alone
  int kind = 0;              // of the first step
  const char* sentence = nullptr;  // of the first step; nullptr: not checked
  const char* variables = "x";
  bool value_checked = true;  // compare the values before and after
};

inline RuleOutcome run_rule(const RuleFn& rule, const std::string& input,
                            const std::string& variables = "x", int depth = 1) {
  return run_pass(rule, input, depth, variables);
}

inline void check_rows(const RuleFn& rule, std::initializer_list<RewriteRow> rows) {
  for (const RewriteRow& row : rows) {
    SCOPED_TRACE(row.input);
    const RuleOutcome r = run_rule(rule, row.input, row.variables);
    const bool rewrites = std::string(row.expected) != row.input;
    EXPECT_EQ(r.expr, row.expected) << r.dump();
    EXPECT_EQ(r.changed, rewrites) << r.dump();
    if (!rewrites) {
      EXPECT_TRUE(r.steps.empty()) << r.dump();
      continue;
    }
    // The recorded whole expression follows the working one.
    EXPECT_EQ(r.whole, r.expr) << r.dump();
    ASSERT_FALSE(r.steps.empty()) << r.dump();
    EXPECT_EQ(r.steps[0].kind, row.kind) << r.dump();
    EXPECT_EQ(r.steps[0].depth, 1);
    if (row.sentence != nullptr) {
      EXPECT_EQ(r.steps[0].description, row.sentence) << r.dump();
    }
    if (row.value_checked) {
      EXPECT_TRUE(SameValue(row.input, r.expr)) << r.dump();
    }
  }
}

// The kinds of all steps a rule recorded, in order.
inline std::vector<int> kinds_of(const RuleOutcome& r) {
  std::vector<int> out;
  for (const Step& s : r.steps) out.push_back(s.kind);
  return out;
}

}  // namespace tangra::test
