// The arithmetic clean-up: dividing and multiplying numbers with their
// sentences and kinds, the warnings, the summary step, "+C", and the number
// helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "core/internal_error.h"
#include "record/steps.h"
#include "simplify/clean_up.h"
#include "simplify/scan.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::PassRun;
using test::run_pass;
using test::SameValue;
using test::TestContext;

constexpr const char* kDivisionByZero = "Warning: division by zero.";

struct ArithmeticCase {
  const char* input;
  test::PassFn rule;
  const char* expected;
  int kind;              // of the first step; 0: no step
  const char* sentence;  // of the first step
};

TEST(DivisionRules, TheTwoDivisionRulesTogetherAsEachInTurn) {
  for (const char* text : {"6/3*x/(2*y)", "1/2*x/(3*x)", "1/2+3/(2*x)", "4/2*x+6/(3*x)",
                           "1/2*y/(x+1)", "x/0+1/(2*x)*4", "3/(x+1)*2", "2/(4*x)+1/3",
                           "(1/2*x/(y+1)", "x/2*3/(3*y)", "6/3/(x+1)",
                           "6/(4/4*x)*3"}) {
    SCOPED_TRACE(text);
    TestContext both("xy"), each("xy");
    both.cx.solving = each.cx.solving = true;  // so that stop polls are made
    std::string whole_both = text, part_both = text, whole_each = text, part_each = text;
    division_rules(both.cx, whole_both, 2, part_both);
    divide_numbers(each.cx, whole_each, 2, part_each);
    divide_into_bracket(each.cx, whole_each, 2, part_each);
    EXPECT_EQ(part_both, part_each);
    EXPECT_EQ(whole_both, whole_each);
    EXPECT_EQ(both.cx.record.size(), each.cx.record.size());
    EXPECT_EQ(both.channel.messages(), each.channel.messages());
    EXPECT_EQ(both.channel.polls, each.channel.polls);
  }
}

TEST(DivideIntoBracket, BracketsWithoutANumberFactorArePassedOverWithTheSamePolls) {
  const struct {
    const char* expr;
    bool changed;
    long polls;
  } rows[] = {
      {"2/(1+4*x^2)", false, 2},    // passed over: a sum inside
      {"6/(3*x+1)", false, 2},      // passed over: a sum inside
      {"3/(x^2)*2", false, 2},      // passed over: the 2 inside is a power
      {"6/((3*x))*2", false, 2},    // passed over: the 3 is one bracket deeper
      {"3/(-2*x)*5", false, 2},     // read: a leading '-'
      {"6/(3*x)", true, -1},
      {"6/(x*3)", true, -1},
      {"6/(-x*3)*x", true, -1},
  };
  for (const auto& r : rows) {
    TestContext t("x");
    t.cx.solving = true;
    std::string whole = r.expr, expr = whole;
    EXPECT_EQ(divide_into_bracket(t.cx, whole, 1, expr), r.changed) << r.expr;
    if (r.polls >= 0) {
      EXPECT_EQ(t.channel.polls, r.polls) << r.expr;
    }
  }
}

TEST(DivideNumbers, SmallWholeNumbersWithoutACommonDivisorArePassedOverWithTheSamePolls) {
  const struct {
    const char* expr;
    bool changed;
    long polls;
  } rows[] = {
      {"1/2*u^(-1/2)", false, 3},   // passed over: only 1 over 2, twice
      {"3/2*x/5", false, 3},        // passed over: 3 and 2, 3 and 5
      {"x/2+1/999", false, 3},      // passed over
      {"1/1000*x", false, 2},       // read: 1000 is too large
      {"3/02*x", false, 2},         // read: a leading 0
      {"1/.5", true, -1},           // a point
      {"3/1*x", true, -1},          // over 1
      {"3*x/2/9", true, -1},        // 3 and 9
      {"2*x/4", true, -1},
  };
  for (const auto& r : rows) {
    TestContext t("xu");
    t.cx.solving = true;
    std::string whole = r.expr, expr = whole;
    EXPECT_EQ(divide_numbers(t.cx, whole, 1, expr), r.changed) << r.expr;
    if (r.polls >= 0) {
      EXPECT_EQ(t.channel.polls, r.polls) << r.expr;
    }
  }
}

TEST(Arithmetic, RulesRewriteWithTheirSentences) {
  const ArithmeticCase cases[] = {
      {"6/3", divide_numbers, "2", 142, "The 6 divided by 3 is 2."},
      {"x+6/3", divide_numbers, "x+2", 142, "In 6/3 the 6 divided by 3 is 2."},
      {"x-6/3", divide_numbers, "x-2", 142, "In 6/3 the 6 divided by 3 is 2."},
      {"4/6", divide_numbers, "2/3", 143, "We can cancel the top and bottom by 2 to give 2/3."},
      {"2.5/5", divide_numbers, "1/2", 143, "We can cancel the top and bottom by 2.5 to give 1/2."},
      {"2*x/4", divide_numbers, "x/2", 143, "We can cancel the top and bottom by 2 to give x/2."},
      {"x/2*4", divide_numbers, "x*2", 142, "The 4 divided by 2 is 2."},
      {"6/2/3", divide_numbers, "1", 142, "The 6 divided by 2 is 3."},
      {"2/3", divide_numbers, "2/3", 0, ""},
      {"3/7", divide_numbers, "3/7", 0, ""},
      {"1/3", divide_numbers, "1/3", 0, ""},
      {".6/.4", divide_numbers, ".6/.4", 0, ""},
      {"x/6/3", divide_numbers, "x/6/3", 0, ""},
      {"6/3^2", divide_numbers, "6/3^2", 0, ""},
      {"6/(3*x)", divide_into_bracket, "2/x", 142, "The 6 divided by 3 is 2."},
      {"4/(6*x)", divide_into_bracket, "2/(3*x)", 143,
       "We can cancel the top and bottom by 2 to give 2/(3*x)."},
      {"6/(3/x)", divide_into_bracket, "2/(1/x)", 142, "The 6 divided by 3 is 2."},
      // The 3 of x/3 divides the bracket: 6/(x/3) is 18/x, not 2/x.
      {"6/(x/3)", divide_into_bracket, "6/(x/3)", 0, ""},
      {"6/(1/x)", divide_into_bracket, "6/(1/x)", 0, ""},
      {"6/(3^2*x)", divide_into_bracket, "6/(3^2*x)", 0, ""},
      // The 1 of (-1) carries the bracket's sign: 3/(-1)*y is not 3/y.
      {"3/(-1)*y", divide_into_bracket, "3/(-1)*y", 0, ""},
      {"3/(-3*x)", divide_into_bracket, "3/(-3*x)", 0, ""},
      {"3*x*4", multiply_numbers, "12*x", 144, "The 3 times 4 is 12."},
      {"y+3*x*4", multiply_numbers, "y+12*x", 144, "In 3*x*4 the 3 times 4 is 12."},
      {"0.5*4", multiply_numbers, "2", 144, "The 0.5 times 4 is 2."},
      {"0.1*3", multiply_numbers, ".3", 144, "The 0.1 times 3 is .3."},
      {"2*3/x", multiply_numbers, "6/x", 144, "The 2 times 3 is 6."},
      {"1/x*3", multiply_numbers, "3/x", 144, "The 1 times 3 is 3."},
      {"1/x*1/y", multiply_numbers, "1/x*1/y", 0, ""},
      {"x^2*3", multiply_numbers, "x^2*3", 0, ""},
      // A product or quotient that the number format would round is left.
      {"1.25*1.25", multiply_numbers, "1.25*1.25", 0, ""},
      {"1/281474976710656", divide_numbers, "1/281474976710656", 0, ""},
      {"1.5*1.5", multiply_numbers, "2.25", 144, "The 1.5 times 1.5 is 2.25."},
      // A number factor spliced out leaves "1*" behind: the rest of the
      // expression must survive the tidying.
      {"2+2*.5+4-2", multiply_numbers, "2+1+4-2", 144, "In 2*.5 the 2 times .5 is 1."},
      {"3/(2*.5)*x", multiply_numbers, "3*x", 144, "In 2*.5 the 2 times .5 is 1."},
      {"2*3^2", multiply_numbers, "2*3^2", 0, ""},
      // Numbers in different terms or brackets are no pair.
      {"(x+2)*3*(x-4)", multiply_numbers, "(x+2)*3*(x-4)", 0, ""},
      {"2*x-3*y", multiply_numbers, "2*x-3*y", 0, ""},
      {"6*x-y/3", divide_numbers, "6*x-y/3", 0, ""},
      {"(x+6)/(3+x)", divide_numbers, "(x+6)/(3+x)", 0, ""},
      {"(x+6)/(3*x)", divide_into_bracket, "(x+6)/(3*x)", 0, ""},
      {"6*x-y/(3*x)", divide_into_bracket, "6*x-y/(3*x)", 0, ""},
      {"x*(2*3)", multiply_numbers, "x*6", 144, "In 2*3 the 2 times 3 is 6."},
      {"x*(6*y/3)", divide_numbers, "x*2*y", 142, "In 6*y/3 the 6 divided by 3 is 2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const PassRun run = run_pass(c.rule, c.input, 2, "xy");
    EXPECT_EQ(run.part, c.expected) << run.dump();
    EXPECT_EQ(run.changed, c.kind != 0);
    if (c.kind != 0) {
      ASSERT_FALSE(run.steps.empty()) << run.dump();
      EXPECT_EQ(run.steps[0].kind, c.kind);
      EXPECT_EQ(run.steps[0].description, c.sentence);
      EXPECT_EQ(run.steps[0].depth, 2);
      EXPECT_EQ(run.whole, c.expected);
      EXPECT_TRUE(SameValue(c.input, run.part, 'x'));
    } else {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
    }
  }
}

TEST(Arithmetic, DivisionByZeroWarns) {
  const PassRun number = run_pass(divide_numbers, "6/0");
  EXPECT_FALSE(number.changed);
  EXPECT_EQ(number.count(kDivisionByZero), 1);
  // A term is looked at once for each of its "/": a zero divisor warns each
  // time, while a term without one is left alone at once the second time.
  EXPECT_EQ(run_pass(divide_numbers, "6/0/x").count(kDivisionByZero), 2);
  EXPECT_FALSE(run_pass(divide_numbers, "6/5/x").changed);
  // The clean-up meets the zero divisor through both rules.
  const PassRun six = run_pass(clean_up, "6/0");
  EXPECT_EQ(six.part, "6/0");
  EXPECT_GE(six.count(kDivisionByZero), 1);
  EXPECT_GE(six.count("Zero as divisor"), 1);
  // x/0 has no number to divide.
  const PassRun x = run_pass(clean_up, "x/0");
  EXPECT_EQ(x.part, "x/0");
  EXPECT_EQ(x.count(kDivisionByZero), 0);
  EXPECT_GE(x.count("Zero as divisor"), 1);
  EXPECT_TRUE(x.steps.empty());
}

TEST(CleanUp, OneStepTakesTheCallersDepth) {
  const PassRun run = run_pass(clean_up, "6/3", 1);
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(run.part, "2");
  ASSERT_EQ(run.steps.size(), 1u) << run.dump();
  EXPECT_EQ(run.steps[0].depth, 1);
  EXPECT_EQ(run.steps[0].kind, 142);
}

TEST(CleanUp, SeveralStepsGetOneSummary) {
  const PassRun part = run_pass(clean_up, "y+6/3*4", 1, "xy");
  EXPECT_EQ(part.part, "y+8") << part.dump();
  ASSERT_EQ(part.steps.size(), 3u) << part.dump();
  EXPECT_EQ(part.steps[0].depth, 2);
  EXPECT_EQ(part.steps[1].depth, 2);
  EXPECT_EQ(part.steps[2].kind, 0);
  EXPECT_EQ(part.steps[2].depth, 1);
  EXPECT_EQ(part.steps[2].description, "After some arithmetic, 6/3*4 is 8.");
  EXPECT_EQ(part.steps[2].expression, "=@y+8");
  EXPECT_TRUE(SameValue("y+6/3*4", part.part));

  const PassRun all = run_pass(clean_up, "6/3*4", 1);
  EXPECT_EQ(all.part, "8");
  ASSERT_EQ(all.steps.size(), 3u) << all.dump();
  EXPECT_EQ(all.steps[2].description, "Clean up the arithmetic.");
}

TEST(CleanUp, NumberTermsAreAdded) {
  const PassRun run = run_pass(clean_up, "x+6/3+5", 1);
  EXPECT_EQ(run.part, "x+7") << run.dump();
  EXPECT_TRUE(SameValue("x+6/3+5", run.part));
}

TEST(CleanUp, IntegrationConstantIsPutBack) {
  const PassRun run = run_pass(clean_up, "6/3+C", 1);
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(run.part, "2+C") << run.dump();
  const PassRun none = run_pass(clean_up, "x+C", 1);
  EXPECT_FALSE(none.changed);
  EXPECT_EQ(none.part, "x+C");
}

TEST(CleanUp, MemoAndBudget) {
  TestContext t("x");
  std::string whole = "x^2", expr = whole;
  EXPECT_FALSE(clean_up_loop(t.cx, whole, 1, expr));
  EXPECT_EQ(t.cx.memos.clean_up_loop, "x^2");
  t.cx.memos.clean_up_loop = "6/3";
  whole = expr = "6/3";
  EXPECT_FALSE(clean_up_loop(t.cx, whole, 1, expr));
  EXPECT_EQ(expr, "6/3");

  TestContext low("x");
  low.cx.stack_used = kStackBudget;
  whole = expr = "6/3";
  EXPECT_FALSE(clean_up(low.cx, whole, 1, expr));
  EXPECT_FALSE(multiply_numbers(low.cx, whole, 1, expr));
  EXPECT_EQ(expr, "6/3");
}

TEST(Arithmetic, FullExpressionAndFullRecord) {
  // The longest expression the sign tidying takes (157 characters, two
  // fewer than a buffer holds, for the "+" it puts around the text) is
  // worked on like any other.
  std::string long_sum = "y";
  while (long_sum.size() < kMaxExprLen - 6) long_sum += "+y";
  long_sum += "+6/3";
  ASSERT_EQ(long_sum.size(), static_cast<std::size_t>(kMaxExprLen - 2));
  const PassRun run = run_pass(divide_numbers, long_sum, 1, "xy");
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(run.part, long_sum.substr(0, long_sum.size() - 3) + "2");

  // With 200 steps in the record the next step is "Too many steps" and the
  // record keeps its 200 steps.
  TestContext t("x");
  for (int i = 0; i < kMaxSteps; ++i) {
    start_step(t.cx, 0);
    build_descrip(t.cx, {"filler"});
    set_expression(t.cx, "6/3", i > 0);
  }
  std::string whole = "6/3", expr = whole;
  int number = 0;
  try {
    divide_numbers(t.cx, whole, 1, expr);
  } catch (const InternalError& e) {
    number = e.number();
  }
  EXPECT_EQ(number, 47);
  EXPECT_EQ(t.cx.record.size(), kMaxSteps);
  EXPECT_EQ(whole, "6/3");
}

TEST(NumberHelpers, GcdSnapAndWhole) {
  struct GcdCase {
    double x, y, gcd;
  };
  for (const GcdCase& c : {GcdCase{6, 4, 2}, GcdCase{4, 6, 2}, GcdCase{5, 2.5, 2.5},
                           GcdCase{0.6, 0.4, 0.2}, GcdCase{7, 3, 1}, GcdCase{12, 12, 12},
                           GcdCase{5, 0, 5}}) {
    EXPECT_NEAR(number_gcd(c.x, c.y), c.gcd, 1e-3) << c.x << " " << c.y;
  }
  struct SnapCase {
    double x, snapped;
  };
  for (const SnapCase& c : {SnapCase{2.995, 3}, SnapCase{3.005, 3}, SnapCase{-2.995, -3},
                            SnapCase{-3.005, -3}, SnapCase{2.5, 2.5}, SnapCase{2.02, 2.02},
                            SnapCase{0.001, 0}}) {
    EXPECT_DOUBLE_EQ(snap_to_whole(c.x), c.snapped) << c.x;
  }
  struct WholeCase {
    double x;
    bool whole;
  };
  for (const WholeCase& c : {WholeCase{2, true}, WholeCase{2.00005, true}, WholeCase{1.99995, true},
                             WholeCase{-3.00005, true}, WholeCase{2.0002, false},
                             WholeCase{0.5, false}, WholeCase{0, true}}) {
    EXPECT_EQ(is_whole(c.x), c.whole) << c.x;
  }
}

TEST(NumberHelpers, FormatsExactly) {
  struct ExactCase {
    double x;
    bool exact;
  };
  for (const ExactCase& c :
       {ExactCase{2, true}, ExactCase{-0.0, true}, ExactCase{9007199254740991.0, true},
        ExactCase{-9007199254740991.0, true}, ExactCase{9007199254740992.0, true},
        ExactCase{1e20, true}, ExactCase{-2.25, true}, ExactCase{1.5625, false},
        ExactCase{1.0 / 3, false}, ExactCase{HUGE_VAL, false}}) {
    EXPECT_EQ(formats_exactly(c.x), c.exact) << c.x;
  }
}

TEST(NumberHelpers, NumberBehindAMark) {
  struct BehindCase {
    const char* text;
    const char* marks;
    bool behind;
  };
  for (const BehindCase& c :
       {BehindCase{"x*2", "*", true}, BehindCase{"x*.5", "*", true}, BehindCase{"2*x", "*", false},
        BehindCase{"x/3", "*", false}, BehindCase{"x/3", "/", true}, BehindCase{"2", "*", false},
        BehindCase{"", "*", false}, BehindCase{"x^2+y", "+-", false},
        BehindCase{"x-4", "+-", true}}) {
    EXPECT_EQ(number_behind(c.text, c.marks), c.behind) << c.text << " " << c.marks;
  }
}

TEST(LocatingAPiece, StartPositionInTheWholeExpression) {
  struct Case {
    const char* whole;
    const char* expr;
    int piece_start;
    int position;
  };
  const Case cases[] = {
      {"6/3", "6/3", 1, 1},            // at the very start
      {"x+SIN(6/3*y)", "6/3*y", 3, 8},  // 7 + 3 - 2
      {"x+(6/3+y)", "(6/3+y)", 2, 3},   // found with its brackets: 3 + 2 - 2
      {"x+6/3+y", "(6/3+y)", 2, 3},     // found without its brackets: 3 + 2 - 2
      // Not found: no offset, the piece is looked for from the start. (An
      // offset of 1 + 4 - 2 would look behind the 5^4 of the whole, and the
      // claimed change would be Error 32.)
      {"x+y", "6/3", 4, 1},
      {"(5^4*x-1)/y", "y*(5^4*x-1)", 4, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(piece_position_in_whole(c.whole, c.expr, c.piece_start), c.position) << c.whole;
}

// A scan finds no occurrence the way find_piece does: one plain search and
// the one stop poll find_piece makes there, a stop request thrown from it.
TEST(ScanSearch, NoOccurrenceAnswersAndPollsAsFindPiece) {
  const struct {
    const char* text;
    const char* pattern;
  } rows[] = {
      {"x+1", "0"}, {"x+10", "0"}, {"ABS(x)+1", "ABS("}, {"x^2+1", "ABS("},
      {"x^0", "^0"}, {"x^(0)", "^0"}, {"", "0^"},      {"0", "0"},
  };
  for (const auto& r : rows) {
    TestContext by_find_piece;
    by_find_piece.cx.solving = true;
    const PieceHit hit = find_piece(by_find_piece.cx, r.text, r.pattern, kTermBounds, 1);
    TestContext by_search;
    by_search.cx.solving = true;
    EXPECT_EQ(no_occurrence(by_search.cx, r.text, r.pattern), hit.hit == 0) << r.text;
    // Where there is one, the scan's find_piece makes the poll.
    if (hit.hit != 0) {
      EXPECT_EQ(by_search.channel.polls, 0) << r.text;
    }
    if (hit.hit == 0) {
      EXPECT_EQ(by_search.channel.polls, by_find_piece.channel.polls) << r.text;
      TestContext stopped;
      stopped.cx.solving = true;
      stopped.channel.stop_after = 0;
      EXPECT_THROW(no_occurrence(stopped.cx, r.text, r.pattern), StopRequest) << r.text;
    }
  }
}

// divide_into_bracket passes over a text whose terms hold no number and
// bracketed divisor number that divide, cancel or warn, making the polls
// its scan would make there: one at each "/" and one past the last. The
// rows hold the same with the scan run on every text.
TEST(DivideIntoBracket, NumbersThatDoNotDivideAreLeftWithTheScansPolls) {
  const struct {
    const char* text;
    const char* expected;
    int polls;
    int warnings;
  } rows[] = {
      {"1/(1+u^2)", "1/(1+u^2)", 2, 0},  // a sum in the bracket: passed over
      {"3/(2*x)", "3/(2*x)", 2, 0},      // coprime
      {"2*x/(1+4*x^2)", "2*x/(1+4*x^2)", 2, 0},
      {"-3/(-x*2)", "-3/(-x*2)", 2, 0},
      {"(1/(2*x))+5/(x*3)", "(1/(2*x))+5/(x*3)", 3, 0},
      {"6/(3*x)", "2/x", 27, 0},  // divided
      {"6/(-x*3)", "-2/x", 36, 0},  // behind a leading '-'
      {"4/(x*6)", "2/(x*3)", 25, 0},  // cancelled by 2
      {"x/(2*y)*4", "x/y*2", 27, 0},  // the number after the bracket
      {"3/(0*x)", "3/(0*x)", 2, 1},  // the warning
  };
  for (const auto& r : rows) {
    TestContext t("xyu");
    t.cx.solving = true;
    std::string whole = r.text, part = r.text;
    divide_into_bracket(t.cx, whole, 2, part);
    EXPECT_EQ(part, r.expected) << r.text;
    EXPECT_EQ(t.channel.polls, r.polls) << r.text;
    EXPECT_EQ(static_cast<int>(t.channel.messages().size()), r.warnings) << r.text;
  }
}

}  // namespace
}  // namespace tangra
