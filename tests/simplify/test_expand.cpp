// Expanding: powers of brackets as products, minus brackets, products
// multiplied out, quotients split over their numerators; the take-back of
// trials that change nothing, and the internal errors of overlong results.
#include <gtest/gtest.h>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/limits.h"
#include "simplify/expand.h"
#include "support/oracle.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::PassRun;
using test::run_pass;
using test::SameValue;

PassRun powers(const std::string& e, int limit = 4) {
  return run_pass([limit](Context& cx, std::string& w, int d,
                          std::string& p) { return expand_powers(cx, w, d, p, limit); },
                  e);
}
PassRun minus(const std::string& e) {
  return run_pass(
      [](Context& cx, std::string& w, int d, std::string& p) { return expand_minus(cx, w, d, p); },
      e);
}
PassRun quotients(const std::string& e, bool restricted) {
  return run_pass(
      [restricted](Context& cx, std::string& w, int d, std::string& p) {
        return expand_quotients(cx, w, d, p, restricted);
      },
      e);
}
PassRun products(const std::string& e) {
  return run_pass(
      [](Context& cx, std::string& w, int d, std::string& p) { return multiply_out(cx, w, d, p); },
      e);
}

TEST(ExpandPowers, PowersOfSumsWithinTheLimit) {
  struct Row {
    const char* input;
    bool changed;
    const char* result;
    const char* first_sentence;
  } rows[] = {
      {"(x+1)^2", true, "(x+1)*(x+1)", "(x+1)^2 is just a shorter way of writing (x+1)*(x+1)."},
      {"(x-1)^2+3", true, "(x-1)*(x-1)+3", nullptr},
      {"(x+1)^3", false, "(x+1)^3", nullptr},   // 2 terms times 3 exceeds 4
      {"(x+1)^10", false, "(x+1)^10", nullptr}, // the power must be one digit
      {"(x+y+1)^2", false, "(x+y+1)^2", nullptr},
      {"x^2", false, "x^2", nullptr},
      {"(x+1)^(1/2)", false, "(x+1)^(1/2)", nullptr},
      {"SIN(x)^2", false, "SIN(x)^2", nullptr},
  };
  for (const auto& r : rows) {
    const PassRun run = powers(r.input);
    EXPECT_EQ(run.changed, r.changed) << r.input;
    EXPECT_EQ(run.part, r.result) << r.input << "\n" << run.dump();
    EXPECT_TRUE(SameValue(r.input, run.part)) << r.input;
    if (!r.changed) {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
    }
    if (r.first_sentence) {
      ASSERT_GE(run.steps.size(), 2u) << run.dump();
      EXPECT_EQ(run.steps[0].description, r.first_sentence);
      EXPECT_EQ(run.steps[0].kind, 120);
      EXPECT_EQ(run.steps[0].depth, 2);
      EXPECT_EQ(run.steps[0].expression, "=@(x+1)*(x+1)");
      // The summary names the differing parts, without a full stop.
      EXPECT_EQ(run.steps[1].kind, 0);
      EXPECT_EQ(run.steps[1].depth, 1);
      EXPECT_EQ(run.steps[1].description, "(x+1)^2 is (x+1)*(x+1)");
    }
  }
  // A larger limit lets the cube through.
  const PassRun cube = powers("(x+1)^3", 6);
  EXPECT_EQ(cube.part, "(x+1)*(x+1)*(x+1)");
}

TEST(ExpandMinus, SignsChangeInsideTheBracket) {
  struct Row {
    const char* input;
    bool changed;
    const char* result;
  } rows[] = {
      {"a-(b-c)", true, "a-b+c"},
      {"x-(x^2+1)", true, "x-x^2-1"},
      {"a-(-b+c)", true, "a+b-c"},
      {"-(x+1)", true, "-x-1"},
      {"x-(x+1)+(x-2)", true, "x-x-1+(x-2)"},
      {"-(x)", false, "-(x)"},        // one term: left to the bracket tidying
      {"x-(x+1)^2", false, "x-(x+1)^2"},
      {"x-(x+1)*y", false, "x-(x+1)*y"},
      {"x-(x+1)/2", false, "x-(x+1)/2"},
  };
  for (const auto& r : rows) {
    const PassRun run = minus(r.input);
    EXPECT_EQ(run.changed, r.changed) << r.input << "\n" << run.dump();
    if (r.changed) {
      EXPECT_TRUE(SameValue(r.input, run.part)) << r.input << " -> " << run.part;
      EXPECT_TRUE(SameValue(r.input, run.whole)) << r.input << " -> " << run.whole;
      ASSERT_FALSE(run.steps.empty());
      EXPECT_EQ(run.steps[0].kind, 121);
    } else {
      EXPECT_EQ(run.part, r.input);
      EXPECT_TRUE(run.steps.empty());
    }
  }
  const PassRun abc = minus("a-(b-c)");
  EXPECT_EQ(abc.part, "a-b+c");
  EXPECT_EQ(abc.whole, "a-b+c");
  EXPECT_TRUE(abc.has_sentence(
      "The minus sign outside the bracket in -(b-c) means that when we remove the bracket, we have "
      "to change the sign of each term of b-c. Changing the signs gives us -b+c."))
      << abc.dump();
  // The summary names only what differs: the common term a is left out.
  EXPECT_TRUE(abc.has_sentence("After removing brackets, -(b-c) is -b+c.")) << abc.dump();
}

TEST(ExpandQuotients, QuotientSplitOverItsNumerator) {
  const PassRun half = quotients("(x+1)/2", false);
  ASSERT_TRUE(half.changed) << half.dump();
  EXPECT_TRUE(SameValue("(x+1)/2", half.part));
  ASSERT_FALSE(half.steps.empty());
  EXPECT_EQ(half.steps[0].kind, 124);
  EXPECT_EQ(half.steps[0].description.rfind("To expand (x+1)/2, each term of x+1 becomes a new "
                                            "quotient, with a denominator of 2. So we get ",
                                            0),
            0u)
      << half.dump();

  const PassRun with_multiplier = quotients("3*(x+1)/y", false);
  ASSERT_TRUE(with_multiplier.changed) << with_multiplier.dump();
  EXPECT_EQ(with_multiplier.steps[0].kind, 122);
  EXPECT_EQ(with_multiplier.steps[0].description.rfind(
                "Look at 3*(x+1)/y. To remove the bracket from (x+1) we have to multiply each term "
                "of x+1 through by 3/y. This gives us ",
                0),
            0u)
      << with_multiplier.dump();
  EXPECT_TRUE(SameValue("3*(x+1)/y", with_multiplier.part, 'y'));

  // Restricted: only multipliers and divisors without letters.
  EXPECT_FALSE(quotients("3*(x+1)/y", true).changed);
  EXPECT_TRUE(quotients("(x+1)/2", true).changed);
  // A bracket in the denominator is not split.
  EXPECT_FALSE(quotients("2/(x+1)", false).changed);
  const PassRun negative = quotients("-(x-1)/3", false);
  EXPECT_TRUE(SameValue("-(x-1)/3", negative.part)) << negative.part;
}

TEST(MultiplyOut, ProductsOfBracketsKeepTheirValue) {
  // The last rows put a term with nothing to multiply out, met once for each
  // of its '*', in front of one that has a bracket to multiply out.
  const char* rows[] = {"2*(x+1)",
                        "(x+1)*(x-1)",
                        "x*(x+3)+1",
                        "-2*(x-1)*y",
                        "3*(x+1)/2",
                        "(x+1)*(x+2)*(x+3)",
                        "x^2*(SIN(x)+1)",
                        "x*y*SIN(x)+(x+1)*(x-2)",
                        "(x+1)^2*y*x-(x-1)*(y+1)"};
  for (const char* input : rows) {
    const PassRun run = products(input);
    EXPECT_TRUE(run.changed) << input;
    EXPECT_TRUE(SameValue(input, run.part)) << input << " -> " << run.part << "\n" << run.dump();
    EXPECT_TRUE(SameValue(input, run.whole)) << input << " -> " << run.whole;
    bool multiplied = false;
    for (const Step& s : run.steps) multiplied = multiplied || s.kind == 123;
    EXPECT_TRUE(multiplied) << run.dump();
  }
  const PassRun two = products("2*(x+1)");
  EXPECT_TRUE(two.has_sentence(
      "To expand 2*(x+1) we have to multiply each term of x+1 through by 2. This gives us "
      "2*x+2."))
      << two.dump();
  EXPECT_EQ(two.steps.back().kind, 0);
  EXPECT_EQ(two.steps.back().description.rfind("Expanding ", 0), 0u);
  EXPECT_FALSE(products("x*SIN(x)").changed);
  EXPECT_FALSE(products("(x+1)^2*2").changed);
}

TEST(Expand, TrialThatChangesNothingLeavesTheRecordAsItWas) {
  // Multiplying out a product that the simplifier gathers again leaves the
  // whole expression as it was: everything is taken back.
  test::TestContext t;
  const test::PassFn expansions[] = {
      multiply_out,
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        return expand_quotients(cx, whole, depth, part, false);
      },
      expand_minus,
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        return expand_powers(cx, whole, depth, part, 4);
      },
  };
  for (const char* input : {"x*SIN(x)", "2/(x+1)", "x^3+1"})
    for (const test::PassFn& expansion : expansions) test::expect_no_trace(t, expansion, input);
}

TEST(Expand, ChangeChecksKeepTheOperatorOfASignedOldText) {
  // The old text begins with its own minus sign and stands behind a bracket:
  // the operator it takes away must come back with the new text.
  test::TestContext t;
  Context& cx = t.cx;
  const std::string before = "x-(-(x^2+1)-x^3+x*7)";
  std::string whole = before;
  start_step(cx, 0);
  build_descrip(cx, {"test"});
  change_ok_first(cx, whole, "-x^3+x*7", "-x^3+7*x", 1);
  EXPECT_EQ(whole, "x-(-(x^2+1)-x^3+7*x)");
  EXPECT_TRUE(SameValue(before, whole));
  // A run of terms behind a variable: the context test alone would reject
  // it (the x in front looks like the letter of a derivative operator).
  std::string run = "x-x^3*4-5";
  start_step(cx, 0);
  build_descrip(cx, {"test"});
  change_ok_first(cx, run, "-x^3*4", "-4*x^3", 1);
  EXPECT_EQ(run, "x-4*x^3-5");
  std::string minus = "x-(x+1)+(x-2)";
  std::string neu = "-x-1";
  start_step(cx, 121);
  build_descrip(cx, {"test"});
  change_ok3(cx, minus, "-(x+1)", neu, 1);
  EXPECT_EQ(minus, "x-x-1+x-2");
}

TEST(Expand, TrialGivesUpWhenStepsRunOut) {
  // With the record nearly full a multiplying-out trial takes itself back
  // instead of abandoning the solve with "Too many steps".
  test::TestContext t;
  Context& cx = t.cx;
  reset_record(cx);
  for (int i = 0; i < kMaxSteps - 10; ++i) {
    start_step(cx, 0);
    build_descrip(cx, {"filler"});
    set_expression(cx, "(x+1)*(x+2)", i > 0);
  }
  const std::string before = test::record_text(cx);
  std::string whole = "(x+1)*(x+2)", part = whole;
  EXPECT_FALSE(multiply_out(cx, whole, 1, part));
  EXPECT_FALSE(expand_quotients(cx, whole, 1, part, false));
  EXPECT_EQ(part, "(x+1)*(x+2)");
  EXPECT_EQ(test::record_text(cx), before);
  // Nothing is remembered as "nothing to do": with room it multiplies out.
  EXPECT_NE(cx.memos.multiply_out, "(x+1)*(x+2)");
  reset_record(cx);
  EXPECT_TRUE(multiply_out(cx, whole, 1, part));
}

TEST(Expand, MemoSkipsAPartThatHadNothingToDo) {
  test::TestContext t;
  Context& cx = t.cx;
  // The bracket is raised to a power: there is no bracket factor to multiply.
  std::string whole = "SIN(x)*(x+1)^2", part = whole;
  EXPECT_FALSE(multiply_out(cx, whole, 1, part));
  EXPECT_EQ(cx.memos.multiply_out, "SIN(x)*(x+1)^2");
  std::string q = "2/(x+1)", qw = q;
  EXPECT_FALSE(expand_quotients(cx, qw, 1, q, false));
  EXPECT_EQ(cx.memos.expand_quotients, "2/(x+1)");
}

TEST(Expand, OverlongProductsRaiseTheirErrors) {
  // 79 characters inside, squared: the product needs 2*81+3 characters.
  std::string inside = "x";
  while (inside.size() < 79) inside += "+x";
  const std::string factor = "(" + inside + ")^2";
  test::TestContext t;
  Context& cx = t.cx;
  std::string whole = factor, part = factor;
  try {
    expand_powers(cx, whole, 1, part, 200);
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_TRUE(e.number() == 56 || e.number() == 57) << e.number();
    EXPECT_EQ(e.message(), "Error " + std::to_string(e.number()) + ": Problem grows too long.");
  }
  std::string product = "(" + inside.substr(0, 75) + ")*(" + inside.substr(0, 75) + ")";
  std::string pw = product, pp = product;
  try {
    multiply_out(cx, pw, 1, pp);
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_EQ(e.number(), 62);
  }
}

}  // namespace
}  // namespace tangra
