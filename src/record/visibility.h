// Which steps of a solution are shown at an explanation depth: the walk of
// the viewer's Forward command from the initial problem to the last step.
#pragma once

#include <vector>

#include "core/solution_record.h"

namespace tangra {

// A step is visible at depth when it is the first or the last step, or its
// explanation depth is at most depth.
bool step_visible(const SolutionRecord& r, int i, int depth);
// Two steps differ when their expressions or their root display flags do.
bool steps_differ(const SolutionRecord& r, int a, int b);
// The next visible step after s that differs from it (the last step when
// none does).
int next_shown_step(const SolutionRecord& r, int s, int depth);
// The shown step before s: going down from s, the first visible step whose
// visible predecessor differs from it or is hidden (0 at the start).
int previous_shown_step(const SolutionRecord& r, int s, int depth);
// Whether steps s and t show the same: s does not differ from t, and no step
// between the smaller and the larger of them differs from the larger.
bool same_run(const SolutionRecord& r, int s, int t);
// The indices of the steps shown one after another at depth.
std::vector<int> shown_steps(const SolutionRecord& r, int depth);
// The step whose expression is shown above step a's: the nearest earlier
// visible step that differs from it (0 for the first steps).
int partner_step(const SolutionRecord& r, int a, int depth);

}  // namespace tangra
