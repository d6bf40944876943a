// Running one pass or rule of the solver directly on an expression, with the
// expression as both whole and part, and reading back what it recorded and
// showed; and table-driven checks of a rewrite rule built on it. Shared by
// the tests of the solver and the simplifier.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/solution_record.h"
#include "record/steps.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"

namespace tangra::test {

// A pass and a rule have the same signature.
using PassFn = std::function<bool(Context&, std::string& whole, int depth, std::string& part)>;

struct PassRun {
  bool changed = false;
  std::string whole;
  std::string part;
  std::vector<Step> steps;  // the steps after the initial one
  std::vector<std::string> messages;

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
  int count(const std::string& message) const {
    int n = 0;
    for (const auto& m : messages) n += m == message;
    return n;
  }
  std::string dump() const {
    std::string out = "part=" + part + " whole=" + whole + "\n";
    for (const Step& s : steps)
      out += std::to_string(s.depth) + " " + std::to_string(s.kind) + " | " + s.description +
             " | " + s.expression + "\n";
    for (const auto& m : messages) out += "message: " + m + "\n";
    return out;
  }
};

// Records the expression as step 0, then runs pass on whole = part =
// expression at depth.
inline PassRun run_pass(TestContext& t, const PassFn& pass, const std::string& expression,
                        int depth = 1) {
  Context& cx = t.cx;
  reset_record(cx);
  record_step(cx, 0, {"start"}, expression, 1, false);
  const std::size_t messages_before = t.channel.entries.size();
  PassRun run;
  run.whole = expression;
  run.part = expression;
  run.changed = pass(cx, run.whole, depth, run.part);
  for (int i = 1; i <= cx.record.current; ++i) run.steps.push_back(cx.record.at(i));
  for (std::size_t i = messages_before; i < t.channel.entries.size(); ++i)
    run.messages.push_back(t.channel.entries[i].text);
  return run;
}

// The same in a fresh context with the given variable list.
inline PassRun run_pass(const PassFn& pass, const std::string& expression, int depth = 1,
                        const std::string& variables = "x") {
  TestContext t(variables);
  return run_pass(t, pass, expression, depth);
}

// A rule is run as a pass; the variable list comes before the depth.
inline PassRun run_rule(const PassFn& rule, const std::string& expression,
                        const std::string& variables = "x", int depth = 1) {
  return run_pass(rule, expression, depth, variables);
}

// The whole record as text, for comparing the record before and after a
// trial that must leave no trace: the counters, every step up to the current
// one, and any slot beyond it that a step taken back left filled.
inline std::string step_text(const Step& s) {
  return std::to_string(s.depth) + " " + std::to_string(s.kind) + " " +
         std::to_string(s.root_display) + " | " + s.description + " | " + s.expression + "\n";
}

inline std::string record_text(const Context& cx) {
  const SolutionRecord& r = cx.record;
  std::string out = std::to_string(r.current) + "/" + std::to_string(r.last_description) + "/" +
                    std::to_string(r.last_expression) + "\n";
  for (int i = 0; i < kMaxSteps; ++i) {
    const Step& s = r.at(i);
    const bool empty = s.description.empty() && s.expression.empty() && s.depth == 0 &&
                       s.kind == 0 && !s.root_display;
    if (i <= r.current || !empty) out += std::to_string(i) + ": " + step_text(s);
  }
  return out;
}

// Records whole as step 0, runs pass on whole and part at depth, and checks
// that it reports no change and leaves both texts and the whole record as
// they were: a trial that finds nothing leaves no trace.
inline void expect_no_trace(TestContext& t, const PassFn& pass, const std::string& whole,
                            const std::string& part, int depth) {
  SCOPED_TRACE(part);
  Context& cx = t.cx;
  reset_record(cx);
  record_step(cx, 0, {"start"}, whole, 1, false);
  const std::string before = record_text(cx);
  std::string w = whole;
  std::string p = part;
  EXPECT_FALSE(pass(cx, w, depth, p));
  EXPECT_EQ(w, whole);
  EXPECT_EQ(p, part);
  EXPECT_EQ(record_text(cx), before);
}

// The same with the expression as both whole and part, at depth 1.
inline void expect_no_trace(TestContext& t, const PassFn& pass, const std::string& expression) {
  expect_no_trace(t, pass, expression, expression, 1);
}

// ---- table-driven rule checks ----------------------------------------------------

struct RewriteRow {
  const char* input;
  const char* expected;            // equal to input: the rule must leave it alone
  int kind = 0;                    // of the first step
  const char* sentence = nullptr;  // of the first step; nullptr: not checked
  const char* variables = "x";
  bool value_checked = true;  // compare the values before and after
};

// Runs the rule on every row: the result, the change flag, the first step's
// kind, depth and sentence, and the value before and after.
inline void check_rows(const PassFn& rule, std::initializer_list<RewriteRow> rows) {
  for (const RewriteRow& row : rows) {
    SCOPED_TRACE(row.input);
    const PassRun r = run_rule(rule, row.input, row.variables);
    const bool rewrites = std::string(row.expected) != row.input;
    EXPECT_EQ(r.part, row.expected) << r.dump();
    EXPECT_EQ(r.changed, rewrites) << r.dump();
    if (!rewrites) {
      EXPECT_TRUE(r.steps.empty()) << r.dump();
      continue;
    }
    // The recorded whole expression follows the working one.
    EXPECT_EQ(r.whole, r.part) << r.dump();
    ASSERT_FALSE(r.steps.empty()) << r.dump();
    EXPECT_EQ(r.steps[0].kind, row.kind) << r.dump();
    EXPECT_EQ(r.steps[0].depth, 1);
    if (row.sentence != nullptr) {
      EXPECT_EQ(r.steps[0].description, row.sentence) << r.dump();
    }
    if (row.value_checked) {
      EXPECT_TRUE(SameValue(row.input, r.part)) << r.dump();
    }
  }
}

}  // namespace tangra::test
