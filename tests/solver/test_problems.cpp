// Solves every problem of tests/data/problems.txt and checks each result
// against a numeric derivative of the problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expression_text.h"
#include "support/oracle.h"
#include "support/problem_file.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

std::vector<std::string> read_problems() { return test::test_problems("problems.txt"); }

bool mentions_sorry(const test::Solved& s) {
  for (const Step& step : s.steps)
    if (step.description.rfind("Sorry", 0) == 0) return true;
  return false;
}

// The problems stand as the translation hands them over: in canonical form.
TEST(Problems, TheFileHoldsEnoughCanonicalProblems) {
  const std::vector<std::string> problems = read_problems();
  EXPECT_GE(problems.size(), 120u);
  test::TestContext t("x");
  for (const std::string& problem : problems) {
    std::string canonical = problem;
    normalise(t.cx, canonical);
    EXPECT_EQ(canonical, problem);
  }
}

TEST(Problems, EverySolveIsCompleteAndNumericallyRight) {
  for (const std::string& problem : read_problems()) {
    SCOPED_TRACE(problem);
    const test::Solved s = test::solve_differentiate(problem, 'x');
    if (s.outcome.status != SolveStatus::Solved) {
      ADD_FAILURE() << "not solved\n" << s.dump();
      continue;
    }
    EXPECT_FALSE(mentions_sorry(s)) << s.dump();
    EXPECT_EQ(s.result.find("Dx("), std::string::npos) << s.dump();
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
  }
}

}  // namespace
}  // namespace tangra
