// The solution record: steps, change checks, pass summaries, limits, and
// the expression difference that names what a pass changed.
#include <gtest/gtest.h>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "record/steps.h"
#include "record/visibility.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::TestContext;

int error_number(const std::function<void()>& f) {
  try {
    f();
  } catch (const InternalError& e) {
    return e.number();
  }
  return 0;
}

TEST(ChangeOk, ReciprocalIsSearchedAsADivision) {
  TestContext t("x");
  std::string whole = "2/x";
  start_step(t.cx, 5);
  build_descrip(t.cx, {"Rewrite ", "1/x", "."});
  EXPECT_TRUE(change_ok_first(t.cx, whole, "1/x", "x^(-1)", 2));
  EXPECT_EQ(whole, "2*x^(-1)");
  const Step& s = t.cx.record.at(0);
  EXPECT_EQ(s.expression, "=@2*x^(-1)");
  EXPECT_EQ(s.depth, 2);
  EXPECT_EQ(s.kind, 5);
  EXPECT_EQ(s.description, "Rewrite 1/x.");
}

TEST(ChangeOk, AbsentOldTextDiscardsTheStepAndStillSucceeds) {
  TestContext t("x");
  std::string whole = "x^2";
  start_step(t.cx, 0);
  build_descrip(t.cx, {"first"});
  set_expression(t.cx, whole, false);
  start_step(t.cx, 7);
  build_descrip(t.cx, {"never shown"});
  EXPECT_TRUE(change_ok_first(t.cx, whole, "SIN(x)", "COS(x)", 1));
  EXPECT_EQ(t.cx.record.current, 0);
  EXPECT_EQ(t.cx.record.last_description, 0);
  EXPECT_EQ(t.cx.record.last_expression, 0);
  EXPECT_EQ(whole, "x^2");
}

TEST(ChangeOk, AClaimedChangeThatDidNotHappenIsAnInternalError) {
  TestContext t("x");
  std::string whole = "x+1";
  start_step(t.cx, 0);
  build_descrip(t.cx, {"same"});
  EXPECT_EQ(error_number([&] { change_ok_first(t.cx, whole, "x", "x", 1); }), 32);
  EXPECT_EQ(t.channel.messages().back(), "Error 32: change_ok().");
}

// A change whose result has more of one bracket than of the other is an
// internal error; brackets that pair up, however many, are not.
TEST(ChangeOk, AResultWithUnpairedBracketsIsAnInternalError) {
  struct Row {
    const char* whole;
    const char* neu;
    int error;
  } rows[] = {
      {"x+1", "(x", 33},      {"x+1", "x)", 33},        {"x+1", "((x)", 33},
      {"x+1", "SIN(x)", 0},   {"x+1", "(SIN(x)+1)^2", 0}, {"x+1", ")x(", 0},
  };
  for (const Row& r : rows) {
    TestContext t("x");
    std::string whole = r.whole;
    start_step(t.cx, 0);
    build_descrip(t.cx, {"change"});
    EXPECT_EQ(error_number([&] { change_ok_first(t.cx, whole, "x", r.neu, 1); }), r.error) << r.neu;
  }
}

TEST(ChangeOk, VariantsReplaceTermsAndEveryOccurrence) {
  TestContext t("x");
  std::string whole = "a-(b-c)";
  std::string neu = "-b+c";
  start_step(t.cx, 121);
  build_descrip(t.cx, {"minus"});
  change_ok3(t.cx, whole, "-(b-c)", neu, 2);
  EXPECT_EQ(whole, "a-b+c");
  std::string w4 = "SIN(2*x)+2*x";
  start_step(t.cx, 0);
  build_descrip(t.cx, {"all"});
  change_ok4(t.cx, w4, "2*x", "u", 2);
  EXPECT_EQ(w4, "SIN(u)+u");
}

// The change change_shows keeps serves the change check only for the texts,
// position and settings it was worked out from: whatever differs gets the
// whole worked out afresh, as a context that never asked would.
TEST(ChangeShows, TheKeptChangeServesOnlyTheSameCheck) {
  struct Row {
    const char* shown_whole;
    const char* whole;
    int pos;
    const char* variables;
    const char* expected;
  } rows[] = {
      {"x*2+SIN(x*2)", "x*2+SIN(x*2)", 1, "x", "2*x+SIN(x*2)"},
      {"x*2+SIN(x*2)", "x*2+COS(x*2)", 1, "x", "2*x+COS(x*2)"},
      {"x*2+SIN(x*2)", "x*2+SIN(x*2)", 4, "x", "x*2+SIN(2*x)"},
      {"x*2+SIN(x*2)", "x*2+SIN(x*2)", 1, "a", "2*x+SIN(x*2)"},
  };
  for (const Row& r : rows) {
    TestContext t("x");
    EXPECT_TRUE(change_shows(t.cx, r.shown_whole, "x*2", "2*x"));
    t.cx.variables = r.variables;
    std::string whole = r.whole;
    record_change(t.cx, 1, {"order"}, whole, "x*2", "2*x", 1, r.pos);
    EXPECT_EQ(whole, r.expected) << r.whole << " from " << r.pos;
    TestContext fresh(r.variables);
    std::string alone = r.whole;
    record_change(fresh.cx, 1, {"order"}, alone, "x*2", "2*x", 1, r.pos);
    EXPECT_EQ(whole, alone) << r.whole << " from " << r.pos;
    // Served once: the same check again works the change out itself.
    std::string again = r.whole;
    record_change(t.cx, 1, {"order"}, again, "x*2", "2*x", 1, r.pos);
    EXPECT_EQ(again, alone) << r.whole << " again";
  }
}

// A group that begins with its own minus sign takes the place of an
// operator only where an operand stands in front of it: each occurrence
// decides for itself, not the first one for all.
TEST(ChangeOk, AMinusGroupKeepsTheOperatorWhereverItStands) {
  struct Row {
    const char* whole;
    const char* old;
    const char* neu;
    const char* expected;
  } rows[] = {
      {"-(x^2+1)^(-2)*(2*x*x-(x^2+1))/(2*x^2)", "-(x^2+1)", "-x^2-1",
       "-(x^2+1)^(-2)*(2*x*x-x^2-1)/(2*x^2)"},
      {"-(x-2)^2*x-(x-2)", "-(x-2)", "-x+2", "-(x-2)^2*x-x+2"},
      {"a-(b-c)", "-(b-c)", "-b+c", "a-b+c"},
      {"(-(b-c))*a", "-(b-c)", "-b+c", "(-b+c)*a"},
      {"x*(-(b-c)+a)", "-(b-c)", "-b+c", "x*(-b+c+a)"},
      // Standing only as a factor, the group keeps a bracket round the new signs.
      {"COS(4)*(-(x^2-x)*COSH(x-3)+1)", "-(x^2-x)", "-x^2+x", "COS(4)*((-x^2+x)*COSH(x-3)+1)"},
      {"a*(-(x-1)/x)", "-(x-1)", "-x+1", "a*(-x+1)/x"},
  };
  for (const Row& r : rows) {
    TestContext t("x");
    std::string whole = r.whole;
    std::string neu = r.neu;
    start_step(t.cx, 121);
    build_descrip(t.cx, {"minus"});
    change_ok3(t.cx, whole, r.old, neu, 2);
    EXPECT_EQ(whole, r.expected) << r.whole;
    EXPECT_TRUE(test::SameValue(r.whole, whole)) << r.whole;
  }
}

TEST(Record, TwoHundredStepsFitAndTheNextRaisesTooManySteps) {
  TestContext t;
  for (int i = 0; i < kMaxSteps; ++i) start_step(t.cx, 0);
  EXPECT_EQ(t.cx.record.size(), kMaxSteps);
  EXPECT_EQ(error_number([&] { start_step(t.cx, 0); }), 47);
  EXPECT_EQ(t.cx.record.size(), kMaxSteps);
  EXPECT_EQ(t.channel.messages().back(), "Error 47: Too many steps.");
}

TEST(Record, DescriptionLimitsAre639CharactersAnd26Pieces) {
  TestContext t;
  start_step(t.cx, 0);
  build_descrip(t.cx, {std::string(639, 'a')});
  EXPECT_EQ(t.cx.record.at(0).description.size(), 639u);
  EXPECT_EQ(error_number([&] { build_descrip(t.cx, {std::string(640, 'a')}); }), 45);
  EXPECT_EQ(error_number([&] {
              build_descrip(t.cx, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                   "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
                                   "!"});
            }),
            44);
  std::string out;
  EXPECT_EQ(error_number([&] { concat(t.cx, out, {std::string(160, 'x')}); }), 43);
  concat(t.cx, out, {std::string(158, 'x'), "y"});
  EXPECT_EQ(out.size(), 159u);
}

TEST(Record, TruncateTakesStepsBack) {
  TestContext t;
  for (int i = 0; i < 5; ++i) {
    start_step(t.cx, i);
    build_descrip(t.cx, {"s"});
    set_expression(t.cx, "x", i > 0);
  }
  truncate_steps(t.cx, 1);
  EXPECT_EQ(t.cx.record.current, 1);
  EXPECT_EQ(t.cx.record.last_description, 1);
  EXPECT_EQ(t.cx.record.last_expression, 1);
  EXPECT_TRUE(t.cx.record.at(2).description.empty());
  free_steps(t.cx);
  EXPECT_EQ(t.cx.record.current, -1);
}

TEST(Passes, OneStepTakesThePassDepthSeveralGetASummary) {
  TestContext t("x");
  std::string whole = "3*x+2*x+5";
  std::string part = whole;
  const PassStart one = begin_pass(t.cx, whole, part);
  start_step(t.cx, 320);
  build_descrip(t.cx, {"combine"});
  change_ok_first(t.cx, whole, "3*x+2*x", "5*x", 2);
  part = whole;
  close_pass(t.cx, one, whole, part, 1, "Simplify.", "Simplifying D1 gives us D2.");
  EXPECT_EQ(t.cx.record.current, 0);
  EXPECT_EQ(t.cx.record.at(0).depth, 1);

  whole = "3*x+2*x+5";
  part = whole;
  free_steps(t.cx);
  const PassStart two = begin_pass(t.cx, whole, part);
  start_step(t.cx, 305);
  build_descrip(t.cx, {"gather"});
  change_ok_first(t.cx, whole, "3*x+2*x", "(3+2)*x", 2);
  start_step(t.cx, 140);
  build_descrip(t.cx, {"add"});
  change_ok_first(t.cx, whole, "3+2", "5", 2);
  part = whole;
  close_pass(t.cx, two, whole, part, 1, "Simplify.", "Simplifying D1 gives us D2.");
  ASSERT_EQ(t.cx.record.current, 2);
  EXPECT_EQ(t.cx.record.at(2).description, "Simplifying 3*x+2*x gives us 5*x.");
  EXPECT_EQ(t.cx.record.at(2).depth, 1);
  EXPECT_EQ(t.cx.record.at(2).kind, 0);
  EXPECT_EQ(t.cx.record.at(2).expression, "=@5*x+5");
}

TEST(Passes, TitleAndPrefixNameThePartUnlessItIsTheWhole) {
  TestContext t;
  EXPECT_EQ(pass_title(t.cx, "2*x^(-1)", "2*x^(-1)", "2/x", "Tidy up.", "Tidying up D1 gives us D2."),
            "Tidy up.");
  EXPECT_EQ(pass_title(t.cx, "-x^(-1)", "x^(-1)", "1/x", "Tidy up.", "Tidying up D1 gives us D2."),
            "Tidy up.");
  EXPECT_EQ(pass_title(t.cx, "a+x^(-1)", "x^(-1)", "1/x", "Tidy up.", "Tidying up D1 gives us D2."),
            "Tidying up x^(-1) gives us 1/x.");
  EXPECT_EQ(in_prefix("6/3", "6/3", "The 6 divided by 3 is 2."), "The 6 divided by 3 is 2.");
  EXPECT_EQ(in_prefix("x+6/3", "6/3", "T", "he 6 divided by 3 is 2."),
            "In 6/3 the 6 divided by 3 is 2.");
}

TEST(Trials, AnOverflowInsideATrialTakesItBackQuietly) {
  TestContext t("x");
  std::string whole = "x+1";
  std::string part = whole;
  start_step(t.cx, 0);
  set_expression(t.cx, whole, false);
  const bool kept = run_trial(t.cx, whole, part, [&](const PassStart&) {
    start_step(t.cx, 120);
    build_descrip(t.cx, {"grow"});
    change_ok_first(t.cx, whole, "x+1", "(x+1)*(x+1)", 2);
    part = whole;
    std::string big(150, 'x');
    replace_all(t.cx, big, "x", "xx");  // outgrows the buffer
    return true;
  });
  EXPECT_FALSE(kept);
  EXPECT_EQ(whole, "x+1");
  EXPECT_EQ(part, "x+1");
  EXPECT_EQ(t.cx.record.current, 0);
  EXPECT_TRUE(t.channel.entries.empty());
  EXPECT_EQ(t.cx.trials_open, 0);
  // Outside a trial the same overflow abandons the solve with its message.
  std::string big(150, 'x');
  EXPECT_EQ(error_number([&] { replace_all(t.cx, big, "x", "xx"); }), 3);
  EXPECT_EQ(t.channel.messages().back(), "Error 3: Problem grows too long.");
}

TEST(ExpressionDifference, PeelsOffWhatTheTwoHaveInCommon) {
  TestContext t("x");
  struct Row {
    const char* old_text;
    const char* new_text;
    const char* d1;
    const char* d2;
  } rows[] = {
      {"3*x+2*x+5", "5*x+5", "3*x+2*x", "5*x"},
      {"SIN(2*x*3)", "SIN(6*x)", "2*x*3", "6*x"},
      {"x+1", "x+1", "x+1", "x+1"},
      {"-2*3*x", "-6*x", "2*3", "6"},
      // Sums and products met after a peel that took something off, and
      // after one that took nothing.
      {"-(x+1)", "-(x+2)", "1", "2"},
      {"1/(2*x+1)", "1/(3*x+1)", "2", "3"},
      {"x^2*(x+1)", "x^2*(x+3)", "1", "3"},
      {"-2*x+SIN(x)", "-2*x+COS(x)", "SIN(x)", "COS(x)"},
      {"Dx(x^2+1)", "Dx(x^2+3)", "1", "3"},
      {"(x+1)/(x-1)", "(x+2)/(x-1)", "(x+1)/(x-1)", "(x+2)/(x-1)"},
      {"-(x)*0", "-(y)*0", "(x)*0", "(y)*0"},
      // Factors that match nowhere: the closing peel comes back to the texts
      // compared, or, with a power of one written out, to other ones.
      {"COS(2*x)*2", "2*COS(2*x)", "COS(2*x)*2", "2*COS(2*x)"},
      {"x^1*3", "3*x", "x*3", "3*x"},
      {"-x^2*3+1", "-3*x^2+1", "x^2*3", "3*x^2"},
  };
  for (const auto& r : rows) {
    std::string d1, d2;
    expression_difference(t.cx, r.old_text, r.new_text, d1, d2);
    EXPECT_EQ(d1, r.d1) << r.old_text;
    EXPECT_EQ(d2, r.d2) << r.old_text;
  }
}

// Differences are kept in the context and looked up again: a kept one must be
// what working it out again would give at the later call's budget. With too
// little budget left the difference is the two texts themselves.
TEST(ExpressionDifference, KeptDifferencesGiveWhatWorkingOutAgainGives) {
  const struct {
    const char* old_text;
    const char* new_text;
    int stack_used;
  } calls[] = {
      {"3*x+2*x+5", "5*x+5", 0},
      {"3*x+2*x+5", "5*x+5", kStackBudget - 3000},  // refused: the kept one is not used
      {"3*x+2*x+5", "5*x+5", 0},
      {"-2*3*x", "-6*x", kStackBudget - 3000},      // refused: nothing kept
      {"-2*3*x", "-6*x", 0},
  };
  TestContext t("x");
  for (const auto& c : calls) {
    t.cx.stack_used = c.stack_used;
    std::string d1, d2;
    expression_difference(t.cx, c.old_text, c.new_text, d1, d2);
    TestContext fresh("x");
    fresh.cx.stack_used = c.stack_used;
    std::string e1, e2;
    expression_difference(fresh.cx, c.old_text, c.new_text, e1, e2);
    EXPECT_EQ(d1, e1) << c.old_text << " at " << c.stack_used;
    EXPECT_EQ(d2, e2) << c.old_text << " at " << c.stack_used;
    EXPECT_EQ(t.cx.stack_used, c.stack_used);
  }
}

TEST(Visibility, ShownStepsSkipDeeperAndUnchangedSteps) {
  TestContext t;
  const struct {
    int depth;
    const char* expr;
  } steps[] = {{1, "a"}, {2, "b"}, {2, "c"}, {1, "c"}, {1, "c"}, {1, "d"}};
  for (const auto& s : steps) {
    start_step(t.cx, 0);
    set_depth(t.cx, s.depth);
    set_expression(t.cx, s.expr, true);
  }
  EXPECT_EQ(shown_steps(t.cx.record, 1), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(shown_steps(t.cx.record, 2), (std::vector<int>{0, 1, 2, 5}));
}

}  // namespace
}  // namespace tangra
