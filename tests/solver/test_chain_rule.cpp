// The chain rule by substitution: the steps of a substitution at their
// depths, the choice of letter, the abandon step and the letter's removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/steps.h"
#include "solver/chain_rule.h"
#include "support/oracle.h"
#include "support/pass_run.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::PassRun;
using test::Solved;
using test::solve_differentiate;
using test::TestContext;

struct ExpectedStep {
  const char* description;
  int kind;
  int depth;
  const char* expression;  // "" when not checked
};

// The steps of s from index first on match expected, in order.
void expect_steps(const Solved& s, std::size_t first, const std::vector<ExpectedStep>& expected) {
  ASSERT_GE(s.steps.size(), first + expected.size()) << s.dump();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& step = s.steps[first + i];
    EXPECT_EQ(step.description, expected[i].description) << s.dump();
    EXPECT_EQ(step.kind, expected[i].kind);
    EXPECT_EQ(step.depth, expected[i].depth);
    if (*expected[i].expression != '\0') {
      EXPECT_EQ(step.expression, expected[i].expression);
    }
  }
}

Solved solve_checked(const std::string& problem) {
  Solved s = solve_differentiate(problem, 'x');
  EXPECT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
  EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
  return s;
}

TEST(ChainRule, SinOfTwoXBySubstitution) {
  const Solved s = solve_checked("SIN(2*x)");
  expect_steps(
      s, 1,
      {
          {"Let's try the substitution u|=|2*x.", 0, 2, "=@Dx(SIN(u))"},
          {"Using the chain rule we can say Dx(SIN(u))|=|Du(SIN(u))*Dx(u). Thus "
           "Dx(SIN(u))|=|Du(SIN(u))*Dx(2*x).",
           350, 2, "=@Du(SIN(u))*Dx(2*x)"},
          {"Du(SIN(u)) is COS(u).", 358, 2, "=@COS(u)*Dx(2*x)"},
          {"Earlier we made the substitution u|=|2*x.  Now substitute 2*x back for u.", 0, 2,
           "=@COS(2*x)*Dx(2*x)"},
          {"Dx(SIN(2*x)) is COS(2*x)*Dx(2*x).", 0, 1, "=@COS(2*x)*Dx(2*x)"},
      });
}

// power_chain_rule: the inner expression is the bracket's inside, and its
// chain steps lie two depths below its summary.
TEST(ChainRule, PowerOfABracket) {
  const Solved s = solve_checked("(x+1)^3");
  expect_steps(s, 1,
               {
                   {"Let's try the substitution u|=|x+1.", 0, 3, "=@Dx(u^3)"},
                   {"Using the chain rule we can say Dx(u^3)|=|Du(u^3)*Dx(u). Thus "
                    "Dx(u^3)|=|Du(u^3)*Dx(x+1).",
                    350, 3, ""},
                   {"Du(u^3) is 3*u^(3-1).", 354, 3, ""},
               });
  ASSERT_TRUE(s.has_sentence("Dx((x+1)^3) is 3*(x+1)^2*Dx(x+1).")) << s.dump();
  for (const Step& step : s.steps)
    if (step.description == "Dx((x+1)^3) is 3*(x+1)^2*Dx(x+1).") {
      EXPECT_EQ(step.depth, 1);
    }
}

TEST(ChainRule, InnerExpressionsOfTheSearch) {
  struct Row {
    const char* problem;
    const char* substitution;  // the first substitution sentence
    const char* u_rule;        // the sentence of the rule applied in u
  } rows[] = {
      // A bracketed exponent is left to the bracket pass.
      {"e^(2*x)", "Let's try the substitution u|=|2*x.", "Du(e^u) is simply e^u."},
      {"2^(3*x)", "Let's try the substitution u|=|3*x.", "Du(2^u) is 2^u*LN(2)."},
      {"SIN(COS(x))", "Let's try the substitution u|=|COS(x).", "Du(SIN(u)) is COS(u)."},
      {"LN(x^2+1)", "Let's try the substitution u|=|x^2+1.", "Du(LN(u)) is 1/u."},
      {"SIN(x)^2", "Let's try the substitution u|=|SIN(x).", "Du(u^2) is 2*u^(2-1)."},
      {"ARCTAN(x^2)", "Let's try the substitution u|=|x^2.", "Du(ARCTAN(u)) is 1/(1+u^2)."},
      // A constant exponent is no inner expression: x^10 itself is.
      {"ARCTAN(x^10)", "Let's try the substitution u|=|x^10.", "Du(ARCTAN(u)) is 1/(1+u^2)."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.problem);
    const Solved s = solve_checked(r.problem);
    std::vector<std::string> subs;
    for (const Step& step : s.steps)
      if (step.description.rfind("Let's try the substitution ", 0) == 0) subs.push_back(step.description);
    ASSERT_FALSE(subs.empty()) << s.dump();
    EXPECT_EQ(subs.front(), r.substitution) << s.dump();
    EXPECT_TRUE(s.has_sentence(r.u_rule)) << s.dump();
    EXPECT_TRUE(s.sentences_of_kind(351).empty()) << s.dump();
  }
}

TEST(ChainRule, OneCharacterInnerIsNeverSubstituted) {
  TestContext t;
  std::string whole = "Dx(e^x)";
  std::string operand = "e^x";
  EXPECT_FALSE(chain_search(t.cx, whole, 1, operand, "x"));
  EXPECT_FALSE(chain_rule(t.cx, whole, 1, operand, "x", "x"));
  EXPECT_EQ(t.cx.record.current, -1);
  EXPECT_EQ(operand, "e^x");
  EXPECT_EQ(t.cx.variables, "x");
}

TEST(ChainRule, LetterChoice) {
  struct Row {
    const char* variables;
    const char* function_letters;
    bool found;
    char letter;
  } rows[] = {
      {"x", "", true, 'u'},       {"uvx", "", true, 'w'},  {"x", "u", true, 'v'},
      {"uvwxyz", "", false, 0},   {"uvwx", "yz", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.variables);
    TestContext t(r.variables);
    t.cx.function_letters = r.function_letters;
    char letter = 0;
    EXPECT_EQ(pick_letter(t.cx, letter), r.found);
    if (r.found) {
      EXPECT_EQ(letter, r.letter);
    }
  }
}

// With u and v variables of the problem, the substitution takes w, which
// leaves the variable list again afterwards.
TEST(ChainRule, LetterWWhenUAndVAreVariables) {
  const PassRun run = test::run_pass(
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        part = "SIN(2*x)";
        return chain_search(cx, whole, depth, part, "x");
      },
      "Dx(SIN(2*x))", 1, "uvx");
  ASSERT_TRUE(run.changed) << run.dump();
  EXPECT_TRUE(run.has_sentence("Let's try the substitution w|=|2*x.")) << run.dump();
  EXPECT_TRUE(run.has_sentence("Dw(SIN(w)) is COS(w).")) << run.dump();
  EXPECT_EQ(run.part, "COS(2*x)*Dx(2*x)");
  EXPECT_EQ(run.whole, "COS(2*x)*Dx(2*x)");
}

// A problem in u itself: the substitution takes the next letter, v.
TEST(ChainRule, ProblemInTheFirstLetter) {
  const Solved s = solve_differentiate("SIN(2*u)");
  EXPECT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
  EXPECT_TRUE(s.has_sentence("Let's try the substitution v|=|2*u.")) << s.dump();
  EXPECT_TRUE(s.has_sentence("Du(SIN(2*u)) is COS(2*u)*Du(2*u).")) << s.dump();
  EXPECT_TRUE(test::DerivativeMatches("SIN(2*u)", s.result, 'u')) << s.dump();
}

TEST(ChainRule, SubstitutionMemoryAndVariablesAfterSuccess) {
  TestContext t;
  std::string whole = "Dx(SIN(2*x))";
  std::string operand = "SIN(2*x)";
  ASSERT_TRUE(chain_rule(t.cx, whole, 1, operand, "2*x", "x"));
  EXPECT_EQ(t.cx.substitution_memory, "2*x");
  EXPECT_EQ(t.cx.variables, "x");
  EXPECT_EQ(operand, "COS(2*x)*Dx(2*x)");
}

// Du(u^x) has no rule: the kind-351 step says so, shows the expression from
// before the substitution as a new start, and the letter u is gone again.
TEST(ChainRule, AbandonedSubstitution) {
  const PassRun run = test::run_pass(
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        part = "(x+1)^x";
        const bool done = chain_rule(cx, whole, depth, part, "x+1", "x");
        EXPECT_EQ(cx.variables, "x");
        return done;
      },
      "Dx((x+1)^x)");
  EXPECT_FALSE(run.changed);
  EXPECT_EQ(run.whole, "Dx((x+1)^x)");
  EXPECT_EQ(run.part, "(x+1)^x");
  ASSERT_EQ(run.kinds(), (std::vector<int>{0, 350, 351})) << run.dump();
  const Step& abandon = run.steps[2];
  EXPECT_EQ(abandon.description,
            "This substitution was probably a mistake, as we still have  Du(u^x) to try and "
            "solve.  Let's forget it and return to where we were before.");
  EXPECT_EQ(abandon.depth, 2);
  EXPECT_EQ(abandon.expression, "Dx((x+1)^x)");
  EXPECT_EQ(run.steps[0].expression, "=@Dx(u^x)");
}

// A solve whose every substitution fails ends with the failure step; the
// abandoned attempts stay in the record.
TEST(ChainRule, FailedSearchEndsWithSorry) {
  // y is a second variable: with u for x*y, Du(y^u) has no rule.
  const Solved s = solve_differentiate("y^(x*y)", 'x');
  EXPECT_EQ(s.outcome.status, SolveStatus::Unsolved) << s.dump();
  EXPECT_FALSE(s.sentences_of_kind(351).empty()) << s.dump();
  EXPECT_EQ(s.steps.back().description, "Sorry, can't find Dx(y^(x*y)).");
}

TEST(ChainRule, BackSubstitution) {
  // The letter is not in the operand: no step, and the letter leaves the
  // variable list only when the whole does not hold it either.
  {
    TestContext t("xu");
    std::string whole = "Dx(2)";
    std::string operand = "2";
    EXPECT_FALSE(back_substitute(t.cx, whole, 1, 'u', "x+1", operand));
    EXPECT_EQ(t.cx.variables, "x");
    EXPECT_EQ(t.cx.record.current, -1);
  }
  {
    TestContext t("xu");
    std::string whole = "u*Dx(2)";
    std::string operand = "2";
    EXPECT_FALSE(back_substitute(t.cx, whole, 1, 'u', "x+1", operand));
    EXPECT_EQ(t.cx.variables, "xu");
  }
  const PassRun run = test::run_pass(
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        part = "3*u^2";
        const bool done = back_substitute(cx, whole, depth, 'u', "x+1", part);
        EXPECT_EQ(cx.variables, "x");
        return done;
      },
      "3*u^2*Dx(x+1)", 1, "xu");
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(run.part, "3*(x+1)^2");
  EXPECT_EQ(run.whole, "3*(x+1)^2*Dx(x+1)");
  ASSERT_EQ(run.steps.size(), 1u);
  EXPECT_EQ(run.steps[0].description,
            "Earlier we made the substitution u|=|x+1.  Now substitute x+1 back for u.");
}

// Nested compositions: each level takes its own substitution, and the
// letters are free again after each.
TEST(ChainRule, NestedCompositions) {
  for (const char* problem : {"SIN(COS(x^2))", "e^SIN(2*x)", "LN(COS(3*x))", "(SIN(x^2)+1)^3",
                              "ARCSIN(x/2)^2", "SIN(x)^2*COS(2*x)"}) {
    SCOPED_TRACE(problem);
    const Solved s = solve_checked(problem);
    EXPECT_TRUE(s.sentences_of_kind(351).empty()) << s.dump();
    for (const Step& step : s.steps)
      if (step.description.rfind("Let's try the substitution ", 0) == 0) {
        EXPECT_EQ(step.description.substr(27, 1), "u") << s.dump();
      }
  }
}

// The clean-up of Du(u^3) rewrites 3-1, which also stands in front of the
// operator: the steps made with respect to u leave that other 3-1 alone.
TEST(ChainRule, CleanUpTextAlsoOutsideTheOperator) {
  const Solved s = test::solve_find("x^(3-1)+Dx((x+1)^3)");
  EXPECT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
  EXPECT_TRUE(test::SameValue(s.result, "x^2+3*(x+1)^2")) << s.dump();
  for (const Step& step : s.steps)
    if (step.expression.find("u") != std::string::npos) {
      EXPECT_NE(step.expression.find("x^(3-1)"), std::string::npos) << s.dump();
    }
}

}  // namespace
}  // namespace tangra
