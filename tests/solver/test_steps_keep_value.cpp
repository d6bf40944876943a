// Every step of every solution has the value of the derivative asked for:
// the numeric oracle on every step (derivative operators worked out
// numerically, substitution letters standing for their texts) over every
// problem file and a random hunt. COUNT sets the size of the hunt (default
// 300; the closing check of a new rule runs it with COUNT=20000), SEED its
// start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/notation.h"
#include "support/oracle.h"
#include "support/problem_file.h"
#include "support/problem_maker.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

// A problem whose solution went wrong somewhere, with the step that did.
std::string first_changed_value(const std::string& problem) {
  if (!validate_expression(problem).empty()) return "";
  const test::Solved s = test::solve_differentiate(problem, 'x');
  // A solve that ends with an internal error has kept every value, but it
  // is a fault all the same.
  if (s.outcome.status == SolveStatus::Abandoned) return "abandoned\n" + s.dump();
  const std::string miss = test::check_every_step(problem, s.steps);
  return miss.empty() ? "" : miss + "\n" + s.dump();
}

TEST(StepsKeepValue, EveryStepOfEveryProblemFile) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TANGRA_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    // Typed lines go through the typed reader first; they are solved by
    // their own tests.
    if (entry.path().extension() != ".txt" || name.find("typed") != std::string::npos) continue;
    ++files;
    for (const std::string& problem : test::test_problems(name)) {
      SCOPED_TRACE(name + ": " + problem);
      EXPECT_EQ(first_changed_value(problem), "");
    }
  }
  EXPECT_GE(files, 3);
}

TEST(StepsKeepValue, EveryStepOfARandomHunt) {
  const char* count_env = std::getenv("COUNT");
  const int count = count_env ? std::atoi(count_env) : 300;
  const char* seed_env = std::getenv("SEED");
  test::ProblemMaker maker(seed_env ? static_cast<unsigned>(std::atoi(seed_env)) : 7u);
  for (int i = 0; i < count; ++i) {
    const std::string problem = maker.make(2);
    SCOPED_TRACE(problem);
    EXPECT_EQ(first_changed_value(problem), "");
  }
}

}  // namespace
}  // namespace tangra
