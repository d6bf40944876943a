// The viewer's walk, Explain and screens on small hand-made records, one
// for each edge case of the viewer.
#include <gtest/gtest.h>

#include "typeset/display_areas.h"
#include "typeset/solution_picture.h"
#include "viewer/explain.h"
#include "viewer/step_screen.h"
#include "viewer/viewer_walk.h"
#include "viewer_fixture.h"

namespace tangra {
namespace {

using test::RecordingOutput;
using test::record_of;
using test::step;

// The list opens with the screen already showing, so n successful moves give n + 1 entries. The
// move that fails ends the loop, and since it gets the same out, any message it gives is left
// there for the caller to check.
std::vector<int> forward_screens(const SolutionRecord& r, ViewerState& st,
                                 RecordingOutput& out) {
  std::vector<int> screens{st.current};
  while (move_forward(r, st, &out)) screens.push_back(st.current);
  return screens;
}

TEST(ViewerCases, TheLastStepIsReachedEvenWhenItShowsNoChange) {
  // Steps 1 and 2 hold the same expression, so step 2 brings nothing new to the screen. It still
  // counts in the total of 3 because the walk has to end on the last step of the record.
  const SolutionRecord r =
      record_of({step(1, 0, "x^2"), step(1, 350, "=@2*x"), step(1, 0, "=@2*x")});
  ViewerState st;
  start_viewer(r, st);
  RecordingOutput out;
  EXPECT_EQ(forward_screens(r, st, out), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(st.total, 3);
}

TEST(ViewerCases, AnUnableStepAtDepthOneIsAScreenOfItsOwn) {
  // Step 2 repeats the expression of step 1 and is not the last step, so neither a change nor the
  // end of the record accounts for its screen; what sets it apart is its description.
  const SolutionRecord r = record_of({step(1, 0, "F"), step(1, 0, "=@G"),
                                      step(1, 0, "=@G", "Unable to find the derivative."),
                                      step(1, 0, "=@H")});
  ViewerState st;
  start_viewer(r, st);
  RecordingOutput out;
  EXPECT_EQ(forward_screens(r, st, out), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ViewerCases, ExplainWithoutFinerStepsTellsWhichFileIsMissing) {
  struct Case {
    int kind;
    std::string message;
  };
  const Case cases[] = {
      {0, "No further explanation is available for this step."},
      {7, "No further explanation is available for this step. ( Extension file is MATH7.DOC )."},
  };
  for (const Case& c : cases) {
    const SolutionRecord r = record_of({step(1, 0, "x"), step(1, c.kind, "=@1")});
    ViewerState st;
    start_viewer(r, st);
    // Explain at step 0 would only report the start of the problem, so the walk first moves to
    // step 1. The null output keeps this move out of what is recorded.
    ASSERT_TRUE(move_forward(r, st, nullptr));
    RecordingOutput out;
    EXPECT_EQ(explain(r, st, out), ExplainResult::file_or_message);
    EXPECT_EQ(out.messages, std::vector<std::string>{c.message});
    // Kind 0 has no file, so none may be asked for. Kind 7 asks for its file first, and the
    // message naming it follows because the recording output holds no files.
    const std::vector<std::string> asked =
        c.kind ? std::vector<std::string>{"MATH7.DOC"} : std::vector<std::string>{};
    EXPECT_EQ(out.files_asked, asked);
  }
}

TEST(ViewerCases, ExplainAtTheStartAsksToGoForwardFirst) {
  const SolutionRecord r = record_of({step(1, 0, "x"), step(1, 350, "=@1")});
  ViewerState st;
  start_viewer(r, st);
  RecordingOutput out;
  EXPECT_EQ(explain(r, st, out), ExplainResult::start_of_problem);
  EXPECT_EQ(out.messages, std::vector<std::string>{std::string(kStartOfProblem)});
  EXPECT_TRUE(out.files_asked.empty());
}

// Steps 1 and 2 are the finer steps of the summary 3.
SolutionRecord one_pass() {
  // Step 2 ends on the same expression as the summary, so a walk through the finer steps has shown
  // the final result without returning to step 3.
  return record_of({step(1, 0, "x^2+x"), step(2, 350, "=@2*x+x"), step(2, 352, "=@2*x+1"),
                    step(1, 0, "=@2*x+1", "Differentiate.")});
}

TEST(ViewerCases, ForwardAfterExplainingTheLastStepEndsOnItsLastFinerStep) {
  const SolutionRecord r = one_pass();
  ViewerState st;
  start_viewer(r, st);
  // Only steps 0 and 3 are at depth 1. After Explain the total is 3: steps 1 and 2 come in and the
  // explained summary 3 drops out.
  EXPECT_EQ(st.total, 2);
  ASSERT_TRUE(move_forward(r, st, nullptr));
  RecordingOutput out;
  ASSERT_EQ(explain(r, st, out), ExplainResult::moved);
  EXPECT_EQ(st.current, 1);
  EXPECT_EQ(st.depth, 2);
  EXPECT_EQ(st.total, 3);
  // The revealed step is drawn as a pair with the screen before the summary, here step 0, not with
  // the summary the viewer has just left.
  EXPECT_EQ(out.pairs, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(forward_screens(r, st, out), (std::vector<int>{1, 2}));
  // A successful Explain says nothing, so the single message comes from the Forward that failed at
  // step 2.
  EXPECT_EQ(out.messages, std::vector<std::string>{std::string(kNoMoreAnalysis)});
  // Backward goes back through the revealed step to the start.
  EXPECT_TRUE(move_backward(r, st, &out));
  EXPECT_EQ(st.current, 1);
  EXPECT_TRUE(move_backward(r, st, &out));
  EXPECT_EQ(st.current, 0);
  EXPECT_EQ(st.depth, 1);
}

TEST(ViewerCases, ExplainRevealsTheShallowestLevelFirstThenLooksDeeper) {
  // Step 5 sums up 3 and 4; step 3 sums up 1 and 2.
  const SolutionRecord r =
      record_of({step(1, 0, "P"), step(3, 0, "=@A"), step(3, 0, "=@B"), step(2, 0, "=@B"),
                 step(2, 0, "=@C"), step(1, 0, "=@C")});
  // Only steps 0 and 5 are at depth 1, so the first Forward jumps from 0 to 5. Explain then
  // searches between 0 and 5 and finds depth 2 first at step 3; the next one searches between 0
  // and 3 and finds depth 3 at step 1. Nothing lies between 0 and 1, so the third Explain does not
  // move and adds no pair.
  ViewerState st;
  start_viewer(r, st);
  ASSERT_TRUE(move_forward(r, st, nullptr));
  ASSERT_EQ(st.current, 5);
  RecordingOutput out;
  ASSERT_EQ(explain(r, st, out), ExplainResult::moved);
  EXPECT_EQ(st.current, 3);
  EXPECT_EQ(st.depth, 2);
  ASSERT_EQ(explain(r, st, out), ExplainResult::moved);
  EXPECT_EQ(st.current, 1);
  EXPECT_EQ(st.depth, 3);
  EXPECT_EQ(explain(r, st, out), ExplainResult::file_or_message);
  EXPECT_EQ(out.pairs, (std::vector<std::pair<int, int>>{{0, 3}, {0, 1}}));
  // From the deepest step: B at depth 3, then C at depth 2; the explained
  // summaries are not shown again, their finer steps showed their results.
  EXPECT_EQ(forward_screens(r, st, out), (std::vector<int>{1, 2, 4}));
  // The depth follows the walk back up: step 4, where it ends, is at depth 2.
  EXPECT_EQ(st.depth, 2);
}

TEST(ViewerCases, ARevealedStepThatShowsNoChangeIsPassedForTheNextLevel) {
  // Step 1 (depth 2) shows P again; Explain goes on to depth 3.
  const SolutionRecord r = record_of(
      {step(1, 0, "P"), step(2, 0, "P"), step(3, 0, "=@Q"), step(1, 0, "=@R")});
  ViewerState st;
  start_viewer(r, st);
  ASSERT_TRUE(move_forward(r, st, nullptr));
  RecordingOutput out;
  ASSERT_EQ(explain(r, st, out), ExplainResult::moved);
  EXPECT_EQ(st.current, 2);
  EXPECT_EQ(st.depth, 3);
}

TEST(ViewerCases, ForwardFromAnExplainedStepIsAMistake) {
  const SolutionRecord r = one_pass();
  ViewerState st;
  start_viewer(r, st);
  // Explain marks a summary and moves the current step off it, so the mark is set by hand here to
  // make the current step an explained one.
  st.mark(0) = kExplained;
  RecordingOutput out;
  EXPECT_FALSE(move_forward(r, st, &out));
  EXPECT_EQ(out.messages, std::vector<std::string>{std::string(kErrorMovingForward)});
}

TEST(ViewerCases, OneLongExpressionMovesEveryExpressionToTheNarrowIndent) {
  EXPECT_EQ(maths_indent_of(one_pass()), kMathsIndent);
  // The limit itself still counts as short: kLongExpression characters keep the normal indent and
  // one more gives the narrow one, even when the other expression is a single character.
  const std::string long_one(kLongExpression + 1, 'x');
  EXPECT_EQ(maths_indent_of(record_of({step(1, 0, "x"), step(1, 0, long_one)})),
            kNarrowMathsIndent);
  EXPECT_EQ(maths_indent_of(record_of({step(1, 0, std::string(kLongExpression, 'x'))})),
            kMathsIndent);
}

TEST(ViewerCases, ConsistencyMessagesOfTheScreens) {
  const SolutionRecord r = one_pass();
  StepScreen screen;
  std::string message;
  EXPECT_FALSE(plan_step_screen(r, -1, 1, 2, screen, message));
  EXPECT_EQ(message, kStepBelowZero);
  // The record has steps 0 to 3, so 4 is the first index past the end.
  EXPECT_FALSE(plan_step_screen(r, 4, 1, 2, screen, message));
  EXPECT_EQ(message, kStepBeyondLast);
  struct Pair {
    int first, last;
    std::string_view message;
  };
  // The first index is checked before the last: the rows with -1 as last still report the first
  // when that is wrong too. The final row is valid, and its empty text shows that a message left
  // by the row before is cleared.
  const Pair pairs[] = {{-1, -1, kFirstBelowZero},
                        {4, -1, kFirstBeyondLast},
                        {0, -1, kLastBelowZero},
                        {0, 4, kLastBeyondLast},
                        {0, 3, ""}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.message);
    EXPECT_EQ(plan_two_step_screen(r, p.first, p.last, 2, screen, message), p.message.empty());
    EXPECT_EQ(message, p.message);
  }
}

TEST(ViewerCases, WhatEachScreenDrawsWhere) {
  SolutionRecord r = record_of({step(1, 0, "x^2"), step(1, 350, "=@2*x"), step(1, 0, "")});
  // Turning the flag off for step 0 alone shows whose flag each area takes: an expression uses
  // that of its own step, the description that of the step being shown. So in "a step" the upper
  // area has false and the other two true.
  r.at(0).root_display = false;
  struct Case {
    const char* name;
    int a, mode;
    StepScreen want;
  };
  // The areas are listed as description, upper, lower, single. The start has no earlier expression
  // and fills only the single area; later steps fill upper and lower instead.
  const Case cases[] = {
      {"start, maths and description", 0, 2,
       {{true, "S.", kPlaceDescription, false, false}, {}, {},
        {true, "x^2", kPlaceSingle, false, true}}},
      {"start, one step only", 0, 4,
       {{true, "S.", kPlaceTwoThirds, false, false}, {}, {},
        {true, "x^2", kPlaceAfter, false, true}}},
      {"a step", 1, 2,
       {{true, "S.", kPlaceDescription, true, false},
        {true, "x^2", kPlaceBefore, false, true},
        {true, "=@2*x", kPlaceAfter, true, true},
        {}}},
      {"an empty expression", 2, 3,
       {{true, "S.", kPlaceDescription, true, false},
        {true, "=@2*x", kPlaceBefore, true, true},
        {true, "< prob_now undefined >", kPlaceAfter, true, true},
        {}}},
  };
  auto same = [](const AreaText& a, const AreaText& b) {
    return a.drawn == b.drawn && a.text == b.text && a.placement == b.placement &&
           a.root_display == b.root_display && a.maths == b.maths;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepScreen got;
    std::string message;
    ASSERT_TRUE(plan_step_screen(r, c.a, 1, c.mode, got, message));
    EXPECT_TRUE(same(got.description, c.want.description));
    EXPECT_TRUE(same(got.upper, c.want.upper));
    EXPECT_TRUE(same(got.lower, c.want.lower));
    EXPECT_TRUE(same(got.single, c.want.single));
  }
  // The explicit pair names an empty earlier text as the last problem.
  r.at(1).expression.clear();
  StepScreen pair;
  std::string message;
  // Step 1 is now empty as well, so both areas get a substitute text, and which one depends on the
  // area.
  ASSERT_TRUE(plan_two_step_screen(r, 1, 2, 2, pair, message));
  EXPECT_EQ(pair.upper.text, kLastUndefined);
  EXPECT_EQ(pair.lower.text, kNowUndefined);
  // On its own screen step 1 is the lower expression, so the same empty text is now named as the
  // current problem, and step 0 fills the upper area again.
  ASSERT_TRUE(plan_step_screen(r, 1, 1, 2, pair, message));
  EXPECT_EQ(pair.lower.text, kNowUndefined);
  EXPECT_EQ(pair.upper.text, "x^2");
}

TEST(ViewerCases, ScreenLabel) {
  EXPECT_EQ(screen_label(3, 12), "Screen 3 of 12");
  // The label is 100 wide and ends 10 short of 639, so it starts at 529; its top is 9 below 13, at
  // 22.
  const LabelPlace p = screen_label_place(100, 639, 13);
  EXPECT_EQ(p.x, 639 - 10 - 100);
  EXPECT_EQ(p.top, 13 + 9);
}

}  // namespace
}  // namespace tangra
