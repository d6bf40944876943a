// Combining like factors by adding and subtracting powers, the power of a
// power, and the combining pass over brackets.
#include <gtest/gtest.h>

#include "core/internal_error.h"
#include "core/limits.h"
#include "simplify/combine_factors.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::check_rows;
using test::run_rule;
using test::SameValue;

TEST(CombineFactors, AddingAndSubtractingPowers) {
  check_rows(combine_factors, {
      {"x^2*x^3", "x^(2+3)", 306,
       "The factor of x occurs twice, as x^2 and as x^3. We can combine them into a single factor, "
       "by adding their powers together, i.e. 2 and 3.  So we get x^(2+3)."},
      {"x*x", "x^(1+1)", 306,
       "The factor of x occurs twice, as x^1 and as x^1. We can combine them into a single factor, "
       "by adding their powers together, i.e. 1 and 1.  So we get x^(1+1)."},
      {"y+2*x*x", "y+2*x^(1+1)", 306,
       "In 2*x*x the factor of x occurs twice, as x^1 and as x^1. We can combine them into a single "
       "factor, by adding their powers together, i.e. 1 and 1.  So we get x^(1+1).", "xy"},
      {"a/x/x", "a/x^(1+1)", 306, nullptr},
      {"x*y*x", "x^(1+1)*y", 306, nullptr, "xy"},
      {"x^3/x", "x^(3-1)", 307,
       "We can take both the x 's into the numerator, by subtracting their powers, i.e. 3 minus 1."},
      {"x/x^3", "1/x^(3-1)", 308,
       "We can combine the x 's. This will leave x^(3-1) as the denominator."},
      {"x^2/x^3", "1/x^(3-2)", 308, nullptr},
      {"x^2/x^2", "1", 310, "x^2/x^2 is 1."},
      {"x/x", "1", 309, "x/x is 1."},
      {"x*y/x", "y", 309, "In x*y/x the x/x is 1.", "xy"},
      {"2/x*x", "2", 309, "In 2/x*x the x/x is 1."},
      // The 1 left in front of a power of minus one is tidied away without
      // reading 1*(-1)^0 as -1^0.
      {"-2*(-1)^0/2", "-(-1)^0", 309, "In 2*(-1)^0/2 the 2/2 is 1."},
      // Symbolic powers always go into the numerator.
      {"x^a/x^b", "x^(a-b)", 307,
       "We can take both the x 's into the numerator, by subtracting their powers, i.e. a minus b."},
      {"x^2/x^a", "x^(2-a)", 307, nullptr},
      // A sum as a base or as a power keeps its brackets.
      {"(x+1)^2/(x+1)", "(x+1)^(2-1)", 307,
       "We can take both the (x+1) 's into the numerator, by subtracting their powers, i.e. 2 minus 1."},
      {"x^3/x^(a+b)", "x^(3-(a+b))", 307, nullptr},
      {"x^(1/2)*x^(1/2)", "x^(1/2+1/2)", 306, nullptr},
      // Only the first term with like factors is merged.
      {"x*x+y*y", "x^(1+1)+y*y", 306, nullptr, "xy"},
      {"0^2/0^2", "0^2/0^2"},
      {"0/0", "0/0"},
      {"x*y", "x*y", 0, nullptr, "xy"},
      {"x", "x"},
      {"", ""},
  });
}

TEST(CombineFactors, OneMergePerCall) {
  const auto r = run_rule(combine_factors, "x*x*x");
  EXPECT_EQ(r.part, "x^(1+1)*x") << r.dump();
  EXPECT_EQ(r.kinds(), std::vector<int>{306});
}

TEST(CombineFactors, ExhaustedBudgetChangesNothing) {
  test::TestContext t;
  t.cx.stack_used = kStackBudget - 100;
  std::string whole = "x*x", expr = "x*x";
  EXPECT_FALSE(combine_factors(t.cx, whole, 1, expr));
  EXPECT_FALSE(combine_pass(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "x*x");
  EXPECT_EQ(t.cx.record.size(), 0);
}

// x*x becomes x^(1+1), four characters longer; the change check splices it
// in brackets (two more) and the sign tidying works on the text between two
// sentinels (two more again). 151 characters fit; 152 end the solve with
// "Problem grows too long" instead of being cut.
TEST(CombineFactors, ResultOfExactlyTheCapacity) {
  std::string padding;
  for (int i = 0; i < 73; ++i) padding += "+y";
  const std::string fits = "x*x+2" + padding;
  const std::string too_long = "x*x+22" + padding;
  ASSERT_EQ(fits.size(), 151u);
  ASSERT_EQ(too_long.size(), 152u);

  const auto r = run_rule(combine_factors, fits, "xy");
  EXPECT_EQ(r.part.size(), 155u) << r.dump();
  EXPECT_EQ(r.part, "x^(1+1)+2" + padding);

  test::TestContext t("xy");
  std::string whole = too_long, expr = too_long;
  try {
    combine_factors(t.cx, whole, 1, expr);
    ADD_FAILURE() << "no internal error";
  } catch (const InternalError& e) {
    EXPECT_NE(e.message().find("Problem grows too long"), std::string::npos) << e.message();
  }
  EXPECT_EQ(whole, too_long);
  EXPECT_EQ(expr, too_long);
}

TEST(CombinePass, BracketsFirstThenFactorsUntilNoChange) {
  const auto r = run_rule(combine_pass, "x*x*x");
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.part, "x^(1+1+1)") << r.dump();
  EXPECT_EQ(r.kinds(), (std::vector<int>{306, 306}));
  EXPECT_EQ(r.steps[1].description,
            "The factor of x occurs twice, as x^(1+1) and as x^1. We can combine them into a single "
            "factor, by adding their powers together, i.e. (1+1) and 1.  So we get x^(1+1+1).");
  EXPECT_TRUE(SameValue("x*x*x", r.part));

  const auto inside = run_rule(combine_pass, "SIN(x*x)");
  EXPECT_EQ(inside.part, "SIN(x^(1+1))") << inside.dump();
  EXPECT_EQ(inside.whole, inside.part);
  ASSERT_EQ(inside.steps.size(), 1u);
  // The piece is the bracket's content, not the whole expression.
  EXPECT_EQ(inside.steps[0].description.rfind("In x*x the factor of x occurs twice", 0), 0u)
      << inside.dump();

  const auto nested = run_rule(combine_pass, "(x*x+1)*y", "xy");
  EXPECT_EQ(nested.part, "(x^(1+1)+1)*y") << nested.dump();
  EXPECT_TRUE(SameValue("(x*x+1)*y", nested.part));

  // A bracket whose text also stands earlier in the whole is rewritten in
  // its own place: the whole and the working text stay the same (they parted
  // and a later step was Error 32).
  const auto twice = run_rule(combine_pass, "2*x*x^2-1/(x*x^2)");
  EXPECT_EQ(twice.whole, twice.part) << twice.dump();
  for (const Step& s : twice.steps)
    EXPECT_TRUE(SameValue("2*x*x^2-1/(x*x^2)", s.expression)) << twice.dump();

  EXPECT_FALSE(run_rule(combine_pass, "x*y", "xy").changed);
  EXPECT_FALSE(run_rule(combine_pass, "x+y", "xy").changed);
}

// A text on which combine_pass found nothing is remembered with the
// variables it was read with, and only when no guard refused: the same text
// with other variables, or at a budget that had refused, is worked out again.
TEST(CombinePass, NothingFoundIsRememberedPerVariablesAndBudget) {
  test::TestContext t("abx");
  std::string whole = "a*x+b*x", expr = whole;
  EXPECT_FALSE(combine_pass(t.cx, whole, 1, expr));
  t.cx.variables = "x";
  EXPECT_TRUE(combine_pass(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "(a+b)*x");

  t.cx.stack_used = kStackBudget - 100;
  whole = expr = "x*x";
  EXPECT_FALSE(combine_pass(t.cx, whole, 1, expr));
  t.cx.stack_used = 0;
  EXPECT_TRUE(combine_pass(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "x^(1+1)");

  // Found at a budget that sufficed, it is not taken for one that does not.
  whole = expr = "x*y";
  t.cx.variables = "xy";
  EXPECT_FALSE(combine_pass(t.cx, whole, 1, expr));
  t.cx.stack_used = kStackBudget - 100;
  const int refusals = t.cx.guard_refusals;
  EXPECT_FALSE(combine_pass(t.cx, whole, 1, expr));
  EXPECT_GT(t.cx.guard_refusals, refusals);
  t.cx.stack_used = 0;
}

// A text without '*' and '/' is left at once, but its term guard refuses
// as the first term's would: once, when the budget has room for the pass
// but not for a term.
TEST(CombineFactors, TextWithoutProductsRefusesAsItsFirstTermWould) {
  const struct {
    const char* expr;
    int stack_used;
    int refusals;
  } rows[] = {
      {"x+y", 0, 0},
      {"x+y", 57500, 1},
      {"x*y+z", 57500, 1},
      {"x+y", 59000, 1},  // the pass's own guard refuses
  };
  for (const auto& r : rows) {
    test::TestContext t("xyz");
    t.cx.stack_used = r.stack_used;
    std::string whole = r.expr, expr = whole;
    EXPECT_FALSE(combine_factors(t.cx, whole, 1, expr)) << r.expr;
    EXPECT_EQ(t.cx.guard_refusals, r.refusals) << r.expr << " at " << r.stack_used;
    EXPECT_EQ(t.cx.stack_used, r.stack_used);
  }
}

TEST(PowerOfPower, ProductOfThePowers) {
  check_rows(power_of_power, {
      {"(x^2)^3", "x^(3*2)", 318,
       "The 'power of a power' is just the product of the two powers. So we can rewrite (x^2)^3 as "
       "(x^(3*2))."},
      {"(-x^2)^3", "(-1)^3*x^(3*2)", 318,
       "The 'power of a power' is just the product of the two powers. So we can rewrite (-x^2)^3 as "
       "(-1)^3*(x^(3*2))."},
      {"y*(x^2)^3", "y*x^(3*2)", 318, nullptr, "xy"},
      {"(e^x)^2", "e^(2*x)", 318, nullptr},
      {"(x^a)^2", "x^(2*a)", 318, nullptr},
      {"(x^3)^(1/3)", "x^(1/3*3)", 318, nullptr},
      {"(x^2)^(1/3)", "x^(1/3*2)", 318, nullptr},
      {"(2^x)^(1/2)", "2^(1/2*x)", 318, nullptr},
      // A non-numeric power of a negated base is left alone.
      {"(-x^2)^n", "(-x^2)^n", 0, nullptr, "xn"},
      // (x^2)^(1/2) is |x|, not x: the law fails for negative x.
      {"(x^2)^(1/2)", "(x^2)^(1/2)"},
      {"(x^2)^(3/2)", "(x^2)^(3/2)"},
      {"(x^2)^a", "(x^2)^a"},
      {"(x*y)^2", "(x*y)^2", 0, nullptr, "xy"},
      {"(x)^(y^2)", "(x)^(y^2)", 0, nullptr, "xy"},
      {"x^2^3", "x^2^3"},
      {"(x^2)", "(x^2)"},
  });
}

// A text with no bracket holding a single power right before a '^' is passed over
// without reading its pieces, polling for a stop as often as reading them
// does: once at each '^' and once more past the last unless it ends the text.
TEST(PowerOfPower, TextsWithoutOneArePassedOverWithTheSamePolls) {
  const struct {
    const char* expr;
    bool changed;
    long polls;
  } rows[] = {
      {"x^2*(x+1)^3", false, 3},        // passed over
      {"(x+1)^y^2+SIN(x)", false, 3},   // passed over
      {"(x+1)^2*y^", false, 2},         // passed over, the last '^' ends it
      {"((x+1)*2)^3*x^2", false, 3},    // passed over: x^2 is no base
      {"((x+1)^2+1)^3*x", false, 3},    // passed over: a sum inside
      {"(x^2*y)^3", false, 3},          // passed over: a product inside
      {"(-x^2)^3+1", true, -1},         // a leading minus inside
      {"(x^2)^(1/2)+1", false, 3},      // read: (x^2) holds a '^'
      {"[x+1]^2*(y+1)^2", false, 3},    // read: square brackets
      {"2*(x^2)^3", true, -1},
      {"((x^2)+1)^3*(x^3)^2", true, -1},
  };
  for (const auto& r : rows) {
    test::TestContext t("xy");
    t.cx.solving = true;
    std::string whole = r.expr, expr = whole;
    EXPECT_EQ(power_of_power(t.cx, whole, 1, expr), r.changed) << r.expr;
    if (r.polls >= 0) {
      EXPECT_EQ(t.channel.polls, r.polls) << r.expr;
    }
  }
}

TEST(PowerOfPower, RemembersWhereItFoundNothing) {
  test::TestContext t;
  std::string whole = "(x^2)^(1/2)+1", expr = whole;
  EXPECT_FALSE(power_of_power(t.cx, whole, 1, expr));
  EXPECT_EQ(t.cx.memos.power_of_power, "(x^2)^(1/2)+1");
  // With the memo in place the same input is not looked at again.
  std::string again = expr;
  EXPECT_FALSE(power_of_power(t.cx, whole, 1, again));
}

}  // namespace
}  // namespace tangra
