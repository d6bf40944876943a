// Random one-variable problems, solved end to end: the solve never crashes
// or hangs, and every derivative it finds matches the numeric oracle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/notation.h"
#include "support/oracle.h"
#include "support/problem_maker.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

TEST(RandomSolves, EveryDerivativeFoundMatchesTheOracle) {
  const char* count_env = std::getenv("COUNT");
  const int count = count_env ? std::atoi(count_env) : 300;
  const char* seed_env = std::getenv("SEED");
  test::ProblemMaker maker(seed_env ? static_cast<unsigned>(std::atoi(seed_env)) : 7u);
  int solved = 0;
  for (int i = 0; i < count; ++i) {
    const std::string problem = maker.make(2);
    if (!validate_expression(problem).empty()) continue;
    const test::Solved s = test::solve_differentiate(problem, 'x');
    if (s.outcome.status != SolveStatus::Solved) continue;
    if (s.result.find('D') != std::string::npos) continue;
    const std::string mismatch = test::check_derivative(problem, s.result, 'x', 1e-4);
    // A problem that has no value at the sample points (x/(x-x)) cannot be checked.
    if (mismatch.rfind("only ", 0) == 0) continue;
    ++solved;
    EXPECT_EQ(mismatch, "") << problem << "\n" << s.dump();
  }
  EXPECT_GT(solved, count / 3);
}

}  // namespace
}  // namespace tangra
