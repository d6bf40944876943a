// Powers of 1 and -1, whole powers of numbers, exact function values and
// the exact-value table.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "simplify/exact_values.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::check_rows;
using test::run_rule;
using test::SameValue;

TEST(PowersOfOne, SettlesPowersOfOneMinusOneAndNumbers) {
  check_rows(powers_of_one, {
      {"1^x", "1", 146, "1 raised to any power is just 1, so 1^x is 1."},
      {"1^(x+1)", "1", 146, "1 raised to any power is just 1, so 1^(x+1) is 1."},
      {"(-1)^3", "-1", 165, "-1 raised to any ODD power is just -1, so (-1)^3 is -1."},
      {"(-1)^4", "1", 165, "-1 raised to any EVEN power is 1, so (-1)^4 is 1."},
      {"(-1)^(-3)", "-1", 165, "-1 raised to any ODD power is just -1, so (-1)^(-3) is -1."},
      {"x*(-1)^3", "-x", 165, nullptr},
      {"(-1)^n", "(-1)^n", 0, nullptr, "xn"},
      {"(-1)^(1/2)", "(-1)^(1/2)"},
      {"(-1)^.5", "(-1)^.5"},
      // 2/6 is not in lowest terms: (-1)^(2/6) is the cube root of -1.
      {"(-1)^(2/6)", "(-1)^(2/6)"},
      {"2^3", "8", 145, "2^3 is 8."},
      {"x+2^3", "x+8", 145, "2^3 is 8."},
      {"8^0*(-1)^0*x", "x", 145, "8^0 is 1."},
      {"(-2)^3", "-8", 145, "(-2)^3 is -8."},
      {"8^(1/3)", "2", 145, "8^(1/3) is 2."},
      {"4^(1/2)", "2", 145, "4^(1/2) is 2."},
      {"2^(1/2)", "2^(1/2)"},
      {"2^(-1)", "2^(-1)"},
      {"2^3.00001", "2^3.00001"},
      {"(-8)^(1/3)", "(-8)^(1/3)"},
      {"2^x", "2^x"},
      {"x^2", "x^2"},
      // 0^0 stays for the zero rules and their warning.
      {"0^0", "0^0"},
      {"x^", "x^"},
      // A bracket that is no number is no base to settle.
      {"(x+1)^2", "(x+1)^2"},
      {"SIN(x)^2*(2*x)^3", "SIN(x)^2*(2*x)^3"},
      {"(x+(-1))^3", "(x+(-1))^3"},
      {"(-3)^2", "9", 145, "(-3)^2 is 9."},
  });
}

TEST(PowersOfOne, FractionalPowersOfMinusOneAreSettledInTwoScans) {
  const auto even = run_rule(powers_of_one, "(-1)^(2/3)");
  EXPECT_EQ(even.part, "1") << even.dump();
  ASSERT_EQ(even.kinds(), (std::vector<int>{1, 146})) << even.dump();
  EXPECT_EQ(even.steps[0].description,
            "Think of (-1)^(2/3) as (((-1)^(2))^(1/(3))). Since 2 is an even number, then "
            "(-1)^(2)|=|1, so (-1)^(2/3) is 1^(1/(3)).");
  EXPECT_EQ(even.steps[0].expression, "=@1^(1/3)");
  EXPECT_EQ(even.steps[1].description, "1 raised to any power is just 1, so 1^(1/3) is 1.");
  EXPECT_TRUE(SameValue("(-1)^(2/3)", even.part));

  const auto odd = run_rule(powers_of_one, "(-1)^(3/5)");
  EXPECT_EQ(odd.part, "-1") << odd.dump();
  ASSERT_EQ(odd.kinds(), (std::vector<int>{167, 166})) << odd.dump();
  EXPECT_EQ(odd.steps[0].description,
            "Think of (-1)^(3/5) as (((-1)^(3))^(1/(5))). Since 3 is an odd number, then "
            "(-1)^(3)|=|-1, so (-1)^(3/5) is (-1)^(1/(5)).");
  EXPECT_EQ(odd.steps[1].description, "-1 to an ODD fractional power is -1, so (-1)^(1/5) is -1.");
  EXPECT_TRUE(SameValue("(-1)^(3/5)", odd.part));
}

TEST(ExactFunctionValues, WholeValuesAndTableValues) {
  check_rows(exact_function_values, {
      {"SIN(~)", "0", 151, "SIN(~) is 0."},
      {"COS(~)", "-1", 152, "COS(~) is -1."},
      {"TAN(~/4)", "1", 153, "TAN(~/4) is 1."},
      {"SIN(~/4)", "1/2^(1/2)", 151, "SIN(~/4) is 1/(2^(1/2))."},
      {"SIN(~/2)", "1", 151, "SIN(~/2) is 1."},
      {"ARCSIN(1)", "~/2", 168, "ARCSIN(1) is ~/2."},
      {"ARCTAN(-1)", "-~/4", 170, "ARCTAN(-1) is -~/4."},
      {"ARCCOS(-1)", "~", 169, "ARCCOS(-1) is ~."},
      {"ARCSEC(2)", "~/3", 171, "ARCSEC(2) is ~/3."},
      {"LN(1)", "0", 157, "LN(1) is 0."},
      {"LN(e)", "1", 157, "LN(e) is 1."},
      {"LOG(100)", "2", 158, "LOG(100) is 2."},
      {"COSH(0)", "1", 155, "COSH(0) is 1."},
      {"ABS(-3)", "3", 150, "ABS(-3) is 3."},
      {"x+COS(0)", "x+1", 152, "COS(0) is 1."},
      {"COSEC(~/2)", "1", 160, "COSEC(~/2) is 1."},
      {"COT(~/4)", "1", 161, "COT(~/4) is 1."},
      {"ARCCOT(1)", "~/4", 173, "ARCCOT(1) is ~/4."},
      {"ARCCOSEC(1)", "~/2", 172, "ARCCOSEC(1) is ~/2."},
      // 0.5 is neither whole nor in the table.
      {"SIN(~/6)", "SIN(~/6)"},
      {"COS(~/3)", "COS(~/3)"},
      // COSEC(~/3) is not read as SEC(~/3).
      {"COSEC(~/3)", "COSEC(~/3)"},
      // Close to a whole number is not whole: COS(.1) is .995.
      {"COS(.1)", "COS(.1)"},
      // Within 0.0001 of -1 is not -1: SIN(e+2) is -.99998.
      {"SIN(e+2)", "SIN(e+2)"},
      // Exact values are recognised at full precision, not with 3.14159.
      {"SIN(4*~)", "0", 151, "SIN(4*~) is 0."},
      {"COS(3*~)", "-1", 152, "COS(3*~) is -1."},
      // More than one number factor waits for the arithmetic: 3*~/4 has two.
      {"TAN(3*~/4)", "TAN(3*~/4)"},
      {"LN(x)", "LN(x)"},
      {"SIN(a)", "SIN(a)"},
      {"SIN(COS(0))", "SIN(1)", 152, "COS(0) is 1."},
      // A constant argument inside an argument that is not constant.
      {"SIN(x+COS(0))", "SIN(x+1)", 152, "COS(0) is 1."},
      {"LN(x*(COSH(0)))", "LN(x)", 155, "COSH(0) is 1."},
      {"SIN((x))*COS((1-1)*b)", "SIN((x))*COS((1-1)*b)"},
      {"SIN(2*~/4)", "SIN(2*~/4)"},
      {"LN(0)", "LN(0)"},
      {"x^2", "x^2"},
  });
}

TEST(ExactFunctionValues, LongerNamesAreNotReadAsShorterOnes) {
  // ARCSIN(1) is never SIN(1) (which has no exact value anyway): one step,
  // of the ARCSIN kind.
  const auto r = run_rule(exact_function_values, "ARCSIN(1)+ARCTAN(1)");
  EXPECT_EQ(r.part, "~/2+~/4") << r.dump();
  EXPECT_EQ(r.kinds(), (std::vector<int>{168, 170}));
  const auto sech = run_rule(exact_function_values, "SECH(0)");
  EXPECT_EQ(sech.part, "1") << sech.dump();
  EXPECT_EQ(sech.kinds(), std::vector<int>{164});
}

// An application without an exact value is remembered only when its value
// depends on its text alone: a letter that is no variable is read from the
// evaluator's table, whose values change.
TEST(ExactFunctionValues, NoValueIsRememberedOnlyForTextAlone) {
  test::TestContext t("x");
  std::string whole = "SIN(2)", expr = whole;
  EXPECT_FALSE(exact_function_values(t.cx, whole, 1, expr));
  EXPECT_FALSE(exact_function_values(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "SIN(2)");

  const std::size_t f = 'f' - 'a';
  t.cx.eval_slots[f] = 2;
  whole = expr = "SIN(f)";
  EXPECT_FALSE(exact_function_values(t.cx, whole, 1, expr));
  t.cx.eval_slots[f] = 0;
  EXPECT_TRUE(exact_function_values(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "0");
}

TEST(ExactValueText, TableLookup) {
  const double pi = std::numbers::pi;
  struct Row {
    double value;
    bool found;
    const char* text;
  };
  const Row rows[] = {
      {pi, true, "~"},
      {2 * pi, true, "2*~"},
      {3 * pi / 2, true, "3*~/2"},
      {pi / 2, true, "~/2"},
      {-pi / 4, true, "-~/4"},
      {5 * pi / 6, true, "5*~/6"},
      {std::sqrt(2.0), true, "2^(1/2)"},
      {-std::sqrt(3.0), true, "-3^(1/2)"},
      {1 / std::sqrt(2.0), true, "1/(2^(1/2))"},
      {3.1416 + 0.0049, true, "~"},
      {3.1416 + 0.0051, false, ""},
      {0.5, false, ""},
      {1.0, false, ""},
      {0.0, false, ""},
  };
  for (const Row& row : rows) {
    std::string text;
    EXPECT_EQ(exact_value_text(row.value, text), row.found) << row.value;
    if (row.found) {
      EXPECT_EQ(text, row.text) << row.value;
    }
  }
}

}  // namespace
}  // namespace tangra
