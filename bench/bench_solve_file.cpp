// Solves every problem of a problem file (one expression in expression
// notation a line; '#' starts a comment line) many times and reports, per
// problem and in total, the median time of a solve and the number of steps.
//
//   build/bench/bench_solve_file tests/data/problems.txt [repetitions]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/notation.h"
#include "record/steps.h"
#include "solver/drivers.h"
#include "support/problem_file.h"

namespace {

struct Measured {
  std::string problem;
  double median_us = 0;
  double worst_us = 0;
  double first_us = 0;  // the first solve, before memos and caches know the problem
  int steps = 0;
  const char* status = "";
};

const char* status_name(tangra::SolveStatus s) {
  switch (s) {
    case tangra::SolveStatus::Solved: return "solved";
    case tangra::SolveStatus::Unsolved: return "unsolved";
    case tangra::SolveStatus::Abandoned: return "abandoned";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROBLEM_FILE [repetitions]\n", argv[0]);
    return 1;
  }
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 51;
  std::vector<std::string> problems;
  if (!tangra::test::read_problem_file(argv[1], problems)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  tangra::SilentChannel channel;
  // One context for the whole run, as in the programs: the memos live on.
  tangra::Context cx(channel);
  std::vector<Measured> results;
  std::vector<double> all_medians;
  for (const std::string& p : problems) {
    Measured m;
    m.problem = p;
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
      cx.variables = tangra::variable_letters(p);
      if (cx.variables.empty()) cx.variables = "x";
      cx.root_display = false;
      std::string problem = p;
      const auto t0 = std::chrono::steady_clock::now();
      const tangra::SolveOutcome outcome =
          tangra::run_differentiate(cx, problem, std::string(1, cx.variables[0]));
      const auto t1 = std::chrono::steady_clock::now();
      times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      m.steps = cx.record.size();
      m.status = status_name(outcome.status);
      tangra::free_steps(cx);
    }
    m.first_us = times.front();
    std::sort(times.begin(), times.end());
    m.median_us = times[times.size() / 2];
    m.worst_us = times.back();
    all_medians.push_back(m.median_us);
    results.push_back(m);
  }
  std::printf("%10s %10s %10s %6s  %-10s %s\n", "median us", "first us", "worst us", "steps",
              "status", "problem");
  double total = 0;
  int total_steps = 0;
  std::vector<double> firsts;
  for (const Measured& m : results) {
    std::printf("%10.1f %10.1f %10.1f %6d  %-10s %s\n", m.median_us, m.first_us, m.worst_us,
                m.steps, m.status, m.problem.c_str());
    firsts.push_back(m.first_us);
    total += m.median_us;
    total_steps += m.steps;
  }
  if (results.empty()) return 0;
  std::sort(all_medians.begin(), all_medians.end());
  std::printf("\n%zu problems, %d repetitions each\n", results.size(), repetitions);
  std::printf("median of the medians: %.1f us; largest median: %.1f us; sum of medians: %.1f us\n",
              all_medians[all_medians.size() / 2], all_medians.back(), total);
  std::sort(firsts.begin(), firsts.end());
  std::printf("first solves: median %.1f us, worst %.1f us\n", firsts[firsts.size() / 2],
              firsts.back());
  std::printf("steps per solve: %.1f on average\n",
              static_cast<double>(total_steps) / static_cast<double>(results.size()));
  return 0;
}
