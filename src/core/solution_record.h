// The solution record as data: the ordered steps of one solution, each with
// its sentence, its whole expression, its explanation depth, its step kind
// and the root display flag it was stored with. The context holds it; the
// record layer (record/) builds and reads it.
#pragma once

#include <array>
#include <string>

#include "core/limits.h"

namespace tangra {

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

  int size() const { return current + 1; }
  const Step& at(int i) const { return steps[static_cast<std::size_t>(i)]; }
  Step& at(int i) { return steps[static_cast<std::size_t>(i)]; }
};

}  // namespace tangra
