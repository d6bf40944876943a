// Complete solutions of textbook exercises (tests/data/complete_problems.txt):
// every solve ends normally, without a "Sorry" step, with a derivative that
// the numeric oracle confirms, written in a tidy final form. And the Find
// command: operators worked out, and an expression without operators still
// simplified and tidied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expression_text.h"
#include "support/oracle.h"
#include "support/problem_file.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::Solved;

// The problem as the translation hands it over: in canonical form.
std::string canonical(const std::string& problem) {
  test::TestContext t("x");
  std::string p = problem;
  normalise(t.cx, p);
  return p;
}

std::vector<std::string> read_complete_problems() {
  std::vector<std::string> problems;
  for (const std::string& line : test::test_problems("complete_problems.txt"))
    problems.push_back(canonical(line));
  return problems;
}

bool has_step_beginning(const Solved& s, std::string_view lead) {
  for (const Step& step : s.steps)
    if (step.description.rfind(lead, 0) == 0) return true;
  return false;
}

// What a teacher would not leave in a final answer: a negative power, a
// factor of one, a plus followed by a minus.
std::string untidy_part(const std::string& result) {
  if (result.find("^(-") != std::string::npos) return "^(-";
  if (result.find("+-") != std::string::npos) return "+-";
  for (std::size_t at = result.find("*1"); at != std::string::npos; at = result.find("*1", at + 1)) {
    const char next = at + 2 < result.size() ? result[at + 2] : '\0';
    if (!(next >= '0' && next <= '9') && next != '.') return "*1";
  }
  return "";
}

TEST(CompleteSolutions, TheFileHoldsEnoughProblems) {
  EXPECT_GE(read_complete_problems().size(), 150u);
}

TEST(CompleteSolutions, EverySolveEndsWithTheRightDerivative) {
  for (const std::string& problem : read_complete_problems()) {
    SCOPED_TRACE(problem);
    const Solved s = test::solve_differentiate(problem, 'x');
    if (s.outcome.status == SolveStatus::Abandoned) {
      ADD_FAILURE() << "abandoned with error " << s.outcome.error_number << "\n" << s.dump();
      continue;
    }
    EXPECT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_FALSE(has_step_beginning(s, "Sorry")) << s.dump();
    EXPECT_EQ(s.result.find('D'), std::string::npos) << s.dump();
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
    // Every recorded step keeps the value of the one before it.
    for (std::size_t i = 2; i < s.steps.size(); ++i) {
      std::string before = s.steps[i - 1].expression, after = s.steps[i].expression;
      if (before.find('D') != std::string::npos || after.find('D') != std::string::npos) continue;
      EXPECT_TRUE(test::SameValue(before, after, 'x', 1e-6))
          << "step " << i << ": " << s.steps[i].description << "\n" << s.dump();
    }
  }
}

TEST(CompleteSolutions, EveryAnswerIsTidy) {
  for (const std::string& problem : read_complete_problems()) {
    const Solved s = test::solve_differentiate(problem, 'x');
    if (s.outcome.status != SolveStatus::Solved) continue;  // reported above
    const std::string untidy = untidy_part(s.result);
    EXPECT_EQ(untidy, "") << problem << " ends with " << s.result;
  }
}

TEST(CompleteSolutions, RootsTypedAsRootsComeBackAsRoots) {
  // With the root display on, the roots become powers at the start and an
  // answer that still holds a root is shown with root signs again.
  int roots = 0;
  for (const std::string& problem : read_complete_problems()) {
    if (problem.find("^(1/2)") == std::string::npos) continue;
    SCOPED_TRACE(problem);
    ++roots;
    const Solved s = test::solve_differentiate(problem, 'x', true);
    ASSERT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    ASSERT_GE(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[1].kind, 183) << s.dump();
    if (s.result.find("^(1/2)") != std::string::npos) {
      EXPECT_TRUE(s.steps.back().root_display) << s.dump();
    }
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
  }
  EXPECT_GE(roots, 10);
}

TEST(CompleteSolutions, FindWorksOutEveryOperator) {
  const Solved s = test::solve_find("Dx(x^2)+Dx(SIN(x))");
  ASSERT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
  EXPECT_EQ(s.result.find('D'), std::string::npos) << s.dump();
  EXPECT_TRUE(test::SameValue("2*x+COS(x)", s.result)) << s.dump();
  EXPECT_FALSE(has_step_beginning(s, "Unable to find")) << s.dump();
}

TEST(CompleteSolutions, FindWithoutAnOperatorStillSimplifiesAndTidies) {
  struct Row {
    const char* problem;
    const char* value;  // the same value in another form
  } rows[] = {
      {"2*x^(-1)+3*x^(-1)", "5/x"},
      {"x*x^2", "x^3"},
  };
  for (const auto& r : rows) {
    const Solved s = test::solve_find(r.problem);
    ASSERT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_GT(s.steps.size(), 1u) << s.dump();
    EXPECT_TRUE(test::SameValue(r.value, s.result)) << s.dump();
    EXPECT_EQ(untidy_part(s.result), "") << s.dump();
  }
}

}  // namespace
}  // namespace tangra
