// Solving a problem in a test: a fresh context with a recording channel,
// the variable list taken from the problem, and the steps copied out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/solution_record.h"
#include "solver/drivers.h"
#include "support/recording_channel.h"

namespace tangra::test {

struct Solved {
  SolveOutcome outcome;
  std::vector<Step> steps;
  std::string result;  // expression of the last step without "=@"
  std::vector<std::string> messages;

  // The descriptions of the steps with the given kind.
  std::vector<std::string> sentences_of_kind(int kind) const;
  // Whether some step's description equals text.
  bool has_sentence(const std::string& text) const;
  // All steps as "depth kind | description | expression" lines, for failure output.
  std::string dump() const;
};

// A context with its own recording channel, for tests that call passes
// directly.
struct TestContext {
  RecordingChannel channel;
  Context cx{channel};
  explicit TestContext(std::string variables = "x") { cx.variables = std::move(variables); }
};

// Differentiates problem (expression notation) with respect to variable
// (default: its single variable letter, or x).
Solved solve_differentiate(const std::string& problem, char variable = 0,
                           bool root_display = false);
Solved solve_find(const std::string& problem, bool root_display = false);

}  // namespace tangra::test
