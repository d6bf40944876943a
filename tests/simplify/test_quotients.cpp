// Quotient simplification: gathering divisions, cancelling like factors
// against a bracketed denominator, and powers of quotients.
#include <gtest/gtest.h>

#include "simplify/quotients.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::check_rows;
using test::run_rule;

bool every_power(Context& cx, std::string& whole, int depth, std::string& expr) {
  return power_of_quotient(cx, whole, depth, expr, "!");
}

bool square_roots_only(Context& cx, std::string& whole, int depth, std::string& expr) {
  return power_of_quotient(cx, whole, depth, expr, "^(1/2)");
}

TEST(RestructureQuotients, GathersDivisionsIntoOneQuotient) {
  check_rows(restructure_quotients, {
      {"a/b/c", "a/(b*c)", 317, "We can rewrite a/b/c as a simpler quotient, like this a/(b*c)."},
      {"x+a/b/c", "x+a/(b*c)", 317, nullptr},
      {"x/2/y", "x/(2*y)", 317, nullptr, "xy"},
      {"(a/b)/c", "a/(b*c)", 316,
       "We can combine the 1/b with the division by c into a single quotient, to give a/(b*c)."},
      // The result comes sorted into the usual order.
      {"(a/b)^2/c", "a^2/(c*b^2)", 316,
       "We can combine the (1/b)^2 with the division by c into a single quotient, to give "
       "a^2/(c*b^2)."},
      {"(a/b)/c^2", "a/(b*c^2)", 316,
       "We can combine the 1/b with the division by c^2 into a single quotient, to give a/(b*c^2)."},
      {"x/(a/b)", "b/a*x", 315,
       "Dividing by 1/(b) is the same as multiplying by (b). So we can rewrite x/(a/b) as b/a*x."},
      {"x/(a/b)^2", "b^2*x/a^2", 315, nullptr},
      // A root of a quotient is split only while top or bottom is never negative.
      {"x/(x/(x-2))^(1/2)", "x/(x/(x-2))^(1/2)"},
      {"(x/(x-2))^(3/2)/2", "(x/(x-2))^(3/2)/2"},
      {"(3/(x-2))^(3/2)/2", "3^(3/2)/(2*(x-2)^(3/2))", 316, nullptr},
      // The sign of the quotient multiplies the whole of its denominator.
      {"x/(-a/(b-x))", "-1/a*x*(b-x)", 315,
       "Dividing by -1/(b-x) is the same as multiplying by -(b-x). So we can rewrite "
       "x/(-a/(b-x)) as -1/a*x*(b-x)."},
      // One division alone is left for the other rules.
      {"a/b", "a/b"},
      {"a/b+c/d", "a/b+c/d"},
      {"a/(b+c)/d", "a/(d*(b+c))", 317, nullptr},
      // A division inside an argument, an exponent or a sum is no quotient
      // to restructure.
      {"SIN(a/b)/c", "SIN(a/b)/c"},
      {"a^(1/2)/b", "a^(1/2)/b"},
      {"a/b-c/d", "a/b-c/d"},
      {"a/(b+c/d)", "a/(b+c/d)"},
      {"a*(b/c)/d", "a*b/(c*d)", 316, nullptr},
      // The quotient's own division stands at its bracket's level, behind
      // an inner bracket too; one deeper inside is no quotient.
      {"x/((a+b)/c)", "c*x/(a+b)", 315, nullptr},
      {"((a+b)/c)/d", "(a+b)/(c*d)", 316, nullptr},
      {"1/(x^3*(1/x-x)^2)", "1/(x^3*(1/x-x)^2)"},
      {"x/((a/b))", "x/((a/b))"},
  });
}

TEST(RestructureQuotients, RemembersWhereItFoundNothing) {
  test::TestContext t;
  std::string whole = "a/b+c/d", expr = whole;
  EXPECT_FALSE(restructure_quotients(t.cx, whole, 1, expr));
  EXPECT_EQ(t.cx.memos.restructure_quotients, "a/b+c/d");
}

TEST(CancelQuotientFactors, CancelsAgainstABracketedDenominator) {
  check_rows(cancel_quotient_factors, {
      {"x^5/(2*x^2)", "x^3/2", 313, "The x^5 divided by x^2 is x^(5-2) i.e. x^3."},
      {"x^2/(3*x^5)", "1/(3*x^3)", 314,
       "The x^2 divided by x^5 leaves us with x^(5-2) in the denominator, i.e. x^3."},
      {"x/(2*x)", "1/2", 312, "Notice that x occurs in both the top and bottom, so cancelling out."},
      {"x^2/(2*x^2)", "1/2", 312,
       "Notice that x^2 occurs in both the top and bottom, so cancelling out."},
      {"y+x/(2*x)", "y+1/2", 312,
       "In x/(2*x) notice that x occurs in both the top and bottom, so cancelling out.", "xy"},
      {"x^a/(2*x^b)", "x^(a-b)/2", 313,
       "We can combine the x^a divided by x^b by subtracting powers, to give x^(a-(b))."},
      {"3*x^2/(x*y)", "3*x/y", 313, nullptr, "xy"},
      {"(x+1)^3/(2*(x+1))", "(x+1)^2/2", 313, nullptr},
      // x/(2/x) is x^2/2: the x under the bracket's division is not a divisor.
      {"x/(2/x)", "x/(2/x)"},
      {"0^2/(2*0^2)", "0^2/(2*0^2)"},
      // The factor that carries the bracket's sign leaves a 1 behind.
      {"1/(-1)*x", "1/(-1)*x"},
      {"x^2/(-x*2)", "-x/2", 313, nullptr},
      {"x/(2*y)", "x/(2*y)", 0, nullptr, "xy"},
      {"x/(x+1)", "x/(x+1)"},
  });
}

TEST(PowerOfQuotient, DistributesThePower) {
  check_rows(every_power, {
      {"(a/b)^2", "a^2/b^2", 185, "We can rewrite (a/b)^2 as a^2/b^2."},
      {"(-a/b)^2", "(-1)^2*a^2/b^2", 185, "We can rewrite (-a/b)^2 as (-1)^2*a^2/b^2."},
      {"(x/(x+1))^3", "x^3/(x+1)^3", 185, nullptr},
      {"(a*x/b/c)^2", "(a*x)^2/(b*c)^2", 185, nullptr},
      {"(-a/b)^n", "(-a/b)^n", 0, nullptr, "xn"},
      {"(a+b)^2", "(a+b)^2"},
      {"(a*b)^2", "(a*b)^2"},
      {"(a/b)", "(a/b)"},
  });
  check_rows(square_roots_only, {
      {"(a/b)^2", "(a/b)^2"},
      {"(2/x)^(1/2)", "2^(1/2)/x^(1/2)", 185, nullptr},
      // With top and bottom both negative the split root has no value:
      // (a/x)^(1/2) at a<0, x<0, and (5*x/(x-2))^(-1/2) at x<0.
      {"(a/x)^(1/2)", "(a/x)^(1/2)"},
  });
  check_rows(every_power, {
      {"(5*x/(x-2))^(-1/2)", "(5*x/(x-2))^(-1/2)"},
      {"(x/(x-2))^(1/3)", "x^(1/3)/(x-2)^(1/3)", 185, nullptr},
  });
}

TEST(RestructureQuotients, BracketsHoldingASumArePassedOverWithTheSamePolls) {
  const struct {
    const char* expr;
    bool changed;
    long polls;
  } rows[] = {
      {"x/(a+b/c)", false, 3},       // passed over: a sum in the bracket
      {"(a/b+c)*x/y", false, 3},     // passed over: a sum in the bracket
      {"SIN(a/b)/c", false, 0},      // no base bracket: not read, no polls
      {"x/(-a/b)", true, -1},        // a leading '-'
      {"x/(a/b)+y/(c+d/e)", true, -1},
      // A quotient bracket with no division in its own term.
      {"x^3*((1-x^2)/x)^4-x^5*((1-x^2)/x)^4", false, 3},
      {"x/y+((1-x)/x)^4", false, 3},
      {"((1-x)/x)^4*x/y", true, -1},  // the division behind it
      {"x/y*((1-x)/x)^4", true, -1},  // the division before it
  };
  for (const auto& r : rows) {
    test::TestContext t("xy");
    t.cx.solving = true;
    std::string whole = r.expr, expr = whole;
    EXPECT_EQ(restructure_quotients(t.cx, whole, 1, expr), r.changed) << r.expr;
    if (r.polls >= 0) {
      EXPECT_EQ(t.channel.polls, r.polls) << r.expr;
      EXPECT_EQ(t.cx.memos.restructure_quotients, r.expr);
    }
  }
}

TEST(CancelQuotientFactors, TextsWithoutABracketDivisorArePassedOverWithTheSamePolls) {
  const struct {
    const char* expr;
    bool changed;
    long polls;
  } rows[] = {
      {"x/(x+1)", false, 2},           // passed over: a sum
      {"x/(-x+1)*2/x", false, 3},      // passed over: a sum behind a leading '-'
      {"x^2/(x)^2", false, 2},         // passed over: raised to a power
      {"x/(x+1)/", false, 2},          // passed over, the last '/' ends it
      {"x/[x]*y/(x+1)", false, 3},     // read: square brackets
      {"x/(2*x)", true, -1},
      {"x/(-x*2)", true, -1},          // a leading '-'
      {"x/(x)^1", true, -1},           // to the power 1
      {"x/(x+1)*x/(x*y)", true, -1},   // the second bracket is one
  };
  for (const auto& r : rows) {
    test::TestContext t("xy");
    t.cx.solving = true;
    std::string whole = r.expr, expr = whole;
    EXPECT_EQ(cancel_quotient_factors(t.cx, whole, 1, expr), r.changed) << r.expr;
    if (r.polls >= 0) {
      EXPECT_EQ(t.channel.polls, r.polls) << r.expr;
      EXPECT_EQ(t.cx.memos.cancel_quotient_factors, r.expr);
    }
  }
}

TEST(PowerOfQuotient, TextsWithoutOneArePassedOverWithTheSamePolls) {
  const struct {
    const char* expr;
    bool changed;
    long polls;
  } rows[] = {
      {"(x+1)^2*x^3/y", false, 3},        // passed over: no bracket holds a '/'
      {"x^2/(x+1)^3", false, 3},          // passed over: the '/' is outside the bracket
      {"(x^2+1)^(1/2)*x", false, 3},      // passed over: the '/' is in the exponent
      {"(x+1)^(1/2)/x^", false, 2},       // passed over, the last '^' ends it
      {"((x+1)/2+1)^2", false, 2},        // read: a sum holding a '/' inside
      {"[a/b]^2*(x+1)^2", false, 3},      // read: square brackets
      {"(1/(x+1))^2", true, -1},          // the '/' in front of an inner bracket
      {"(x+1)^2*(a/b)^3", true, -1},      // the second bracket holds one
  };
  for (const auto& r : rows) {
    test::TestContext t("xy");
    t.cx.solving = true;
    std::string whole = r.expr, expr = whole;
    EXPECT_EQ(every_power(t.cx, whole, 1, expr), r.changed) << r.expr;
    if (r.polls >= 0) {
      EXPECT_EQ(t.channel.polls, r.polls) << r.expr;
    }
  }
}

}  // namespace
}  // namespace tangra
