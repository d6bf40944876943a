// Structural equality of expressions and the split of two terms into their
// common factors and the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>
#include <string>

#include "simplify/compare.h"
#include "support/oracle.h"
#include "support/random_expressions.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::TestContext;

struct EqualRow {
  const char* a;
  const char* b;
  bool equal;
};

const EqualRow kEqualRows[] = {
    {"x*y", "y*x", true},
    {"x+y", "y+x", true},
    {"(x+1)^2", "(1+x)^2", true},
    {"x^2*y", "y*x^2", true},
    {"(x+1)", "1+x", false},  // one term against two
    {"x*y", "x*y*z", false},
    {"x*y*z", "x*y", false},
    {"x^2", "x^3", false},
    {"SIN(x+1)", "SIN(1+x)", true},
    {"SIN(x)", "SINH(x)", false},
    {"SINH(x)", "SIN(x)", false},
    {"SIN(x)", "COS(x)", false},
    {"2*3", "6", false},
    {"", "", true},
    {"x", "", false},
    {"", "x", false},
    {"x", "y", false},
    {"a", "b", false},
    {"x-y", "-y+x", true},
    {"x-y", "y-x", false},
    {"x-y", "x+y", false},
    {"x/y", "y/x", false},
    {"x/y*z", "z/y*x", true},
    {"z*x/y", "x*z/y", true},
    {"a/b/c", "a/c/b", true},
    {"SIN(2*x)", "SIN(x*2)", true},
    {"e^(2*x)", "e^(x*2)", true},
    {"x^(1/2)", "x^(1/2)", true},
    {"x^(a+b)*y", "y*x^(b+a)", true},
    {"-x*y", "-y*x", true},          // the sign belongs to the whole product
    {"-x*y", "y*x", false},
    {"x*y", "-y*x", false},
    {"-(x+1)", "-(1+x)", true},
    {"(-x)^2", "(-y)^2", false},
    {"LN(x*y)", "LN(y*x)", true},
    {"LN(x)", "LOG(x)", false},
    {"ARCSIN(x)", "ARCSINH(x)", false},
    {"ABS(x-1)", "ABS(x-1)", true},
    {"ABS(x-1)", "ABS(-1+x)", false},  // a bracket opening with a minus stays a unit
    {"x/y", "1/y*x", false},          // no arithmetic: the 1 is a factor of its own
    {"Dx(x*y)", "Dx(y*x)", true},
    {"Dx(x)", "Dy(x)", false},
    {"2*x+3*y", "y*3+x*2", true},
    {"2*x+3*y", "3*x+2*y", false},
    {"x*(y+z)", "(z+y)*x", true},
    {"x^y", "x^z", false},
    {"(x+1)/(x-1)", "(1+x)/(x-1)", true},
    {"(x+1)/(x-1)", "(x-1)/(x+1)", false},
    {"SIN(x)^2+COS(x)^2", "COS(x)^2+SIN(x)^2", true},
    {"SIN(x)-1", "SIN(x)-2", false},
    {"COS(x)+1", "COS(x)-1", false},
};

TEST(EqualExpressions, Table) {
  for (const EqualRow& r : kEqualRows) {
    TestContext t("xyz");
    EXPECT_EQ(equal_expressions(t.cx, r.a, r.b), r.equal) << r.a << " vs " << r.b;
  }
}

// Whatever it calls equal must have the same value everywhere.
TEST(EqualExpressions, EqualMeansSameValue) {
  for (const EqualRow& r : kEqualRows) {
    if (!r.equal || std::string(r.a).empty() || std::string(r.a).find('D') != std::string::npos)
      continue;
    EXPECT_TRUE(test::SameValue(r.a, r.b)) << r.a << " vs " << r.b;
  }
}

TEST(EqualExpressions, DeepNestingIsNotEqualButSafe) {
  TestContext t("x");
  std::string a = "x", b = "x";
  for (int i = 0; i < 400; ++i) {
    a = "SIN(" + a + "*2)";
    b = "SIN(2*" + b + ")";
  }
  // The budget runs out long before the bottom: the answer is "not equal".
  EXPECT_FALSE(equal_expressions(t.cx, a, b));
  EXPECT_EQ(t.cx.stack_used, 0);
  EXPECT_TRUE(equal_expressions(t.cx, "SIN(SIN(x*2)*3)", "SIN(3*SIN(2*x))"));
}

// A pair whose letters or numbers differ is told apart without reading its
// items; a bare factor's power 1 is no '1' of its text, and the guards
// refuse as reading the items would: with too little budget left, and for
// braces, which nest for the pieces but not for the top level.
TEST(EqualExpressions, CharactersTellPairsApartAsReadingThemWould) {
  const struct {
    const char* a;
    const char* b;
    int stack_used;
    bool equal;
    int refusals;
  } rows[] = {
      {"x", "x^1", 0, true, 0},
      {"2*x", "x*2^1", 0, true, 0},
      {"x^(1)*y", "y*x", 0, true, 0},
      {"x*y", "x*z", 0, false, 0},
      {"x", "y", kStackBudget - 2000, false, 1},
      {"{x*y}", "{y*x}", 0, false, 1},
      {"{x*y}", "{y*z}", 0, false, 1},
  };
  for (const auto& r : rows) {
    TestContext t("xyz");
    t.cx.stack_used = r.stack_used;
    EXPECT_EQ(equal_expressions(t.cx, r.a, r.b), r.equal) << r.a << " vs " << r.b;
    EXPECT_EQ(t.cx.guard_refusals, r.refusals) << r.a << " vs " << r.b;
    EXPECT_EQ(t.cx.stack_used, r.stack_used);
  }
}

TEST(CommonPartSplit, Table) {
  struct Row {
    const char* t1;
    const char* t2;
    bool strict;
    bool found;
    const char* c1;
    const char* c2;
    const char* r1;
    const char* r2;
  };
  const Row rows[] = {
      {"3*x*y", "5*x", false, true, "*x", "*x", "*3*y", "*5"},
      {"3*x*y", "5*x", true, false, "*x", "*x", "*3*y", "*5"},  // y is a variable
      {"3*x*a", "5*x", true, true, "*x", "*x", "*3*a", "*5"},
      {"3*x^2", "x^2*4", false, true, "*x^2", "*x^2", "*3", "*4"},
      {"2*SIN(x+1)", "SIN(1+x)", false, true, "*SIN(x+1)", "*SIN(1+x)", "*2", ""},
      {"x/y", "3*x/y", false, true, "*x/y", "*x/y", "", "*3"},
      {"2*x", "3*y", false, false, "", "", "*2*x", "*3*y"},
      {"x*x", "x", false, true, "*x", "*x", "*x", ""},
  };
  for (const Row& r : rows) {
    TestContext t("xy");
    CommonSplit s;
    EXPECT_EQ(common_part_split(t.cx, r.t1, r.t2, r.strict, s), r.found) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.c1, r.c1) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.c2, r.c2) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.r1, r.r1) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.r2, r.r2) << r.t1 << " " << r.t2;
  }
}

// Two terms are passed over only where the split with strict finds nothing:
// their factors with variables differ, and no guard would refuse (a deep
// budget) or nest without end (braces) on the way.
TEST(CommonPartSplit, TermsPassedOverHaveNoCommonPart) {
  const struct {
    const char* t1;
    const char* t2;
    int stack_used;
    bool passed_over;
  } rows[] = {
      {"4*x", "6*x", 0, false},
      {"3*x^2", "x^2*4", 0, false},
      {"2*x^1", "3*x", 0, false},
      {"3*a*x/y", "y^-1*x*2", 0, false},
      {"2*SIN(x+1)", "SIN(1+x)", 0, false},
      {"2/x^3", "10/x^4", 0, true},
      {"3*x*y", "5*x", 0, true},
      {"2*x", "2/x", 0, true},
      {"x*a", "x^(3)", 0, true},
      {"2/x^3", "10/x^4", kStackBudget - 3000, false},
      {"2*{x}^3", "10*{x}^4", 0, false},
      {"x+1", "x", 0, false},
      {"COS(4)*x^2*COSH(x-3)/(-x^2+x)^2", "COS(4)*x*COSH(x-3)/(-x^2+x)^2", 0, true},
      {"x^2*(x+1+x+1+x+1+x+1+x+1)", "x*(x+1+x+1+x+1+x+1+x+1)", 0, true},
      // The longest base or exponent bounds how deep the comparisons nest.
      {"x^2*(x+1+x+1+x+1+x+1+x+1)", "x*(x+1+x+1+x+1+x+1+x+1)", kStackBudget - 20000, false},
      {"x+a", "a+x", 0, false},  // read as sums, where x pairs with +x
      {"-x*2", "2*x", 0, false},
  };
  for (const auto& r : rows) {
    TestContext t("xy");
    t.cx.stack_used = r.stack_used;
    const bool passed_over =
        surely_no_common_part(t.cx, variable_factors(t.cx, r.t1), variable_factors(t.cx, r.t2));
    EXPECT_EQ(passed_over, r.passed_over) << r.t1 << " " << r.t2;
    const int refusals = t.cx.guard_refusals;
    CommonSplit s;
    const bool found = common_part_split(t.cx, r.t1, r.t2, true, s);
    if (passed_over) {
      EXPECT_FALSE(found) << r.t1 << " " << r.t2;
      EXPECT_EQ(t.cx.guard_refusals, refusals) << r.t1 << " " << r.t2;
    }
  }
}

}  // namespace
}  // namespace tangra

namespace tangra {
namespace {

TEST(EqualExpressions, RandomPairsAreSound) {
  test::RandomExpressions gen(12345);
  int equal_count = 0, unequal_count = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string a, b;
    gen.make(a, b, i % 2 == 1);
    if (a.size() > 159 || b.size() > 159) continue;
    TestContext t("xy");
    if (!equal_expressions(t.cx, a, b)) {
      ++unequal_count;
      continue;
    }
    ++equal_count;
    std::map<char, double> vars{{'a', 1.3}, {'x', 0.7}, {'y', 1.9}};
    double va = 0, vb = 0;
    bool ea = test::oracle_value(a, vars, va), eb = test::oracle_value(b, vars, vb);
    ASSERT_EQ(ea, eb) << a << " vs " << b;
    if (ea) {
      EXPECT_NEAR(va, vb, 1e-9 * (1 + std::fabs(va))) << a << " vs " << b;
    }
  }
  EXPECT_GT(equal_count, 500);
  EXPECT_GT(unequal_count, 500);
}

TEST(CommonPartSplit, RandomTermsPassedOverHaveNoCommonPart) {
  test::RandomExpressions gen(4242);
  int passed_over = 0, found = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string a, b;
    gen.make(a, b, i % 2 == 1);
    if (a.size() > 159 || b.size() > 159) continue;
    const std::string t1 = "2*" + a, t2 = b + "*" + (i % 3 == 0 ? a : "3");
    TestContext t("xy");
    CommonSplit s;
    const bool split = common_part_split(t.cx, t1, t2, true, s);
    found += split;
    if (!surely_no_common_part(t.cx, variable_factors(t.cx, t1), variable_factors(t.cx, t2)))
      continue;
    ++passed_over;
    EXPECT_FALSE(split) << t1 << " " << t2;
  }
  EXPECT_GT(passed_over, 500);
  EXPECT_GT(found, 300);
}

// Answers are kept in the context and looked up again: a kept answer must be
// what comparing again would give at the later call's budget and variables.
// With too little budget left no pair matches.
TEST(EqualExpressions, KeptAnswersGiveWhatComparingAgainGives) {
  const struct {
    const char* a;
    const char* b;
    const char* variables;
    int stack_used;
  } calls[] = {
      {"x+1", "1+x", "x", 0},
      {"x+1", "1+x", "x", kStackBudget - 2000},  // refused: the kept answer is not used
      {"x+1", "1+x", "x", 0},
      {"a*x", "x*a", "x", kStackBudget - 2000},  // refused: nothing kept
      {"a*x", "x*a", "x", 0},
      {"a*x", "x*a", "ax", 0},
  };
  TestContext t;
  for (const auto& c : calls) {
    t.cx.variables = c.variables;
    t.cx.stack_used = c.stack_used;
    TestContext fresh(c.variables);
    fresh.cx.stack_used = c.stack_used;
    EXPECT_EQ(equal_expressions(t.cx, c.a, c.b), equal_expressions(fresh.cx, c.a, c.b))
        << c.a << " and " << c.b << " at " << c.stack_used;
    EXPECT_EQ(t.cx.stack_used, c.stack_used);
  }
}

}  // namespace
}  // namespace tangra
