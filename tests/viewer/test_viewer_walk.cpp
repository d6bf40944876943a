// The viewer's walk on real solutions: every problem of tests/data is solved
// and walked Forward to the end and Backward to the start, with Home and End,
// and every screen is explained, level by level down to its file.
#include <gtest/gtest.h>

#include <algorithm>

#include "record/visibility.h"
#include "support/oracle.h"
#include "viewer/explain.h"
#include "record/step_kinds.h"
#include "viewer/viewer_walk.h"
#include "viewer_fixture.h"

namespace tangra {
namespace {

using test::RecordingOutput;

struct Solution {
  std::string problem;
  SolutionRecord record;
};

// Every problem of both problem files, solved once for all tests here.
const std::vector<Solution>& solutions() {
  static const std::vector<Solution> all = [] {
    std::vector<Solution> out;
    for (const char* file : {"problems.txt", "complete_problems.txt"}) {
      for (const std::string& p : test::test_problems(file)) {
        const test::Solved s = test::solve_differentiate(p);
        if (s.outcome.status == SolveStatus::Abandoned || s.steps.empty()) continue;
        if (s.outcome.status == SolveStatus::Solved) {
          EXPECT_ORACLE(p, s.result) << p;
        }
        out.push_back({p, test::record_of(s.steps)});
      }
    }
    return out;
  }();
  return all;
}

bool has_unable_step(const SolutionRecord& r) {
  for (int i = 0; i <= r.current; ++i)
    if (r.at(i).depth == 1 && r.at(i).description.find(kUnableMarker) != std::string::npos)
      return true;
  return false;
}

// The screens met walking Forward from the current step to the end.
std::vector<int> walk_forward(const SolutionRecord& r, ViewerState& st, RecordingOutput& out) {
  std::vector<int> screens{st.current};
  while (move_forward(r, st, &out)) screens.push_back(st.current);
  return screens;
}

TEST(ViewerWalk, TheProblemFilesGiveManySolutions) { EXPECT_GT(solutions().size(), 300u); }

TEST(ViewerWalk, ForwardToTheEndAndBackwardToTheStart) {
  for (const Solution& sol : solutions()) {
    SCOPED_TRACE(sol.problem);
    const SolutionRecord& r = sol.record;
    ViewerState st;
    start_viewer(r, st);
    const int total = st.total;
    RecordingOutput out;
    const std::vector<int> screens = walk_forward(r, st, out);

    if (!has_unable_step(r)) {
      EXPECT_EQ(screens, shown_steps(r, 1));
    }
    EXPECT_EQ(static_cast<int>(screens.size()), total);
    EXPECT_EQ(st.screen, total);
    EXPECT_EQ(st.current, last_step(r));
    EXPECT_EQ(out.shown, std::vector<int>(screens.begin() + 1, screens.end()));
    EXPECT_EQ(out.labels, total - 1);
    EXPECT_EQ(out.messages, std::vector<std::string>{std::string(kNoMoreAnalysis)});
    for (int a : screens) EXPECT_TRUE(step_visible(r, a, 1)) << a;

    out = {};
    std::vector<int> back;
    while (move_backward(r, st, &out)) back.push_back(st.current);
    std::vector<int> expected(screens.rbegin() + 1, screens.rend());
    EXPECT_EQ(back, expected);
    EXPECT_EQ(st.screen, 1);
    EXPECT_EQ(st.depth, 1);
    EXPECT_FALSE(move_backward(r, st, &out));
    EXPECT_TRUE(out.messages.empty());
  }
}

TEST(ViewerWalk, HomeAndEndReachTheFirstAndLastScreen) {
  for (const Solution& sol : solutions()) {
    SCOPED_TRACE(sol.problem);
    const SolutionRecord& r = sol.record;
    ViewerState st;
    start_viewer(r, st);
    move_end(r, st);
    EXPECT_EQ(st.current, last_step(r));
    EXPECT_EQ(st.screen, st.total);
    EXPECT_EQ(count_screens(r, st), st.total);
    move_home(r, st);
    EXPECT_EQ(st.current, 0);
    EXPECT_EQ(st.screen, 1);
  }
}

// The screen number and total stay true to the walk: from Home, Forward
// meets exactly total screens, and the current one is the screen-th.
void expect_consistent_count(const SolutionRecord& r, const ViewerState& st) {
  ViewerState walk = st;
  const int at = st.current;
  move_home(r, walk);
  EXPECT_EQ(walk.screen, 1);
  int n = 1, number_of_current = walk.current == at ? 1 : 0;
  while (move_forward(r, walk, nullptr)) {
    ++n;
    if (walk.current == at) number_of_current = n;
  }
  EXPECT_EQ(n, st.total);
  EXPECT_EQ(number_of_current, st.screen);
}

// Explain on one screen of the plain walk, checked against the depths of the
// record: it reveals the first step of the shallowest level hidden between
// the previous screen and this one, or asks for the step kind's file.
TEST(ViewerWalk, ExplainRevealsTheShallowestHiddenLevel) {
  int moved = 0, files = 0;
  for (const Solution& sol : solutions()) {
    SCOPED_TRACE(sol.problem);
    const SolutionRecord& r = sol.record;
    ViewerState plain;
    start_viewer(r, plain);
    RecordingOutput ignore;
    const std::vector<int> screens = walk_forward(r, plain, ignore);
    for (std::size_t k = 1; k < screens.size(); ++k) {
      const int s = screens[k];
      SCOPED_TRACE(s);
      ViewerState st;
      start_viewer(r, st);
      while (st.current != s) ASSERT_TRUE(move_forward(r, st, nullptr));
      st.screen = static_cast<int>(k) + 1;

      const int prev = previous_shown_step(r, s, 1);
      int shallowest = kDeepestSearch;
      for (int i = prev + 1; i < s; ++i)
        if (r.at(i).depth > 1) shallowest = std::min(shallowest, r.at(i).depth);

      RecordingOutput out;
      const ExplainResult result = explain(r, st, out);
      if (shallowest == kDeepestSearch) {
        ++files;
        EXPECT_EQ(result, ExplainResult::file_or_message);
        const std::string name = explanation_file_name(r.at(s).kind);
        EXPECT_EQ(out.files_asked, name.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{name});
        EXPECT_EQ(st.current, s);
        EXPECT_TRUE(st.file_shown);
        continue;
      }
      ASSERT_EQ(result, ExplainResult::moved);
      ++moved;
      const int t = st.current;
      EXPECT_GT(t, prev);
      EXPECT_LT(t, s);
      EXPECT_EQ(r.at(t).depth, st.depth);
      EXPECT_GE(st.depth, shallowest);
      for (int i = prev + 1; i < t; ++i) EXPECT_NE(r.at(i).depth, st.depth) << i;
      EXPECT_EQ(out.pairs, (std::vector<std::pair<int, int>>{{prev, t}}));
      EXPECT_EQ(st.mark(s), kExplained);
      EXPECT_EQ(st.mark(t), kStop);
      EXPECT_EQ(st.stop_depth(t), st.depth);
      EXPECT_EQ(st.screen, static_cast<int>(k) + 1);
      EXPECT_EQ(out.labels, 1);
      expect_consistent_count(r, st);

      // Forward shows the revealed steps up to the explained one, then goes
      // on with the plain solution after it.
      const int depth = st.depth;
      const std::vector<int> after = walk_forward(r, st, out);
      std::size_t i = 1;
      for (; i < after.size() && after[i] < s; ++i) {
        EXPECT_LE(r.at(after[i]).depth, depth) << after[i];
        EXPECT_GT(after[i], after[i - 1]);
      }
      for (; i < after.size(); ++i) EXPECT_TRUE(step_visible(r, after[i], 1)) << after[i];
      if (s == last_step(r)) {
        // The explained last step is not shown again: the last finer step
        // has shown the final expression.
        EXPECT_LT(after.back(), s);
        EXPECT_EQ(r.at(after.back()).expression, r.at(s).expression);
      } else {
        EXPECT_EQ(after.back(), last_step(r));
      }
      EXPECT_EQ(out.messages.back(), kNoMoreAnalysis);
    }
  }
  EXPECT_GT(moved, 100);
  EXPECT_GT(files, 100);
}

// Explain on the last screen again and again: each time one level deeper,
// until no finer step is left and the file of the step's kind is asked for;
// without the file the message names it.
TEST(ViewerWalk, ExplainDownToTheFinestDepthOpensTheFileOfTheKind) {
  for (const Solution& sol : solutions()) {
    SCOPED_TRACE(sol.problem);
    const SolutionRecord& r = sol.record;
    ViewerState st;
    start_viewer(r, st);
    move_end(r, st);
    if (st.current == 0) continue;
    RecordingOutput out;
    int depth = st.depth;
    int levels = 0;
    while (explain(r, st, out) == ExplainResult::moved) {
      EXPECT_GT(st.depth, depth);
      depth = st.depth;
      ASSERT_LT(++levels, kDeepestSearch);
      expect_consistent_count(r, st);
    }
    const int kind = r.at(st.current).kind;
    const std::string name = explanation_file_name(kind);
    EXPECT_EQ(out.files_asked,
              name.empty() ? std::vector<std::string>{} : std::vector<std::string>{name});
    EXPECT_EQ(out.messages.back(),
              std::string(kNoFurtherExplanation) + extension_file_remark(kind, name));
    if (name.empty()) continue;

    // With the file present it is shown and nothing is said.
    RecordingOutput with_file;
    with_file.files_present.insert(name);
    EXPECT_EQ(explain(r, st, with_file), ExplainResult::file_or_message);
    EXPECT_TRUE(with_file.messages.empty());
    EXPECT_TRUE(st.file_shown);
  }
}

}  // namespace
}  // namespace tangra
