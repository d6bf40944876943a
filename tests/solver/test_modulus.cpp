// The modulus: Dx(ABS(x)) is x/ABS(x) wherever x is not 0, the chain rule
// for a modulus of anything else, and an even power of a modulus without its
// signs. Every problem of tests/data/modulus.txt is solved and checked with
// the numeric oracle on every step.
#include <gtest/gtest.h>

#include <string>

#include "record/step_kinds.h"
#include "simplify/modulus_powers.h"
#include "solver/modulus_rule.h"
#include "support/oracle.h"
#include "support/pass_run.h"
#include "support/problem_file.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::Solved;

// Each problem is judged twice: the final answer against a numeric derivative, then each recorded
// step, so a wrong step that a later one happens to cancel still shows. An unsolved problem ends
// the whole test at once, as its result is no answer to compare; the other checks let the loop go
// on.
TEST(Modulus, EveryProblemOfTheTableIsSolvedAndEveryStepKeepsTheValue) {
  const std::vector<std::string> problems = test::test_problems("modulus.txt");
  // Without this floor an empty or cut-down table would pass with little or nothing tried.
  ASSERT_GE(problems.size(), 20u);
  for (const std::string& problem : problems) {
    SCOPED_TRACE(problem);
    const Solved s = test::solve_differentiate(problem, 'x');
    ASSERT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_EQ(s.result.find("Dx("), std::string::npos) << s.dump();
    EXPECT_TRUE(s.sentences_of_kind(step_kind::abandon_substitution).empty()) << s.dump();
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
    EXPECT_TRUE(test::EveryStepKeepsTheValue(problem, s.steps)) << s.dump();
  }
}

// The answers of the textbook list.
TEST(Modulus, Answers) {
  // Answers are compared as text, so an equal value written another way, such as x*2/ABS(x) for
  // 2*x/ABS(x), fails here.
  struct Row {
    const char* problem;
    const char* answer;
  } rows[] = {
      {"ABS(x)", "x/ABS(x)"},
      {"2*ABS(x)", "2*x/ABS(x)"},
      {"ABS(x+1)", "(x+1)/ABS(x+1)"},
      {"LN(ABS(x))", "1/x"},
      {"LN(ABS(x^2-1))", "2*x/(x^2-1)"},
      {"ABS(x)^2", "2*x"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.problem);
    const Solved s = test::solve_differentiate(r.problem, 'x');
    EXPECT_EQ(s.result, r.answer) << s.dump();
  }
}

// The near misses each break one condition: a longer operand, a letter other than the x passed in,
// a power or factor around the modulus, another function.
TEST(Modulus, TheRuleFitsTheModulusOfTheBareVariableOnly) {
  struct Row {
    const char* operand;
    bool fires;
  } rows[] = {{"ABS(x)", true}, {"ABS(x+1)", false}, {"ABS(u)", false}, {"ABS(x)^2", false},
              {"2*ABS(x)", false}, {"LN(x)", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.operand);
    bool neg = false;
    const test::PassRun run = test::run_pass(
        [&](Context& cx, std::string& whole, int depth, std::string& part) {
          // The whole is Dx(ABS(x)) for the first row, but the rule is handed only the operand
          // ABS(x) as its part.
          part = r.operand;
          return modulus_rule(cx, whole, depth, part, "x", neg);
        },
        std::string("Dx(") + r.operand + ")");
    EXPECT_EQ(run.changed, r.fires) << run.dump();
    // A rule that does not fit must leave the record empty as well as return false.
    if (!r.fires) {
      EXPECT_TRUE(run.steps.empty());
      continue;
    }
    EXPECT_EQ(run.part, "x/ABS(x)");
    ASSERT_EQ(run.steps.size(), 1u);
    EXPECT_EQ(run.steps[0].kind, step_kind::modulus_derivative);
    EXPECT_EQ(run.steps[0].description, "Dx(ABS(x)) is x/ABS(x), which holds wherever x is not 0.");
  }
}

// ABS(A)^n for an even whole n becomes (A)^n; every other power stays.
TEST(Modulus, EvenPowerOfAModulus) {
  // 2.5 begins with an even digit yet is not whole, so the entire exponent has to be read.
  // Brackets stay where the power needs them, as in (x+1)^4, and go around SIN(x).
  struct Row {
    const char* expr;
    const char* result;  // "" when nothing changes
  } rows[] = {
      {"ABS(x)^2", "x^2"},
      {"x/ABS(x)^2", "x/x^2"},
      {"ABS(x+1)^4", "(x+1)^4"},
      {"3*ABS(SIN(x))^2+1", "3*SIN(x)^2+1"},
      {"ABS(x)^2*ABS(x-1)^6", "x^2*(x-1)^6"},
      {"ABS(x)^3", ""},
      {"ABS(x)^(1/2)", ""},
      {"ABS(x)^2.5", ""},
      {"ABS(x)^a", ""},
      {"ABS(x)", ""},
      {"ABS(x)*ABS(x)^1", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expr);
    const test::PassRun run = test::run_pass(
        [](Context& cx, std::string& whole, int depth, std::string& part) {
          return modulus_even_power(cx, whole, depth, part);
        },
        r.expr);
    const bool changes = *r.result != '\0';
    EXPECT_EQ(run.changed, changes) << run.dump();
    if (!changes) {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
      continue;
    }
    EXPECT_EQ(run.part, r.result);
    // Here part and whole start as the same text, so a rewrite that reached only one of them would
    // show.
    EXPECT_EQ(run.whole, r.result);
    EXPECT_TRUE(test::SameValue(r.expr, run.part));
    // The number of steps is left open because a row can hold two such powers, as
    // ABS(x)^2*ABS(x-1)^6 does.
    for (const Step& step : run.steps) EXPECT_EQ(step.kind, step_kind::modulus_even_power);
  }
  const test::PassRun one = test::run_pass(
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        return modulus_even_power(cx, whole, depth, part);
      },
      "ABS(x)^2");
  ASSERT_EQ(one.steps.size(), 1u);
  EXPECT_EQ(one.steps[0].description,
            "An even power drops any minus sign by itself, so the modulus signs are not needed: "
            "ABS(x)^2|=|x^2.");
}

}  // namespace
}  // namespace tangra
