// Solves every problem of a problem file (one expression in expression
// notation a line; '#' starts a comment line) and reports the cost of a solve
// two ways:
//
//   first solves  the headline: each solve in a context of its own, fresh
//                 caches and memos, the problems taken in turn so that the
//                 one before leaves the processor's caches to another text,
//                 the way a batch or a student meets distinct problems;
//                 each problem's figure is the median over the rounds;
//   warm solves   one context, the same problem solved again and again, its
//                 median: what repetition costs once everything is cached.
//
// Both give mean, median, 90th and 99th percentile and maximum over the
// problems, and the steps a solve kept and took back.
//
//   build/bench/bench_solve_file tests/data/problems.txt [rounds] [--quiet]
//
// --quiet leaves out the table of problems and prints the summary alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/notation.h"
#include "record/steps.h"
#include "solver/drivers.h"
#include "support/problem_file.h"

namespace {

struct Measured {
  double first_us = 0;  // median over the rounds of a solve in a fresh context
  double warm_us = 0;   // median of repeated solves in one context
  int kept = 0;         // steps in the finished record
  int taken_back = 0;   // steps begun and taken back again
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

// Solves p in cx once and returns the time it took in microseconds; m gets
// the steps and the outcome.
double time_one_solve(tangra::Context& cx, const std::string& p, Measured& m) {
  cx.variables = tangra::variable_letters(p);
  if (cx.variables.empty()) cx.variables = "x";
  cx.root_display = false;
  std::string problem = p;
  const auto t0 = std::chrono::steady_clock::now();
  const tangra::SolveOutcome outcome =
      tangra::run_differentiate(cx, problem, std::string(1, cx.variables[0]));
  const auto t1 = std::chrono::steady_clock::now();
  m.kept = cx.record.size();
  m.taken_back = cx.record.steps_started - cx.record.size();
  m.status = status_name(outcome.status);
  tangra::free_steps(cx);
  return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The value below which the given share of the sorted values lies.
double percentile(const std::vector<double>& sorted, double share) {
  const std::size_t i = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[i];
}

void print_spread(const char* name, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  std::printf("%-13s mean %8.1f us  median %8.1f  p90 %8.1f  p99 %8.1f  max %8.1f\n", name, mean,
              percentile(v, 0.5), percentile(v, 0.9), percentile(v, 0.99), v.back());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> args;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quiet") == 0)
      quiet = true;
    else
      args.push_back(argv[i]);
  }
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: %s PROBLEM_FILE [rounds] [--quiet]\n", argv[0]);
    return 1;
  }
  const int rounds = args.size() > 1 ? std::max(1, std::atoi(args[1])) : 11;
  std::vector<std::string> problems;
  if (!tangra::test::read_problem_file(args[0], problems)) {
    std::fprintf(stderr, "cannot read %s\n", args[0]);
    return 1;
  }
  if (problems.empty()) return 0;
  tangra::SilentChannel channel;
  std::vector<Measured> results(problems.size());

  std::vector<std::vector<double>> firsts(problems.size());
  for (int r = 0; r < rounds; ++r) {
    for (std::size_t i = 0; i < problems.size(); ++i) {
      auto fresh = std::make_unique<tangra::Context>(channel);
      firsts[i].push_back(time_one_solve(*fresh, problems[i], results[i]));
    }
  }
  tangra::Context warm(channel);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) times.push_back(time_one_solve(warm, problems[i], results[i]));
    results[i].warm_us = median_of(times);
    results[i].first_us = median_of(firsts[i]);
  }

  if (!quiet) {
    std::printf("%10s %10s %6s %6s  %-10s %s\n", "first us", "warm us", "kept", "back", "status",
                "problem");
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const Measured& m = results[i];
      std::printf("%10.1f %10.1f %6d %6d  %-10s %s\n", m.first_us, m.warm_us, m.kept,
                  m.taken_back, m.status, problems[i].c_str());
    }
    std::printf("\n");
  }
  std::vector<double> first, warm_times;
  long kept = 0, taken_back = 0;
  for (const Measured& m : results) {
    first.push_back(m.first_us);
    warm_times.push_back(m.warm_us);
    kept += m.kept;
    taken_back += m.taken_back;
  }
  const double n = static_cast<double>(results.size());
  std::printf("%zu problems, %d rounds\n", results.size(), rounds);
  print_spread("first solves", first);
  print_spread("warm solves", warm_times);
  std::printf("steps a solve: %.1f kept, %.1f taken back (%ld and %ld in all)\n",
              static_cast<double>(kept) / n, static_cast<double>(taken_back) / n, kept,
              taken_back);
  return 0;
}
