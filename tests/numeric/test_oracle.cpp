// The test oracle itself: values, precedence, domains, and the derivative
// check accepting right derivatives and rejecting wrong ones.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/oracle.h"

namespace tangra::test {
namespace {

TEST(Oracle, Values) {
  struct Row {
    const char* expr;
    double x;
    double expected;
  };
  const double pi = std::numbers::pi;
  // Negation binds looser than a power, so -2^2 is -(2^2) = -4. Powers group to the right, 2^3^2 =
  // 2^9 = 512, while / and - group to the left. A fraction with an odd denominator takes the real
  // root: x^(2/3) at -8 is (-2)^2 = 4. ARCCOT(-2) is atan(-0.5), a negative angle, so that branch
  // must be kept.
  const Row rows[] = {
      {"-2^2", 0, -4},
      {"2^-1", 0, 0.5},
      {"(-2)^2", 0, 4},
      {"2^3^2", 0, 512},
      {"8/4/2", 0, 1},
      {"1-2-3", 0, -4},
      {"-x^2+3*x", 2, 2},
      {"~", 0, pi},
      {"e^2", 0, std::exp(2.0)},
      {"(-8)^(1/3)", 0, -2},
      {"x^(2/3)", -8, 4},
      {".5*a", 0, 0.65},
      {"SIN(~/6)", 0, 0.5},
      {"SEC(x)", 0.4, 1 / std::cos(0.4)},
      {"COSEC(x)", 0.4, 1 / std::sin(0.4)},
      {"COT(x)", 0.4, 1 / std::tan(0.4)},
      {"SECH(x)", 0.4, 1 / std::cosh(0.4)},
      {"COSECH(x)", 0.4, 1 / std::sinh(0.4)},
      {"COTH(x)", 0.4, 1 / std::tanh(0.4)},
      {"ARCSEC(x)", 2, std::acos(0.5)},
      {"ARCCOSEC(x)", 2, std::asin(0.5)},
      {"ARCCOT(x)", -2, std::atan(-0.5)},
      {"ARCSINH(x)", 0.4, std::asinh(0.4)},
      {"ARCCOSH(x)", 1.5, std::acosh(1.5)},
      {"ARCTANH(x)", 0.4, std::atanh(0.4)},
      {"ARCSECH(x)", 0.5, std::acosh(2.0)},
      {"ARCCOSECH(x)", 0.5, std::asinh(2.0)},
      {"ARCCOTH(x)", 2, std::atanh(0.5)},
      {"LOG(1000)", 0, 3},
      {"LN(e)", 0, 1},
      {"ABS(-x)", 3, 3},
      {"=@x^2", 3, 9},  // a stored step expression
  };
  for (const Row& r : rows) {
    double v = 0;
    // Every row is evaluated with a = 1.3, which is why .5*a gives 0.65. An expression that is
    // refused ends the test here, as v would then hold no result to compare.
    ASSERT_TRUE(oracle_value(r.expr, {{'a', 1.3}, {'x', r.x}}, v)) << r.expr;
    EXPECT_NEAR(v, r.expected, 1e-12) << r.expr;
  }
}

// A refusal comes back as false, whether the cause is a pole, a domain, bad syntax, an unknown
// function or a letter without a value (y, as x alone is given). The operators Dx and Ix are
// refused here too, and 2x needs its * written out.
TEST(Oracle, CannotEvaluate) {
  const char* rows[] = {"",          "1/0",      "LN(0)",     "LN(-1)",  "ARCSIN(2)",
                        "(-2)^.5",   "0^(-1)",   "ARCCOSH(.5)", "ARCTANH(1)", "Dx(x^2)",
                        "Ix[,](x)",  "2*",       "(1+2",      "1+2)",    "FOO(1)",
                        "y",         "2x"};
  for (const char* r : rows) {
    double v = 0;
    EXPECT_FALSE(oracle_value(r, {{'x', 1}}, v)) << r << " gave " << v;
  }
}

// The row names the variable to differentiate by, so in a*y^3+b the letters a and b act as
// constants. ARCSEC needs ABS(x) because its slope is positive on both branches; a plain x would
// give the wrong sign for negative points.
TEST(Oracle, AcceptsRightDerivatives) {
  struct Row {
    const char* problem;
    const char* derivative;
    char var;
  };
  const Row rows[] = {
      {"x^2", "2*x", 'x'},
      {"-x^2", "-2*x", 'x'},
      {"SIN(x)^2", "2*SIN(x)*COS(x)", 'x'},
      {"LN(x)", "1/x", 'x'},  // negative points skipped
      {"x^(1/3)", "1/(3*x^(2/3))", 'x'},
      {"ARCCOT(x)", "-1/(1+x^2)", 'x'},
      {"ARCSEC(x)", "1/(ABS(x)*(x^2-1)^(1/2))", 'x'},
      {"ARCCOTH(x)", "1/(1-x^2)", 'x'},
      {"ARCSECH(x)", "-1/(x*(1-x^2)^(1/2))", 'x'},
      {"a*y^3+b", "3*a*y^2", 'y'},
      {"e^(c*x)", "c*e^(c*x)", 'x'},
      {"TAN(x)", "SEC(x)^2", 'x'},
      {"~*x", "~", 'x'},
  };
  for (const Row& r : rows)
    EXPECT_TRUE(DerivativeMatches(r.problem, r.derivative, r.var)) << r.problem;
}

// These rows fix how fine the check must be: an error of .001 in 2*x+.001 has to be noticed, and
// so has 3.14 for pi, which is off by about 0.0016. Loosening the tolerance can let them through.
TEST(Oracle, RejectsWrongDerivatives) {
  struct Row {
    const char* problem;
    const char* derivative;
  };
  const Row rows[] = {
      {"x^2", "2*x+.001"},
      {"-x^2", "2*x"},
      {"COT(x)", "COSEC(x)^2"},
      {"ARCCOT(x)", "1/(1+x^2)"},
      {"~*x", "3.14"},         // pi to two places is not pi
      {"ARCSIN(x)", "1/(1-x^2)^(1/2)+x"},
      {"LN(x)", "LN(x)"},
      {"x", "Dx(x)"},          // cannot evaluate: too few points
      {"ARCCOSH(x+20)", "1"},  // wrong where it evaluates
  };
  for (const Row& r : rows)
    EXPECT_FALSE(DerivativeMatches(r.problem, r.derivative)) << r.problem;
}

TEST(Oracle, SameValue) {
  EXPECT_TRUE(SameValue("x*2+SIN(x)", "SIN(x)+2*x"));
  // The two sides agree at x = 1 only, so a comparison resting on that point alone would miss the
  // difference.
  EXPECT_FALSE(SameValue("x-1", "1-x"));
}

// Steps of a solution: derivative operators are worked out numerically and
// a substitution letter stands for its text from its step on.
TEST(Oracle, EveryStepOfASolution) {
  auto steps = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<Step> out;
    for (const auto& [description, expression] : rows) {
      Step s;
      s.description = description;
      s.expression = expression;
      out.push_back(s);
    }
    return out;
  };
  const std::vector<Step> right =
      steps({{"start", "Dx(SIN(x^2))"},
             {"Let's try the substitution u|=|x^2.", "=@Dx(SIN(u))"},
             {"chain", "=@Du(SIN(u))*Dx(x^2)"},
             {"table", "=@COS(u)*Dx(x^2)"},
             {"back", "=@COS(x^2)*Dx(x^2)"},
             {"power", "=@COS(x^2)*2*x"}});
  // The first argument is the problem before differentiation, while each step has the value of its
  // derivative, here 2*x*COS(x^2).
  EXPECT_TRUE(EveryStepKeepsTheValue("SIN(x^2)", right));
  EXPECT_TRUE(EveryStepKeepsTheValue("x^x", steps({{"start", "Dx(x^x)"},
                                                    {"write", "=@Dx(e^(x*LN(x)))"},
                                                    {"back", "=@x^x*Dx(x*LN(x))"}})));
  // A wrong step is named.
  std::vector<Step> wrong = right;
  wrong[3].expression = "=@SIN(u)*Dx(x^2)";
  const std::string miss = check_every_step("SIN(x^2)", wrong);
  // rfind from position 0 matches at the start of the message only. Steps count from 0, so
  // wrong[3] is "step 3", and the space after the number keeps "step 30" from passing.
  EXPECT_EQ(miss.rfind("step 3 ", 0), 0u) << miss;
  // Without the substitution step u is a letter of its own and Dx(SIN(u)) is 0.
  std::vector<Step> lost = right;
  lost[1].description = "lost";
  EXPECT_FALSE(EveryStepKeepsTheValue("SIN(x^2)", lost));
}

}  // namespace
}  // namespace tangra::test
