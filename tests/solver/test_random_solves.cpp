// Random one-variable problems, solved end to end: the solve never crashes
// or hangs, and every derivative it finds matches the numeric oracle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/notation.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

// A small generator of textbook-like expressions in x.
class ProblemMaker {
 public:
  explicit ProblemMaker(unsigned seed) : state_(seed) {}

  std::string make(int depth) {
    switch (depth == 0 ? 0 : pick(7)) {
      case 0: return leaf();
      case 1: return bracketed(make(depth - 1)) + "+" + bracketed(make(depth - 1));
      case 2: return bracketed(make(depth - 1)) + "-" + bracketed(make(depth - 1));
      case 3: return bracketed(make(depth - 1)) + "*" + bracketed(make(depth - 1));
      case 4: return bracketed(make(depth - 1)) + "/(" + make(depth - 1) + ")";
      case 5: {
        static const char* powers[] = {"2", "3", "(1/2)", "(-1)", "(1/3)", "(-2)"};
        return "(" + make(depth - 1) + ")^" + powers[pick(6)];
      }
      default: {
        // Functions without poles on the real line, so that the numeric
        // check is not thrown by steep slopes.
        static const char* names[] = {"SIN", "COS", "LN", "SINH", "ARCTAN", "TANH", "ARCSINH",
                                      "LOG"};
        if (pick(6) == 0) return "e^(" + leaf() + ")";
        return std::string(names[pick(8)]) + "(" + make(depth - 1) + ")";
      }
    }
  }

 private:
  unsigned pick(unsigned n) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % n;
  }
  std::string leaf() {
    static const char* leaves[] = {"x", "x", "x", "2", "3", "a", "5*x", "x^2"};
    return leaves[pick(8)];
  }
  static std::string bracketed(const std::string& s) { return "(" + s + ")"; }
  unsigned state_;
};

TEST(RandomSolves, EveryDerivativeFoundMatchesTheOracle) {
  const char* count_env = std::getenv("COUNT");
  const int count = count_env ? std::atoi(count_env) : 300;
  const char* seed_env = std::getenv("SEED");
  ProblemMaker maker(seed_env ? static_cast<unsigned>(std::atoi(seed_env)) : 7u);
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
