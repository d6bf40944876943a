// The simplifier's drivers and the rules about 0 and 1: rewrites with their
// sentences and kinds, the warnings, the summary steps, "+C", the memo and
// the expansion trial's take-back.
#include <gtest/gtest.h>

#include <random>

#include "core/expression_text.h"
#include "record/steps.h"
#include "simplify/simplify.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::PassRun;
using test::run_pass;
using test::SameValue;
using test::TestContext;

constexpr const char* kZeroToZero = "Warning: 0 to the power 0 is indeterminate";
constexpr const char* kZeroDivisor = "Zero as divisor";
constexpr const char* kZeroOverZero = "Warning: 0 divided by 0 is indeterminate";

struct ZeroOneCase {
  const char* name;
  test::PassFn rule;
  const char* input;
  const char* expected;     // the working expression afterwards
  int kind;                 // 0: no step
  const char* sentence;     // of the one step
  const char* message;      // the one warning, or ""
};

TEST(ZeroOneRules, RewritesSentencesAndWarnings) {
  const ZeroOneCase cases[] = {
      {"0^(x+1)", zero_to_power, "0^(x+1)", "0", 300,
       "0 raised to any power is just 0. So 0^(x+1) is 0. ( Note though that 0^0 is "
       "indeterminate ).",
       ""},
      {"0^2 in a sum", zero_to_power, "x+0^2", "x", 300,
       "0 raised to any power is just 0. So 0^2 is 0. ( Note though that 0^0 is indeterminate ).",
       ""},
      {"20^x untouched", zero_to_power, "20^x", "20^x", 0, "", ""},
      {"0^0 to a power", zero_to_power, "0^0", "0^0", 0, "", kZeroToZero},
      {"0^(-1) is a division", zero_to_power, "0^(-1)", "0^(-1)", 0, "", ""},
      {"x*0*y", zero_factor, "x*0*y", "0", 301, "The factor of 0 means that x*0*y is just 0.", ""},
      {"0 in a sum", zero_factor, "x+2*0", "x", 301, "The factor of 0 means that 2*0 is just 0.",
       ""},
      {"y/0", zero_factor, "y/0", "y/0", 0, "", kZeroDivisor},
      {"x/0", zero_factor, "x/0", "x/0", 0, "", kZeroDivisor},
      {"0/0", zero_factor, "0/0", "0/0", 0, "", kZeroOverZero},
      {"0/0.5 is textual", zero_factor, "0*x/0.5", "0*x/0.5", 0, "", kZeroOverZero},
      {"0^(-1) as divisor", zero_factor, "0^(-1)*x", "0^(-1)*x", 0, "", kZeroDivisor},
      {"10 is a number", zero_factor, "10*x", "10*x", 0, "", ""},
      {"x^0.5 untouched by zero_factor", zero_factor, "x^0.5", "x^0.5", 0, "", ""},
      {"(x+1)^0", power_of_zero, "(x+1)^0", "1", 302,
       "The power of 0 means that (x+1)^0 is simply 1.", ""},
      {"x^0 in 3*x^0", power_of_zero, "3*x^0", "3", 302,
       "In x^0 the power of 0 means that x^0 is simply 1.", ""},
      {"x^0.5 untouched", power_of_zero, "x^0.5", "x^0.5", 0, "", ""},
      {"0^0 powered", power_of_zero, "0^0", "0^0", 0, "", kZeroToZero},
      {"two characters", power_of_zero, "x^", "x^", 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PassRun run = run_pass(c.rule, c.input, 2);
    EXPECT_EQ(run.part, c.expected) << run.dump();
    EXPECT_EQ(run.changed, c.kind != 0);
    if (c.kind != 0) {
      ASSERT_EQ(run.steps.size(), 1u) << run.dump();
      EXPECT_EQ(run.steps[0].kind, c.kind);
      EXPECT_EQ(run.steps[0].description, c.sentence);
      EXPECT_EQ(run.steps[0].depth, 2);
      EXPECT_EQ(run.steps[0].expression, std::string("=@") + c.expected);
      EXPECT_EQ(run.whole, c.expected);
      EXPECT_TRUE(SameValue(c.input, run.part));
    } else {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
    }
    if (*c.message) {
      EXPECT_GE(run.count(c.message), 1) << run.dump();
    } else {
      EXPECT_TRUE(run.messages.empty()) << run.dump();
    }
  }
}

TEST(ZeroOneRules, ZeroToZeroWarnsEveryTimeARuleMeetsIt) {
  // zero_factor meets the factor through both of its zeros.
  EXPECT_EQ(run_pass(zero_to_power, "0^0").count(kZeroToZero), 1);
  EXPECT_EQ(run_pass(zero_factor, "0^0").count(kZeroToZero), 2);
  EXPECT_EQ(run_pass(power_of_zero, "0^0").count(kZeroToZero), 1);
  // The simplify pass runs the three rules itself and again in the clean-up.
  const PassRun run = run_pass(simplify, "0^0");
  EXPECT_FALSE(run.changed);
  EXPECT_EQ(run.part, "0^0");
  EXPECT_TRUE(run.steps.empty());
  EXPECT_GE(run.count(kZeroToZero), 4);
}

// zero_rules runs the three rules in their order: the same texts, steps,
// messages and stop polls, also where it tells at once a text without a '0'
// or whose every 0 is part of a number.
TEST(ZeroOneRules, TheThreeTogetherAsEachInTurn) {
  for (const char* text : {"x", "x^", "x+1", "x^2*SIN(x)", "10*x^0.5", "x+0^2", "0^0", "3*x^0",
                           "x*0*y+x^0", "(x+1)^2/(x-2)", "x^10+20", "100*x-0.25", "10^x*x^2.05",
                           "x^(-0.5)/30", "2*x+10", "x+10*0", "x^0+10", "0.5^x", "x/0"}) {
    SCOPED_TRACE(text);
    TestContext one("x"), each("x");
    one.cx.solving = each.cx.solving = true;  // so that stop polls are made
    std::string whole_one = text, part_one = text, whole_each = text, part_each = text;
    zero_rules(one.cx, whole_one, 2, part_one);
    zero_to_power(each.cx, whole_each, 2, part_each);
    zero_factor(each.cx, whole_each, 2, part_each);
    power_of_zero(each.cx, whole_each, 2, part_each);
    EXPECT_EQ(part_one, part_each);
    EXPECT_EQ(whole_one, whole_each);
    EXPECT_EQ(one.cx.record.size(), each.cx.record.size());
    EXPECT_EQ(one.channel.messages(), each.channel.messages());
    EXPECT_EQ(one.channel.polls, each.channel.polls);
  }
}

TEST(ZeroOneRules, OnlyTheFactorInsideALargerWholeIsRewritten) {
  TestContext t("x");
  std::string whole = "SIN(x)+3*x^0";
  std::string expr = "3*x^0";
  EXPECT_TRUE(power_of_zero(t.cx, whole, 3, expr));
  EXPECT_EQ(expr, "3");
  EXPECT_EQ(whole, "SIN(x)+3");
  EXPECT_EQ(t.cx.record.at(0).description, "In x^0 the power of 0 means that x^0 is simply 1.");
}

TEST(Simplify, OneStepStaysAtTheCallersDepth) {
  const PassRun run = run_pass(simplify, "x*0*y", 1, "xy");
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(run.part, "0");
  ASSERT_EQ(run.steps.size(), 1u) << run.dump();
  EXPECT_EQ(run.steps[0].kind, 301);
  EXPECT_EQ(run.steps[0].depth, 1);
}

TEST(Simplify, SeveralStepsAreClosedBySummaryStep) {
  const PassRun run = run_pass(simplify, "y+3*x^0*4", 1, "xy");
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(run.part, "y+12") << run.dump();
  ASSERT_GE(run.steps.size(), 3u) << run.dump();
  EXPECT_EQ(run.steps[0].kind, 302);
  EXPECT_EQ(run.steps[0].description, "In x^0 the power of 0 means that x^0 is simply 1.");
  EXPECT_EQ(run.steps[0].depth, 2);
  EXPECT_EQ(run.steps[1].kind, 144);
  EXPECT_EQ(run.steps[1].depth, 2);
  const Step& summary = run.steps.back();
  EXPECT_EQ(summary.kind, 0);
  EXPECT_EQ(summary.depth, 1);
  EXPECT_EQ(summary.description, "Simplifying 3*x^0*4 gives us 12.");
  EXPECT_EQ(summary.expression, "=@y+12");
  EXPECT_TRUE(SameValue("y+3*x^0*4", run.part));
}

TEST(Simplify, LikeTermsEndWorkedOut) {
  // 3*x+4*x in one step; 3.5*x+2*x through the general form and the clean-up.
  const PassRun seven = run_pass(simplify, "3*x+4*x");
  EXPECT_EQ(seven.part, "7*x") << seven.dump();
  ASSERT_EQ(seven.steps.size(), 1u) << seven.dump();
  EXPECT_EQ(seven.steps[0].kind, 320);
  EXPECT_EQ(seven.steps[0].depth, 1);

  const PassRun general = run_pass(simplify, "3.5*x+2*x");
  EXPECT_EQ(general.part, "5.5*x") << general.dump();
  ASSERT_EQ(general.steps.size(), 3u) << general.dump();
  EXPECT_EQ(general.steps[0].kind, 305);
  EXPECT_EQ(general.steps[0].expression, "=@(3.5+2)*x");
  EXPECT_EQ(general.steps[1].kind, 140);
  EXPECT_EQ(general.steps[2].description, "Simplify.");
}

TEST(Simplify, WholeExpressionRewrittenGetsTheShortTitle) {
  const PassRun run = run_pass(simplify, "3*x^0*4");
  EXPECT_EQ(run.part, "12") << run.dump();
  ASSERT_GE(run.steps.size(), 3u);
  EXPECT_EQ(run.steps.back().description, "Simplify.");
}

TEST(Simplify, IntegrationConstantSurvives) {
  const PassRun changed = run_pass(simplify, "3*x^0+C");
  EXPECT_TRUE(changed.changed);
  EXPECT_EQ(changed.part, "3+C") << changed.dump();
  const PassRun unchanged = run_pass(simplify, "x^2+C");
  EXPECT_FALSE(unchanged.changed);
  EXPECT_EQ(unchanged.part, "x^2+C");
  EXPECT_EQ(unchanged.whole, "x^2+C");
  EXPECT_TRUE(unchanged.steps.empty());
}

TEST(Simplify, NothingToDoRecordsNothingAndFillsTheMemo) {
  TestContext t("x");
  std::string whole = "x^2+1", expr = whole;
  EXPECT_FALSE(simplify_pass(t.cx, whole, 1, expr));
  EXPECT_EQ(t.cx.memos.simplify_pass, "x^2+1");
  EXPECT_EQ(t.cx.record.size(), 0);
  // The memo answers at once, without running a rule (no warning shown).
  t.cx.memos.simplify_pass = "0^0";
  whole = expr = "0^0";
  EXPECT_FALSE(simplify_pass(t.cx, whole, 1, expr));
  EXPECT_TRUE(t.channel.messages().empty());
}

TEST(Simplify, ExhaustedBudgetMeansNoChange) {
  TestContext t("x");
  t.cx.stack_used = kStackBudget;
  std::string whole = "x*0", expr = whole;
  EXPECT_FALSE(simplify(t.cx, whole, 1, expr));
  EXPECT_FALSE(simplify_pass(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "x*0");
  EXPECT_EQ(t.cx.record.size(), 0);
}

TEST(Simplify, DeepNestingDegradesWithoutACrash) {
  std::string problem = "x*0";
  for (int i = 0; i < 60 && problem.size() + 7 < kMaxExprLen; ++i) problem = "SIN(" + problem + ")";
  const PassRun run = run_pass(simplify, problem);
  EXPECT_LE(run.part.size(), problem.size());

  // Brackets nested twenty deep: every bracket pass visits each bracket
  // once through its outer bracket (visiting every "(" again would take
  // time exponential in the depth).
  std::string powers = "x+1";
  for (int i = 0; i < 20; ++i) powers = "(" + powers + ")^2";
  const PassRun nested = run_pass(simplify, powers);
  EXPECT_EQ(nested.part, "(x+1)^1048576") << nested.dump();
}

TEST(ExpandAndSimplify, TrialThatDoesNotShortenLeavesNoTrace) {
  // Multiplying these out makes them longer, or there is nothing to
  // expand: every step of the trial is taken back and both buffers restored.
  for (const std::string problem : {"(x+a)*(x+b)", "(x+2)*(y+3)", "(x+1)^2*(x+3)", "x^2+1"}) {
    TestContext t("xy");
    test::expect_no_trace(t, expand_and_simplify, "SIN(x)+" + problem, problem, 2);
  }
}

TEST(ExpandAndSimplify, KeptResultsAreShorterAndKeepTheValue) {
  for (const std::string problem :
       {"(x+1)*(x+2)", "(x+2)*(x+3)/(x+1)", "3*(x+1)", "2*(x+1)-2*x", "(x+1)*(x-1)-x^2"}) {
    SCOPED_TRACE(problem);
    TestContext t("x");
    std::string whole = problem, expr = problem;
    record_step(t.cx, 0, {"The initial problem."}, whole, 1, false);
    if (!expand_and_simplify(t.cx, whole, 1, expr)) {
      EXPECT_EQ(t.cx.record.size(), 1);
      continue;
    }
    // A quotient is kept when one of its sides was expanded and kept.
    EXPECT_LE(expr.size(), problem.size());
    EXPECT_TRUE(SameValue(problem, expr));
    EXPECT_EQ(t.cx.record.at(t.cx.record.current).expression, "=@" + whole);
  }
}

TEST(ExpandAndSimplify, DeclinesWhenTheRecordIsNearlyFull) {
  TestContext t("x");
  std::string whole = "(x+1)*(x-1)-x^2", expr = whole;
  for (int i = 0; i < kStepReserve; ++i) {
    start_step(t.cx, 0);
    build_descrip(t.cx, {"filler"});
    set_expression(t.cx, whole, i > 0);
  }
  EXPECT_FALSE(expand_and_simplify(t.cx, whole, 1, expr));
  EXPECT_EQ(t.cx.record.size(), kStepReserve);
  EXPECT_EQ(expr, "(x+1)*(x-1)-x^2");
}

}  // namespace
}  // namespace tangra

namespace tangra {
namespace {

// Every step a simplify run records must keep the value of the whole
// expression, and so must its result.
TEST(Simplify, EveryStepKeepsTheValue) {
  const char* problems[] = {
      "3*x+4*x",         "3*x*4+2*x",         "6/3*x+x",          "4/6*x",
      "x*0*y+x",         "0^(x+1)+x",         "(x+1)^0*x",        "3*x^0",
      "x^2*x^3",         "x^3/x",             "x/x^3",            "2*x/4",
      "(2+3)*x+1+4",     "x+5-3",             "3-5+x",            "2.5/5*x",
      "0.5*4*x",         "0.1*3*x",           "x-x+1",            "x+x+x",
      "3.5*x+2*x",       "a*x+b*x",           "6/(3*x)",          "4/(6*x)",
      "6/(x/3)",         "x*y+x*z",           "2*x*SIN(x)*3",     "SIN(2*x*3)",
      "(x+1)*(x+1)",     "x^2/x^2+x",         "2*x^2-3*x^2+x",    "(x^2)^3",
      "x^(2+3)*x",       "e^x*e^x",           "LN(x)+LN(x)",      "1/x*1/x",
      "3/x+4/x",         "x/2+x/3",           "-x-x",             "2*(3*x)",
      "(x+1)/(x+1)",     "x*4/2",             "12*x/8",           "x+6/3+5",
  };
  for (const char* problem : problems) {
    SCOPED_TRACE(problem);
    const PassRun run = run_pass(simplify, problem, 1, "xyz");
    EXPECT_TRUE(SameValue(problem, run.part)) << run.dump();
    for (const Step& s : run.steps) {
      std::string e = s.expression;
      if (e.rfind("=@", 0) == 0) e.erase(0, 2);
      EXPECT_TRUE(SameValue(problem, e)) << s.description << "\n" << run.dump();
    }
  }
}

}  // namespace
}  // namespace tangra

namespace tangra {
namespace {

// Random arithmetic (numbers, x, y, a, sums, products, quotients, powers and
// brackets): whatever the simplify pass does to it must keep its value
// wherever the expression has one. The seed is fixed so a failure repeats.
class ArithmeticGenerator {
 public:
  explicit ArithmeticGenerator(unsigned seed) : rng_(seed) {}
  std::string expression(int depth) {
    if (depth <= 0 || pick(3) == 0) return atom();
    switch (pick(6)) {
      case 0: return expression(depth - 1) + "+" + expression(depth - 1);
      case 1: return expression(depth - 1) + "-" + expression(depth - 1);
      case 2: return expression(depth - 1) + "*" + expression(depth - 1);
      case 3: return expression(depth - 1) + "/" + expression(depth - 1);
      case 4: return "(" + expression(depth - 1) + ")^" + small_power();
      default: return "(" + expression(depth - 1) + ")";
    }
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::string atom() {
    static const char* atoms[] = {"x", "2", "3", "0", "1", "4", "6", ".5", "a", "y", "2.5", "x"};
    return atoms[pick(12)];
  }
  std::string small_power() {
    static const char* powers[] = {"2", "3", "0", "x", "(-1)"};
    return powers[pick(5)];
  }
  std::mt19937 rng_;
};

TEST(Simplify, RandomArithmeticKeepsItsValue) {
  ArithmeticGenerator gen(20261222);
  int checked = 0;
  for (int i = 0; i < 600; ++i) {
    TestContext t("xy");
    std::string problem = gen.expression(4);
    normalise(t.cx, problem);
    if (problem.size() > 90) continue;
    SCOPED_TRACE(problem);
    std::string whole = problem, expr = problem;
    simplify(t.cx, whole, 1, expr);
    const std::string miss = test::check_same_value(problem, expr);
    // Expressions without a value at the sample points prove nothing.
    if (miss.find("sample points evaluate") != std::string::npos) continue;
    ++checked;
    EXPECT_EQ(miss, "");
  }
  EXPECT_GT(checked, 300);
}

TEST(Simplify, RandomArithmeticInsideALargerWholeKeepsItsValue) {
  // The same with the working expression a bracket of a larger whole: the
  // steps are recorded in the whole, which must keep its value.
  ArithmeticGenerator gen(7);
  int checked = 0;
  for (int i = 0; i < 600; ++i) {
    TestContext t("xy");
    std::string part = gen.expression(3);
    normalise(t.cx, part);
    std::string whole = "y^2+SIN(y)*(" + part + ")";
    normalise(t.cx, whole);
    if (whole.size() > 100 || whole.find("(" + part + ")") == std::string::npos) continue;
    SCOPED_TRACE(whole);
    const std::string before = whole;
    std::string expr = part;
    simplify(t.cx, whole, 1, expr);
    const std::string miss = test::check_same_value(before, whole);
    if (miss.find("sample points evaluate") != std::string::npos) continue;
    ++checked;
    EXPECT_EQ(miss, "");
    EXPECT_TRUE(test::SameValue(part, expr));
  }
  EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace tangra
