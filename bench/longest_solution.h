// The longest solution of tests/data/problems.txt, for the benchmarks that
// walk a real solution (the viewer's screen count and keys).
#pragma once

#include <string>

#include "core/context.h"
#include "solver/drivers.h"
#include "support/problem_file.h"

namespace tangra::bench {

inline SolutionRecord longest_solution() {
  SolutionRecord best;
  SilentChannel channel;
  for (const std::string& line : test::test_problems("problems.txt")) {
    Context cx(channel);
    cx.variables = "x";
    std::string p = line;
    const SolveOutcome o = run_differentiate(cx, p, "x");
    if (o.status != SolveStatus::Abandoned && cx.record.current > best.current)
      best = cx.record;
  }
  return best;
}

}  // namespace tangra::bench
