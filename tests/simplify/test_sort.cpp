// Sorting the factors of every term into the usual order: the order itself,
// that it never changes a value, and the step it records.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "simplify/sort_order.h"
#include "support/oracle.h"
#include "support/random_expressions.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::TestContext;

struct SortRow {
  const char* input;
  const char* sorted;
};

const SortRow kExpressionRows[] = {
    {"x*2*a", "2*a*x"},
    {"SIN(x)*x*3", "3*x*SIN(x)"},
    {"x/2", "1/2*x"},
    {"2*x/y", "2*x/y"},
    {"b*a*c", "a*b*c"},
    {"~*a", "a*~"},
    {"c*~*b*a", "a*b*c*~"},
    {"e*d*a", "a*d*e"},
    {"x*2+y*3", "2*x+3*y"},
    {"-x*2+y*3", "-2*x+3*y"},
    {"y*3-x*2", "3*y-2*x"},
    {"e^(x*2)", "e^(2*x)"},
    {"SIN(x*2)", "SIN(2*x)"},
    {"SIN(x*2)^2*3", "3*SIN(2*x)^2"},
    {"(x*2+1)*3", "3*(2*x+1)"},
    {"x^(y*2)", "x^(2*y)"},
    {"(x*2)^3", "(2*x)^3"},
    {"x/a", "1/a*x"},
    {"x/a*b", "1/a*b*x"},        // constants after a divided one are not moved past it
    {"a/b*c", "a/b*c"},
    {"c*a/b", "a*c/b"},
    {"x/2/3", "1/(2*3)*x"},
    {"x*3/2", "3/2*x"},
    {"x/y/z", "x/(y*z)"},
    {"1/2/x", "1/2*1/x"},         // numeric and lettered divisors and nothing else
    {"1/x*1/y", "1*1/(x*y)"},
    {"SIN(2)*x*2", "2*SIN(2)*x"},
    {"x*SIN(2)/3", "1/3*SIN(2)*x"},
    {"x*a*SIN(2)/3", "1/3*a*SIN(2)*x"},
    {"SIN(x)*a*LN(2)", "a*LN(2)*SIN(x)"},
    {"x*(1/y+1)*2", "2*x*(1/y+1)"},
    {"(x+1)/(x-1)*2", "2*(x+1)/(x-1)"},
    {"Dx(x*2)*3", "3*Dx(2*x)"},
    {"Dx(x^2)*x", "x*Dx(x^2)"},
    {"(Dx(x)+1)*x", "x*(Dx(x)+1)"},
    {"(Dx(x)+1)*x/y", "x*(Dx(x)+1)/y"},
    {"x/y*(Dx(x)+1)", "x/y*(Dx(x)+1)"},
    {"(Dx(x)+1)*(1/x)", "(Dx(x)+1)*(1/x)"},      // a bracket group that holds an operator
    {"(Dx(x*2)+1)*(1/x)", "(Dx(2*x)+1)*(1/x)"},  // stays in front of a fraction, sorted inside or not;
    {"(Dx(x)+1)^2*(1/x)", "(1/x)*(Dx(x)+1)^2"},  // a power of it is an operator factor: last
    {"Ix[0,1](x*2)*3", "3*Ix[0,1](2*x)"},
    {"x^2*2^3", "2^3*x^2"},
    {"~^2*x", "~^2*x"},
    {"x*~^2", "~^2*x"},
    {"(-1)^x*2", "2*(-1)^x"},
    {"x*(-1)^3", "(-1)^3*x"},
    {"x*2^(1/2)", "2^(1/2)*x"},
    {"x^(1/2)*2", "2*x^(1/2)"},
    {"LN(x*y)*y", "y*LN(x*y)"},   // variables keep the order they come in
    {"z*y*a", "a*z*y"},           // a letter outside the variable list counts as a constant
    {"x", "x"},
    {"2x", "2x"},                 // two characters are left alone
    {"", ""},
};

TEST(SortExpression, Table) {
  for (const SortRow& r : kExpressionRows) {
    TestContext t("yx");
    std::string text = r.input;
    sort_expression(t.cx, text);
    EXPECT_EQ(text, r.sorted) << r.input;
    EXPECT_EQ(t.cx.stack_used, 0);
  }
}

// Terms already in the usual order are given back as they stand; these sit
// at the edges of that: a factor out of its group's place, a "*1/" in a
// number, an operator in front of the first factor, two divisors.
TEST(SortExpression, TermsInOrderStandAsTheyAre) {
  const SortRow rows[] = {
      {"2*x*SIN(x)", "2*x*SIN(x)"},
      {"1/x", "1/x"},
      {"x*(Dx(x)+1)/y", "x*(Dx(x)+1)/y"},
      // an operator term that came first stays in front of the divisor
      {"x*(Dx(x)+1)/y*(Dx(x)+2)", "x*(Dx(x)+1)*(Dx(x)+2)/y"},
      // one that came behind it goes behind the fractions
      {"x/y*(Dx(x)+1)*(1/x)", "x/y*(1/x)*(Dx(x)+1)"},
      {"(2)(3*1/4)*x", "(2)(3/4)*x"},  // a number holding "*1/"
      {"*x*y", "x*y"},                 // an operator in front of the first factor
      {"x/y/z", "x/(y*z)"},
      {"2*3*4*5*6*7*8*9*x*y", "2*3*4*5*6*7*8*9*x*y"},  // more factors than are kept in place
      {"2*3*4*5*6*7*8*9*x*5", "2*3*4*5*6*7*8*9*5*x"},
  };
  for (const SortRow& r : rows) {
    TestContext t("yx");
    std::string text = r.input;
    sort_expression(t.cx, text);
    EXPECT_EQ(text, r.sorted) << r.input;
  }
}

// Sorting never changes a value: every row, and the row's result sorted again
// gives the same text (sorting is idempotent on these rows).
TEST(SortExpression, KeepsTheValue) {
  for (const SortRow& r : kExpressionRows) {
    std::string in = r.input;
    if (in.size() <= 2 || in.find('D') != std::string::npos || in.find('I') != std::string::npos ||
        in.find("(-1)^x") != std::string::npos)
      continue;
    EXPECT_TRUE(test::SameValue(r.input, r.sorted)) << r.input;
    TestContext t("yxz");
    std::string again = r.sorted;
    sort_expression(t.cx, again);
    EXPECT_EQ(again, r.sorted) << r.input;
  }
}

TEST(SortFactors, SignsAndSums) {
  const SortRow rows[] = {
      {"x*2*a", "2*a*x"},
      {"-x*2", "-2*x"},       // the sign stays in front of the whole term
      {"y+x*2", "y+2*x"},     // a sum is sorted term by term
      {"a-x*b", "a-b*x"},
  };
  for (const SortRow& r : rows) {
    TestContext t("x");
    std::string text = r.input;
    sort_factors(t.cx, text);
    EXPECT_EQ(text, r.sorted) << r.input;
    EXPECT_TRUE(test::SameValue(r.input, text)) << r.input;
  }
}

TEST(SortExpression, DeepNestingDegradesQuietly) {
  TestContext t("x");
  std::string text = "x*2";
  for (int i = 0; i < 30; ++i) text = "SIN(" + text + ")";
  std::string sorted = text;
  sort_expression(t.cx, sorted);
  EXPECT_EQ(t.cx.stack_used, 0);
  EXPECT_TRUE(test::SameValue(text, sorted));

  t.cx.stack_used = kStackBudget - 3000;  // too little left for any of the three
  std::string untouched = "x*2";
  sort_expression(t.cx, untouched);
  EXPECT_EQ(untouched, "x*2");
  sort_factors(t.cx, untouched);
  EXPECT_EQ(untouched, "x*2");
  std::string whole = untouched;
  EXPECT_FALSE(sort_usual_order(t.cx, whole, 1, untouched));
  EXPECT_EQ(t.cx.record.size(), 0);
}

// Sorted texts are kept in the context and looked up again: a kept result
// must be what sorting again would give, whatever budget or variables the
// later call has.
std::string sorted_in_fresh_context(const std::string& text, const std::string& variables,
                                    int stack_used) {
  TestContext fresh(variables);
  fresh.cx.stack_used = stack_used;
  std::string out = text;
  sort_expression(fresh.cx, out);
  return out;
}

TEST(SortExpression, KeptResultsGiveWhatSortingAgainGives) {
  std::string nested = "x*2";
  for (int i = 0; i < 30; ++i) nested = "SIN(" + nested + ")";
  struct Call {
    std::string text;
    std::string variables;
    int stack_used;
  };
  const Call calls[] = {
      {"x*2", "x", 0},                        // kept at full budget
      {"x*2", "x", kStackBudget - 3000},      // too little left: not sorted, kept result unused
      {"x*2", "x", 0},                        // the kept result again
      {"a*x*y", "yx", 0},
      {"a*x*y", "xa", 0},                     // the same text with other variables
      {nested, "x", kStackBudget - 12000},    // deep inside, guards refuse: nothing kept
      {nested, "x", 0},
      {nested, "x", kStackBudget - 12000},
  };
  TestContext t;
  for (const Call& c : calls) {
    t.cx.variables = c.variables;
    t.cx.stack_used = c.stack_used;
    std::string text = c.text;
    sort_expression(t.cx, text);
    EXPECT_EQ(text, sorted_in_fresh_context(c.text, c.variables, c.stack_used))
        << c.text << " with " << c.variables << " at " << c.stack_used;
    EXPECT_EQ(t.cx.stack_used, c.stack_used);
  }
}

// Sorted terms are kept too, apart from whole expressions: a term sorted
// through sort_factors, or as a part of an expression, must give what
// sorting it afresh gives, whatever came before it.
TEST(SortFactors, KeptTermsGiveWhatSortingAgainGives) {
  struct Call {
    bool whole_expression;  // sort_expression, else sort_factors
    std::string text;
    std::string variables;
    int stack_used;
  };
  const Call calls[] = {
      {false, "x*2*a", "x", 0},
      {false, "-x*2*a", "x", 0},                   // the same term with a sign
      {true, "x*2*a", "x", 0},                     // the same text as an expression
      {true, "y*3-x*2*a", "x", 0},                 // a kept term inside a sum
      {false, "x*2*a", "ax", 0},                   // other variables
      {false, "x*2*a", "x", kStackBudget - 3000},  // too little left to sort at all
      {false, "SIN(x*2)*3", "x", kStackBudget - 4300},  // the argument is not sorted
      {false, "SIN(x*2)*3", "x", 0},
      {false, "SIN(x*2)*3", "x", kStackBudget - 4300},
      {true, "(x*2)^(y*3)", "xy", 0},
      {false, "(x*2)^(y*3)", "xy", 0},
  };
  TestContext t;
  for (const Call& c : calls) {
    TestContext fresh(c.variables);
    fresh.cx.stack_used = c.stack_used;
    std::string expected = c.text;
    t.cx.variables = c.variables;
    t.cx.stack_used = c.stack_used;
    std::string text = c.text;
    if (c.whole_expression) {
      sort_expression(fresh.cx, expected);
      sort_expression(t.cx, text);
    } else {
      sort_factors(fresh.cx, expected);
      sort_factors(t.cx, text);
    }
    EXPECT_EQ(text, expected) << c.text << " with " << c.variables << " at " << c.stack_used;
    EXPECT_EQ(t.cx.stack_used, c.stack_used);
  }
}

// Braces nest for the scan that cuts a sum into terms but not for the test
// of a single term, so the parts of a term holding a brace may still be sums
// to that test: such texts keep being sorted as sums where it says so.
TEST(SortExpression, TextsWithBraces) {
  const SortRow rows[] = {
      {"x*{a+b*2}*3", "x*{a+b*2}*3"},
      {"{x*2+1}*y-x*2", "{x*2+1}*y-2*x"},
      {"x^{2+x*3}*2", "x^{2+x*3}*2"},
      {"-{x*2}*3+x*2*{y}", "-3*{x*2}+2*{y}*x"},
      {"2*x+{x-x*2}^2*3", "2*x+{x-x*2}^2*3"},
      {"SIN({x*2+1})*x*2", "2*x*SIN({x*2+1})"},
  };
  for (const SortRow& r : rows) {
    TestContext t("x");
    std::string text = r.input;
    sort_expression(t.cx, text);
    EXPECT_EQ(text, r.sorted) << r.input;
    TestContext fresh("x");
    std::string factors = r.input;
    sort_factors(fresh.cx, factors);
    EXPECT_EQ(factors, r.sorted) << r.input;
  }
}

TEST(SortExpression, OverlongResultIsAnInternalError) {
  // 79 factors "x/2" pieces: sorting adds "1" and brackets.
  TestContext t("x");
  std::string text = "x";
  while (text.size() < 157) text += "/2";
  text.resize(157);
  std::string sorted = text;
  EXPECT_THROW(sort_expression(t.cx, sorted), InternalError);
}

TEST(SortUsualOrder, RecordsOneStep) {
  struct Row {
    const char* whole;
    const char* expr;
    const char* result_whole;
    const char* sentence;
  };
  const Row rows[] = {
      {"x*2", "x*2", "2*x", "Sort into the usual order."},
      {"-x*2", "-x*2", "-2*x", "Sort into the usual order."},
      {"x*2+SIN(x)", "x*2+SIN(x)", "2*x+SIN(x)", "Sorting x*2 into the usual order gives us 2*x."},
      {"LN(x)+x*2", "x*2", "LN(x)+2*x", "Sorting x*2 into the usual order gives us 2*x."},
      {"x+1/y*1/x", "1/y*1/x", "x+1/(y*x)",
       "Sorting 1/y*1/x into the usual order gives us 1/(y*x)."},
  };
  for (const Row& r : rows) {
    TestContext t("x");
    std::string whole = r.whole, expr = r.expr;
    ASSERT_TRUE(sort_usual_order(t.cx, whole, 2, expr)) << r.whole;
    EXPECT_EQ(whole, r.result_whole);
    ASSERT_EQ(t.cx.record.size(), 1) << r.whole;
    const Step& s = t.cx.record.at(0);
    EXPECT_EQ(s.kind, 319);
    EXPECT_EQ(s.depth, 2);
    EXPECT_EQ(s.description, r.sentence);
    EXPECT_EQ(s.expression, std::string("=@") + r.result_whole);
    // The working expression is the sorted part as it stands in the whole.
    EXPECT_NE(std::string(r.result_whole).find(expr), std::string::npos) << expr;
    EXPECT_TRUE(test::SameValue(r.whole, whole));
  }
}

TEST(SortUsualOrder, NoStepWhenAlreadySorted) {
  const char* rows[] = {"2*x/y", "2*x+3*y", "x", "a*b*SIN(x)", "3*x^2+2*x"};
  for (const char* r : rows) {
    TestContext t("xy");
    std::string whole = r, expr = r;
    EXPECT_FALSE(sort_usual_order(t.cx, whole, 1, expr)) << r;
    EXPECT_EQ(expr, r);
    EXPECT_EQ(whole, r);
    EXPECT_EQ(t.cx.record.size(), 0);
  }
}

// A numerator sorted on its own can read the same as before once the
// quotient around it is normalised: no step is claimed (it was Error 32).
TEST(SortUsualOrder, NoStepWhenTheWholeTidiesBack) {
  for (const char* b : {"b^(1/3)", "b"}) {
    const std::string bottom = std::string(b) == "b" ? "c" : "~^(1/3)";
    const std::string part = "8*" + std::string(b) + "/" + bottom + "*(x^6*LOG(x)+x^2)";
    TestContext t("x");
    std::string whole = "-" + part + "/x^4", expr = part;
    const std::string whole_before = whole;
    EXPECT_FALSE(sort_usual_order(t.cx, whole, 1, expr)) << part;
    EXPECT_EQ(expr, part);
    EXPECT_EQ(whole, whole_before);
    EXPECT_EQ(t.cx.record.size(), 0);
    EXPECT_TRUE(t.channel.messages().empty());
  }
}

TEST(SortUsualOrder, PartMissingFromWholeLeavesExprAlone) {
  TestContext t("x");
  std::string whole = "y+1", expr = "x*2";
  EXPECT_FALSE(sort_usual_order(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "x*2");
  EXPECT_EQ(whole, "y+1");
  EXPECT_EQ(t.cx.record.size(), 0);
}

}  // namespace
}  // namespace tangra

namespace tangra {
namespace {

// Random expressions, sorted: the value never changes and a second sort
// leaves the text alone.
TEST(SortExpression, RandomExpressionsKeepTheirValue) {
  test::RandomExpressions gen(777);
  int changed = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string plain, shuffled;
    gen.make(plain, shuffled, false);
    for (const std::string& text : {plain, shuffled}) {
      if (text.size() > 150) continue;
      TestContext t("xy");
      std::string sorted = text;
      sort_expression(t.cx, sorted);
      if (sorted == text) continue;
      ++changed;
      std::map<char, double> vars{{'a', 1.3}, {'b', 0.7}, {'x', 0.7}, {'y', 1.9}};
      double before = 0, after = 0;
      bool eb = test::oracle_value(text, vars, before);
      bool ea = test::oracle_value(sorted, vars, after);
      ASSERT_EQ(eb, ea) << text << " -> " << sorted;
      if (eb) {
        ASSERT_NEAR(before, after, 1e-9 * (1 + std::fabs(before))) << text << " -> " << sorted;
      }
    }
  }
  EXPECT_GT(changed, 1000);
}

}  // namespace
}  // namespace tangra
