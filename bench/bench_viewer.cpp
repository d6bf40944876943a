// The viewer's screen count: count_screens walks Forward and Backward over
// private copies of the marks, and runs at the start and after every
// Explain. Measured on a full 200-step record and on the longest solution
// of the problem files.
#include <benchmark/benchmark.h>

#include <string>

#include "core/context.h"
#include "record/steps.h"
#include "solver/drivers.h"
#include "longest_solution.h"
#include "viewer/explain.h"
#include "viewer/viewer_walk.h"

namespace {

using namespace tangra;

// A record of 200 steps shaped like a solution: passes of five steps (two
// at depth 3 summed up at depth 2, one more at depth 2, all summed up at
// depth 1) after the initial problem, and plain steps to fill it up.
SolutionRecord full_record() {
  SolutionRecord r;
  const int pattern[] = {3, 3, 2, 2, 1};
  r.at(0) = {"The initial problem.", "x", 1, 0, true};
  int i = 1;
  while (i + 5 <= kMaxSteps) {
    for (int d : pattern) {
      r.at(i) = {"A step.", "=@x^" + std::to_string(i), d, 350, true};
      ++i;
    }
  }
  for (; i < kMaxSteps; ++i) r.at(i) = {"A step.", "=@x^" + std::to_string(i), 1, 0, true};
  r.current = r.last_description = r.last_expression = kMaxSteps - 1;
  return r;
}

using bench::longest_solution;

class NoScreen : public ViewerOutput {
 public:
  void show_message(std::string_view) override {}
  void show_step(int) override {}
  void show_2_steps(int, int) override {}
  void draw_screen_label() override {}
  bool show_explanation_file(const std::string&) override { return false; }
};

// The state after Explain on every screen down to the finest depth, so that
// the walk passes explained stops and climbs back up.
ViewerState explained_everywhere(const SolutionRecord& r) {
  ViewerState st;
  start_viewer(r, st);
  NoScreen screen;
  while (true) {
    while (explain(r, st, screen) == ExplainResult::moved) {
    }
    if (!move_forward(r, st, nullptr)) break;
  }
  move_home(r, st);
  return st;
}

void BM_CountScreensAtTheStart(benchmark::State& state, SolutionRecord (*make)()) {
  const SolutionRecord r = make();
  ViewerState st;
  start_viewer(r, st);
  for (auto _ : state) benchmark::DoNotOptimize(count_screens(r, st));
  state.counters["steps"] = r.current + 1;
  state.counters["screens"] = st.total;
}

void BM_CountScreensExplained(benchmark::State& state, SolutionRecord (*make)()) {
  const SolutionRecord r = make();
  const ViewerState st = explained_everywhere(r);
  int total = 0;
  for (auto _ : state) benchmark::DoNotOptimize(total = count_screens(r, st));
  state.counters["steps"] = r.current + 1;
  state.counters["screens"] = total;
}

BENCHMARK_CAPTURE(BM_CountScreensAtTheStart, full_record, full_record);
BENCHMARK_CAPTURE(BM_CountScreensExplained, full_record, full_record);
BENCHMARK_CAPTURE(BM_CountScreensAtTheStart, longest_solution, longest_solution);
BENCHMARK_CAPTURE(BM_CountScreensExplained, longest_solution, longest_solution);

}  // namespace

BENCHMARK_MAIN();
