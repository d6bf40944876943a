// A variable base with a variable power: f^g is written as e^(g*LN(f)),
// the chain rule and the product rule do the rest, and the answer is written
// back in terms of f^g. Every problem of tests/data/variable_powers.txt is
// solved and checked with the numeric oracle on every step.
#include <gtest/gtest.h>

#include <string>

#include "record/step_kinds.h"
#include "solver/variable_power.h"
#include "support/oracle.h"
#include "support/pass_run.h"
#include "support/problem_file.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::Solved;

TEST(VariablePower, EveryProblemOfTheTableIsSolvedAndEveryStepKeepsTheValue) {
  const std::vector<std::string> problems = test::test_problems("variable_powers.txt");
  ASSERT_GE(problems.size(), 20u);
  for (const std::string& problem : problems) {
    SCOPED_TRACE(problem);
    const Solved s = test::solve_differentiate(problem, 'x');
    ASSERT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_EQ(s.result.find("Dx("), std::string::npos) << s.dump();
    EXPECT_FALSE(s.sentences_of_kind(step_kind::variable_power_as_exponential).empty())
        << s.dump();
    EXPECT_FALSE(s.sentences_of_kind(step_kind::exponential_as_variable_power).empty())
        << s.dump();
    // No chain-rule attempt is made and withdrawn on the way.
    EXPECT_TRUE(s.sentences_of_kind(step_kind::abandon_substitution).empty()) << s.dump();
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
    EXPECT_TRUE(test::EveryStepKeepsTheValue(problem, s.steps)) << s.dump();
  }
}

// The steps of Dx(x^x): the rewrite, the chain rule on e^(x*LN(x)) and the
// write-back one depth under the rule's summary.
TEST(VariablePower, StepsOfXToTheX) {
  const Solved s = test::solve_differentiate("x^x", 'x');
  ASSERT_GE(s.steps.size(), 8u) << s.dump();
  struct Row {
    int depth;
    int kind;
    const char* description;
    const char* expression;
  } rows[] = {
      {2, step_kind::variable_power_as_exponential,
       "Both the base and the power of x^x contain x, so none of the power rules fits. Write it "
       "as a power of e instead: x^x|=|e^(x*LN(x)), which holds where x>0.",
       "=@Dx(e^(x*LN(x)))"},
      {2, step_kind::none, "Let's try the substitution u|=|x*LN(x).", "=@Dx(e^u)"},
      {2, step_kind::chain_rule, nullptr, "=@Du(e^u)*Dx(x*LN(x))"},
      {2, step_kind::exp_rule, "Du(e^u) is simply e^u.", "=@e^u*Dx(x*LN(x))"},
      {2, step_kind::none, nullptr, "=@e^(x*LN(x))*Dx(x*LN(x))"},
      {2, step_kind::exponential_as_variable_power,
       "Since e^(x*LN(x))|=|x^x, write the answer in terms of x^x again.", "=@x^x*Dx(x*LN(x))"},
      {1, step_kind::none, "Dx(x^x) is x^x*Dx(x*LN(x)).", "=@x^x*Dx(x*LN(x))"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    const Step& step = s.steps[i + 1];
    EXPECT_EQ(step.depth, rows[i].depth) << s.dump();
    EXPECT_EQ(step.kind, rows[i].kind) << s.dump();
    if (rows[i].description) {
      EXPECT_EQ(step.description, rows[i].description);
    }
    EXPECT_EQ(step.expression, rows[i].expression);
  }
  EXPECT_EQ(s.result, "x^x*(1+LN(x))") << s.dump();
}

// Where a power rule already fits (a constant base or a constant power) the
// solution never goes through e^(g*LN(f)).
TEST(VariablePower, ConstantBaseOrPowerNeverTakesThisPath) {
  for (const char* problem : {"x^3", "x^a", "2^x", "a^x", "e^(2*x)", "(x+1)^3", "x^(1/2)",
                              "SIN(x)^2", "2^(x^2)", "(x^2+1)^(-1)", "e^(x^2)"}) {
    SCOPED_TRACE(problem);
    const Solved s = test::solve_differentiate(problem, 'x');
    EXPECT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_TRUE(s.sentences_of_kind(step_kind::variable_power_as_exponential).empty())
        << s.dump();
  }
}

// f^g is recognised only when both hold the variable and no other variable
// letter stands in it: inside the chain rule the other letters depend on
// the substitution letter.
TEST(VariablePower, PartsNeedTheVariableInBothAndNoOtherVariable) {
  struct Row {
    const char* operand;
    const char* variables;
    bool fits;
    const char* exponential;
  } rows[] = {
      {"x^x", "x", true, "e^(x*LN(x))"},
      {"(x+1)^(1/x)", "x", true, "e^(1/x*LN(x+1))"},
      {"(x^3+x)^(5*x+2)", "x", true, "e^((5*x+2)*LN(x^3+x))"},
      {"x^3", "x", false, ""},
      {"2^x", "x", false, ""},
      {"x^a", "x", false, ""},
      {"x^y", "xy", false, ""},
      {"x^u", "xu", false, ""},
      {"SIN(x)", "x", false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.operand);
    test::TestContext t(r.variables);
    VariablePower parts;
    EXPECT_EQ(variable_power_parts(t.cx, r.operand, "x", parts), r.fits);
    if (r.fits) {
      EXPECT_EQ(parts.exponential, r.exponential);
    }
  }
}

// The rule inside a larger whole records every step on its own operator.
TEST(VariablePower, RuleInsideAWholeChangesOnlyItsOperator) {
  bool neg = false;
  const test::PassRun run = test::run_pass(
      [&](Context& cx, std::string& whole, int depth, std::string& part) {
        part = "x^x";
        return variable_power_rule(cx, whole, depth, part, "x", neg);
      },
      "x^x+Dx(x^x)");
  EXPECT_TRUE(run.changed) << run.dump();
  EXPECT_EQ(run.part, "x^x*Dx(x*LN(x))");
  EXPECT_EQ(run.whole, "x^x+x^x*Dx(x*LN(x))") << run.dump();
  EXPECT_FALSE(neg);
}

}  // namespace
}  // namespace tangra
