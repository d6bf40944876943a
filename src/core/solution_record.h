// The solution record as data: the ordered steps of one solution, each with
// its sentence, its whole expression, its explanation depth, its step kind
// and the root display flag it was stored with. The context holds it; the
// record layer (record/) builds and reads it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/limits.h"

namespace tangra {

// The mark in front of the stored expression of every step after the first
// ("=@x^2" is shown as "= x^2").
inline constexpr std::string_view kContinuationMark = "=@";

inline bool is_continued(std::string_view expression) {
  return expression.starts_with(kContinuationMark);
}
// The expression without its continuation mark.
inline std::string_view without_continuation(std::string_view expression) {
  return is_continued(expression) ? expression.substr(kContinuationMark.size()) : expression;
}

struct Step {
  std::string description;  // at most 639 characters
  std::string expression;   // whole expression; from step 1 on it begins "=@"
  int depth = 0;            // explanation depth: 1 for the plain solution
  int kind = 0;             // explanation file MATH<kind>.DOC; 0 for none
  bool root_display = false;
};

struct SolutionRecord {
  std::array<Step, kMaxSteps> steps;
  int current = -1;           // index of the step being built; -1 when empty
  int last_description = -1;  // last step that owns a description
  int last_expression = -1;   // last step that owns an expression
  // Every step begun since the solve's set-up, kept or taken back since: a
  // measure of the work a solve did, read by the benchmarks.
  int steps_started = 0;

  int size() const { return current + 1; }
  const Step& at(int i) const { return steps[static_cast<std::size_t>(i)]; }
  Step& at(int i) { return steps[static_cast<std::size_t>(i)]; }
};

}  // namespace tangra
