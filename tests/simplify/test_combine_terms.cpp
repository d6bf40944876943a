// Combining like terms (cancel, double, gather coefficients) and adding the
// number terms of a sum, with their sentences, kinds and summary steps.
#include <gtest/gtest.h>

#include "simplify/combine_terms.h"
#include "simplify/scan_roles.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::PassRun;
using test::run_pass;
using test::SameValue;

struct TermCase {
  const char* input;
  const char* variables;
  const char* expected;
  int kind;  // 0: no change
  const char* sentence;
};

TEST(CombineTerms, LikeTermsMerge) {
  const TermCase cases[] = {
      {"x-x", "x", "0", 303, "The +x and -x cancel."},
      {"2*x-2*x", "x", "0", 303, "The +2*x and -2*x cancel."},
      {"y+x^2-x^2", "xy", "y", 303, "The +x^2 and -x^2 cancel."},
      {"x+x", "x", "2*x", 304, "+x+x is +2*x."},
      {"-x-x", "x", "-2*x", 304, "-x-x is -2*x."},
      {"x^2+x^2", "x", "2*x^2", 304, "+x^2+x^2 is +2*x^2."},
      {"3*x+3*x", "x", "6*x", 304, "+3*x+3*x is +6*x."},
      {"3*x/2+3*x/2", "x", "6/2*x", 304, "+3*x/2+3*x/2 is +6/2*x."},
      {"3*x+4*x", "x", "7*x", 320, "3*x+4*x gives +7*x."},
      {"3*x-5*x", "x", "-2*x", 320, "3*x-5*x gives -2*x."},
      {"3.5*x+2*x", "x", "(3.5+2)*x", 305,
       "+3.5*x and +2*x both have x in common, so we can combine them to give (3.5+2)*x."},
      {"a*x+b*x", "x", "(a+b)*x", 305,
       "+a*x and +b*x both have x in common, so we can combine them to give (a+b)*x."},
      {"x*y+x*z", "xyz", "x*y+x*z", 0, ""},
      {"x*y-y*x", "xy", "0", 303, "The +x*y and -y*x cancel."},
      {"x*y+y*x", "xy", "2*x*y", 304, "+x*y+y*x is +2*x*y."},
      {"x/2+x/3", "x", "(1/2+1/3)*x", 305,
       "+x/2 and +x/3 both have x in common, so we can combine them to give (1/2+1/3)*x."},
      // A rest that is a sum keeps its bracket: -4*(64+a)-4 is -4*(65+a).
      {"-4*(64+a)-4", "x", "4*(-(64+a)-1)", 305,
       "-4*(64+a) and -4 both have 4 in common, so we can combine them to give 4*(-(64+a)-1)."},
      // 2*3^.5 has no exact decimal, so the doubling keeps the root.
      {"3^.5*x+3^.5*x", "x", "2*3^.5*x", 304, "+3^.5*x+3^.5*x is +2*3^.5*x."},
      {"1.5*x+1.5*x", "x", "3*x", 304, "+1.5*x+1.5*x is +3*x."},
      {"x^2+x", "x", "x^2+x", 0, ""},
      {"x+1", "x", "x+1", 0, ""},
      {"3*x", "x", "3*x", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const PassRun run = run_pass(combine_terms, c.input, 3, c.variables);
    EXPECT_EQ(run.part, c.expected) << run.dump();
    EXPECT_EQ(run.changed, c.kind != 0);
    if (c.kind != 0) {
      ASSERT_EQ(run.steps.size(), 1u) << run.dump();
      EXPECT_EQ(run.steps[0].kind, c.kind);
      EXPECT_EQ(run.steps[0].description, c.sentence);
      EXPECT_EQ(run.steps[0].depth, 3);
      EXPECT_EQ(run.whole, c.expected);
      EXPECT_TRUE(SameValue(c.input, run.part));
    } else {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
    }
  }
}

TEST(CombineTerms, InsideALargerWholeOnlyThePartChanges) {
  test::TestContext t("x");
  std::string whole = "SIN(x+x)*2", expr = "x+x";
  EXPECT_TRUE(combine_terms(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "2*x");
  EXPECT_EQ(whole, "SIN(2*x)*2");
}

struct NumberCase {
  const char* input;
  const char* expected;
  int kind;
  const char* sentence;  // of the first step
};

TEST(CombineNumberTerms, AdditionsWithTheirSentences) {
  const NumberCase cases[] = {
      {"5+3", "8", 140, "The +5 plus 3 is +8."},
      {"x+5-3", "x+2", 141, "In x+5-3 the +5 minus 3 is +2."},
      {"3-5", "-2", 141, "The +3 minus 5 is -2."},
      {"-3-5", "-8", 141, "The -3 minus 5 is -8."},
      {"x+5-5", "x", 141, "In x+5-5 the +5 minus 5 is +0."},
      {"2+x+.5", "2.5+x", 140, "In 2+x+.5 the +2 plus .5 is +2.5."},
      {"x+2^3+1", "x+2^3+1", 0, ""},
      {"1.2345+1", "1.2345+1", 0, ""},  // 2.2345 would be written 2.235
      {"x+1", "x+1", 0, ""},
      // Numbers in factors are not number terms.
      {"2*x+3*y", "2*x+3*y", 0, ""},
      {"(x+2)*(y-3)", "(x+2)*(y-3)", 0, ""},
      // One number term in each of several sums: nothing to add.
      {"x*(x-2)-2*(x-2)", "x*(x-2)-2*(x-2)", 0, ""},
      {"(x+1)*(x-2)+3", "(x+1)*(x-2)+3", 0, ""},
      {"SIN(x+1)^2-COS(x-1)", "SIN(x+1)^2-COS(x-1)", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const PassRun run = run_pass(combine_number_terms, c.input, 1);
    EXPECT_EQ(run.part, c.expected) << run.dump();
    EXPECT_EQ(run.changed, c.kind != 0);
    if (c.kind == 0) {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
      continue;
    }
    ASSERT_EQ(run.steps.size(), 1u) << run.dump();
    EXPECT_EQ(run.steps[0].kind, c.kind);
    EXPECT_EQ(run.steps[0].description, c.sentence);
    EXPECT_EQ(run.steps[0].depth, 1);  // one addition: the caller's depth
    EXPECT_TRUE(SameValue(c.input, run.part));
  }
}

TEST(CombineNumberTerms, APairInOneBracketBesideLoneNumbers) {
  // Lone number terms in other sums do not hide a pair in one of them.
  for (const char* input : {"(x+1)*(2+3)-4", "x-1+SIN(x+2+3)", "(x+(1+2))-5"}) {
    SCOPED_TRACE(input);
    const PassRun run = run_pass(combine_number_terms, input, 1);
    EXPECT_TRUE(run.changed) << run.dump();
    EXPECT_FALSE(run.steps.empty()) << run.dump();
    EXPECT_TRUE(SameValue(input, run.part)) << run.part;
  }
}

TEST(CombineNumberTerms, BracketsFirstThenASummary) {
  const PassRun run = run_pass(combine_number_terms, "(2+3)*x+1+4", 1);
  EXPECT_EQ(run.part, "5*x+5") << run.dump();
  ASSERT_EQ(run.steps.size(), 3u) << run.dump();
  EXPECT_EQ(run.steps[0].description, "The +2 plus 3 is +5.");
  EXPECT_EQ(run.steps[0].expression, "=@5*x+1+4");
  EXPECT_EQ(run.steps[0].depth, 2);
  EXPECT_EQ(run.steps[1].description, "In 5*x+1+4 the +1 plus 4 is +5.");
  EXPECT_EQ(run.steps[1].expression, "=@5*x+5");
  EXPECT_EQ(run.steps[2].kind, 0);
  EXPECT_EQ(run.steps[2].depth, 1);
  EXPECT_EQ(run.steps[2].description, "Combine the terms.");
  EXPECT_EQ(run.steps[2].expression, "=@5*x+5");
  EXPECT_TRUE(SameValue("(2+3)*x+1+4", run.part));
}

TEST(CombineNumberTerms, SummaryNamesThePartInALargerWhole) {
  test::TestContext t("x");
  std::string whole = "SIN(x)*(1+2+3)", expr = "1+2+3";
  EXPECT_TRUE(combine_number_terms(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "6");
  EXPECT_EQ(whole, "SIN(x)*6");
  ASSERT_EQ(t.cx.record.size(), 3);
  EXPECT_EQ(t.cx.record.at(2).description, "1+2+3 is 6.");
}

// Each bracket's numbers are looked for in the whole at the bracket's own
// place: a later bracket whose text also stands in an earlier one must not
// change the earlier one (x^(4-1+1) would become x^(4-2)).
TEST(CombineNumberTerms, EachBracketChangesTheWholeAtItsOwnPlace) {
  struct Row {
    const char* whole;
    const char* expr;
    const char* expected;
  } rows[] = {
      {"Dx(-x^(2+1+1+1)-x^(1+1))", "-x^(2+1+1+1)-x^(1+1)", "-x^5-x^2"},
      {"Dx(x^(5-1-1+1)-x^(1+1))", "x^(5-1-1+1)-x^(1+1)", "x^4-x^2"},
      {"SIN(x)*(x^(3+1+1)+x^(1+1))", "x^(3+1+1)+x^(1+1)", "x^5+x^2"},
  };
  for (const Row& r : rows) {
    test::TestContext t("x");
    std::string whole = r.whole, expr = r.expr;
    EXPECT_TRUE(combine_number_terms(t.cx, whole, 1, expr));
    EXPECT_EQ(expr, r.expected) << r.whole;
    std::string expected_whole = r.whole;
    expected_whole.replace(expected_whole.find(r.expr), std::string(r.expr).size(), r.expected);
    EXPECT_EQ(whole, expected_whole) << r.whole;
    // Every stored whole keeps the value (inside its derivative operator).
    const auto inside = [](std::string text) {
      if (text.rfind("=@", 0) == 0) text.erase(0, 2);
      return text.rfind("Dx(", 0) == 0 ? text.substr(3, text.size() - 4) : text;
    };
    for (int i = 0; i <= t.cx.record.current; ++i)
      EXPECT_TRUE(SameValue(inside(r.whole), inside(t.cx.record.at(i).expression))) << r.whole;
  }
}

TEST(CombineNumberTerms, AddTwoNumbersMakesOneStep) {
  const PassRun run = run_pass(add_two_numbers, "1+2+3", 2);
  EXPECT_EQ(run.part, "3+3");
  ASSERT_EQ(run.steps.size(), 1u);
  EXPECT_EQ(run.steps[0].description, "In 1+2+3 the +1 plus 2 is +3.");
  EXPECT_EQ(run.steps[0].depth, 2);
}

// One reading tells both: a sum with two number terms (the pair a bracket
// holds, or the text outside every bracket) and whether the brackets match,
// as brackets_match reads them; a text nested deeper than the look's levels
// rules out no pair.
TEST(CombineNumberTerms, TheLookTellsPairsAndMatchingBrackets) {
  const std::string deep(40, '(');
  const std::string closed(40, ')');
  const struct {
    std::string text;
    bool pair;
    bool brackets_match;
  } cases[] = {
      {"", false, true},
      {"1+2", true, true},
      {"x+1", false, true},
      {"2*x+3", false, true},
      {"(1+2)*x", true, true},
      {"(1+x)*(2+y)", false, true},
      {"2^(1+1)-x", true, true},
      {"[x+1+2}", true, true},
      {"[1+2]", false, true},
      {")1+2", true, false},
      {"(1+2", true, false},
      {"x+(1", false, false},
      {")(", false, false},
      {"x)(+1", false, false},
      {"(x))+((1", false, false},
      {deep + "x" + closed, true, true},
      {deep + "x" + closed.substr(1), true, false},
  };
  for (const auto& c : cases) {
    const NumberTermsLook look = look_at_number_terms(c.text);
    EXPECT_EQ(look.pair, c.pair) << c.text;
    EXPECT_EQ(look.brackets_match, c.brackets_match) << c.text;
    EXPECT_EQ(brackets_match(c.text), c.brackets_match) << c.text;
  }
}

}  // namespace
}  // namespace tangra
