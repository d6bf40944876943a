// Every rewrite of the factor, quotient, power, exact-value, logarithm and
// modulus rules keeps the value of the expression: wherever the expression
// had a value before the rewrite, it has the same value after it (negative
// points included, where powers of negative bases go wrong).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "simplify/combine_factors.h"
#include "simplify/exact_values.h"
#include "simplify/logs.h"
#include "simplify/quotients.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::oracle_letters;
using test::oracle_value;
using test::run_rule;

constexpr double kSamplePoints[] = {0.37, 0.83, 1.27, 2.6, 3.3, -0.45, -0.83, -1.3, -2.6, -3.3};

// "" when after has the value of before at every sample point where before
// has one; with domain_may_shrink, points where after has no value are
// passed over (LN(x^2) becomes 2*LN(x), which has no value for x < 0).
std::string value_kept(const std::string& before, const std::string& after,
                       bool domain_may_shrink) {
  std::map<char, double> vars = oracle_letters('x');
  for (double x : kSamplePoints) {
    vars['x'] = x;
    double v0 = 0, v1 = 0;
    if (!oracle_value(before, vars, v0) || std::fabs(v0) > 1e8) continue;
    if (!oracle_value(after, vars, v1)) {
      if (domain_may_shrink) continue;
      return "at x=" + std::to_string(x) + " '" + after + "' has no value";
    }
    if (std::fabs(v0 - v1) > 1e-7 * (1 + std::fabs(v0)))
      return "at x=" + std::to_string(x) + " '" + before + "' is " + std::to_string(v0) +
             " but '" + after + "' is " + std::to_string(v1);
  }
  return "";
}

struct Sweep {
  const char* name;
  test::PassFn rule;
  std::vector<std::string> inputs;
  bool domain_may_shrink = false;
};

bool every_power(Context& cx, std::string& whole, int depth, std::string& expr) {
  return power_of_quotient(cx, whole, depth, expr, "!");
}

TEST(RewritesKeepTheValue, AtPositiveAndNegativePoints) {
  const Sweep sweeps[] = {
      {"combine_factors",
       combine_factors,
       {"x^(1/3)*x^(2/3)", "x^(2/3)/x^(1/3)", "x^(1/3)*x^(1/3)", "x^2/x^(1/2)", "(-x)^2*(-x)",
        "x^(-1)*x^2", "2^x*2^x", "e^x/e^(2*x)", "x/x^(1/2)", "SIN(x)^2/SIN(x)", "x^2*y/x^3",
        "a*x/(x*b)", "x^3/x^5", "x^(1/2)/x^(3/2)", "(x+1)^3/(x+1)^(1/3)", "x^a*x^b/x^c",
        "2*x*3*x", "x/y/x", "x^2/x/x"}},
      {"combine_pass",
       combine_pass,
       {"x*x*x/x^4", "SIN(x*x)*COS(x/x^2)", "(x^2*x+1)/(x*x)", "x^(1/3)*x^(1/3)*x^(1/3)"}},
      {"power_of_power",
       power_of_power,
       {"(x^(1/3))^3", "(x^3)^(2/3)", "(x^(2/3))^(3/2)", "(x^4)^(1/2)", "((x+1)^2)^(1/2)",
        "(x^(-2))^(1/2)", "(x^2)^(-1)", "(x^.5)^2", "(x^2)^.5", "(x^(1/2))^2", "(x^3)^(1/3)",
        "(-x^3)^3", "(-x^2)^2", "(x^2)^(1/3)", "(x^(1/3))^(1/3)", "(x^(2/3))^3", "(e^x)^(1/2)",
        "(2^x)^x", "(x^a)^b"}},
      {"restructure_quotients",
       restructure_quotients,
       {"a/b/c", "x/(x+1)/x", "(x/2)/(3/x)", "(-x/2)/x", "x/(-x/2)", "(x/y)^2/x", "x/(1/x)^2",
        "x/(x/(x+1))", "1/(2/x)/x", "(x/(x+1))^3/(x-1)", "(x/y)/(x/(y+1))"}},
      {"cancel_quotient_factors",
       cancel_quotient_factors,
       {"x^5/(2*x^2)", "x^2/(3*x^5)", "x/(2*x)", "x^a/(2*x^b)", "x^(1/2)/(2*x)", "x/(x*(x+1))",
        "(x+1)^2/(3*(x+1)^5)", "x*y/(2*x*y)", "x/(-2*x)", "x^2/(x/2)", "x^(1/3)/(x^(2/3)*2)"}},
      // (x/(x+1))^(1/2) becomes x^(1/2)/(x+1)^(1/2), which has no value for
      // x < -1 where the first has one; where both have values they agree.
      {"power_of_quotient",
       every_power,
       {"(a/b)^2", "(-x/2)^3", "(-x/2)^2", "(x/(x+1))^(1/2)", "(2/x)^(-1)", "(x*y/2/a)^3",
        "((x+1)/x)^(1/3)"},
       true},
      {"powers_of_one",
       powers_of_one,
       {"1^x", "(-1)^3*x", "(-1)^(2/3)", "(-1)^(3/5)", "(-1)^(4/5)", "(-1)^(-3)", "2^3*x",
        "(-2)^3+x", "8^(1/3)", "(-8)^(1/3)", "9^(1/2)", "27^(2/3)", "2^(-2)", "4^(-1/2)",
        "x*(-1)^(2/6)", "(-1)^(1/3)"}},
      {"exact_function_values",
       exact_function_values,
       {"SIN(~)", "COS(~)", "TAN(~/4)", "SIN(~/4)", "ARCSIN(1)", "ARCTAN(-1)", "LN(e)",
        "COS(.1)", "SIN(.785)", "COSH(.1)", "LN(1)*x", "ARCCOS(0)", "ARCCOT(1)", "SEC(~)",
        "TAN(3*~/4)", "ARCSIN(-1/2)", "COS(2*~)", "SIN(3*~/2)", "LOG(1000)", "TANH(0)"}},
      {"log_rules",
       log_rules,
       {"LN(x^2)", "LN(x^3)", "LN(2*x)", "LN(x/2)", "LN(x^2*y/a)", "LOG(x^(1/2))", "LN(e^x)",
        "LN((x+1)^2/x)"},
       true},
      {"drop_modulus",
       drop_modulus,
       {"ABS(-3)", "ABS(x^2)", "ABS(e^x)", "ABS(x^4)", "ABS(SIN(5))", "ABS(LN(.5))", "ABS(-e)",
        "ABS(2^x)", "ABS(x^2.33)", "ABS(x^2.5)", "ABS(x^.5)", "ABS((-2)^x)", "ABS(-1/2)",
        "ABS(COS(4))", "ABS(2-5)", "ABS(x^(2/3))"}},
  };
  for (const Sweep& sweep : sweeps) {
    for (const std::string& input : sweep.inputs) {
      SCOPED_TRACE(std::string(sweep.name) + ": " + input);
      const auto r = run_rule(sweep.rule, input, "xy");
      if (!r.changed) continue;
      EXPECT_EQ(value_kept(input, r.part, sweep.domain_may_shrink), "") << r.dump();
    }
  }
}

// Problems whose solutions go through these rules, solved end to end: the
// derivative is checked against the problem by the oracle.
TEST(RewritesKeepTheValue, SolvedProblemsHaveTheRightDerivative) {
  const char* const problems[] = {
      "x^2*x^3",        "x^3/x",           "x/x^3",          "x^a/x^b",
      "(x^2)^3",        "(-x^2)^3",        "(x^2)^(1/2)",    "(x^3)^(1/3)",
      "x^5/(2*x^2)",    "x^2/(3*x^5)",     "x/(2*x)*SIN(x)", "x^a/(2*x^b)",
      "(x/(x+1))^2",    "(-x/2)^3",        "x/2/(x+1)",      "(x/2)/(x+1)",
      "x/(x/(x+1))",    "(-1)^3*x^2",      "2^3*x",          "8^(1/3)*x",
      "SIN(~/4)*x",     "ARCSIN(1)*x^2",   "LN(e)*x",        "COS(.1)*x",
      "LN(x^2)",        "LOG(x^3)",        "LN(a*x/(x+1))",  "LN(x*SIN(x))",
      "LN((x+1)^2/x)",  "x*x*x",           "SIN(x)^2*SIN(x)", "e^x*e^(2*x)",
      "x^(1/2)*x^(1/2)", "x^(1/3)*x^(2/3)", "(x^2+1)^3/(x^2+1)", "x^2/x^(1/2)",
  };
  for (const char* problem : problems) {
    SCOPED_TRACE(problem);
    const test::Solved s = test::solve_differentiate(problem, 'x');
    EXPECT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
  }
}

}  // namespace
}  // namespace tangra
