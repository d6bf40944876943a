/*
 * Walks a solution record without changing it, hopping between steps that pass the depth test and
 * look different, so a run of equal steps makes one stop. The forward, backward and partner walks
 * all rest on the same two tests.
 */
#include "record/visibility.h"

#include <algorithm>

namespace tangra {

bool step_visible(const SolutionRecord& r, int i, int depth) {
  // The index tests come first, so an index outside the record is never looked up.
  return i <= 0 || i >= r.current || r.at(i).depth <= depth;
}

bool steps_differ(const SolutionRecord& r, int a, int b) {
  return r.at(a).expression != r.at(b).expression || r.at(a).root_display != r.at(b).root_display;
}

int next_shown_step(const SolutionRecord& r, int s, int depth) {
  int i = s;
  while (i < r.current) {
    ++i;
    if (step_visible(r, i, depth) && steps_differ(r, i, s)) return i;
  }
  return i;
}

int previous_shown_step(const SolutionRecord& r, int s, int depth) {
  int c = s;
  while (c > 0) {
    --c;
    if (!step_visible(r, c, depth)) continue;
    // Stops at the start of a run: with visible expressions A, B, B, C, going back from 3 passes 2
    // and returns 1.
    if (c == 0 || !step_visible(r, c - 1, depth) || steps_differ(r, c, c - 1)) return c;
  }
  return 0;
}

bool same_run(const SolutionRecord& r, int s, int t) {
  if (steps_differ(r, s, t)) return false;
  const int low = std::min(s, t), high = std::max(s, t);
  // Hidden steps count here too, as no depth is asked.
  for (int i = low; i <= high; ++i)
    if (steps_differ(r, i, high)) return false;
  return true;
}

std::vector<int> shown_steps(const SolutionRecord& r, int depth) {
  std::vector<int> out;
  if (r.current < 0) return out;
  int s = 0;
  out.push_back(0);
  while (s < r.current) {
    const int next = next_shown_step(r, s, depth);
    if (next == s) break;
    // The last step is listed even when it repeats the one before: A, B, B gives 0, 1, 2.
    out.push_back(next);
    s = next;
  }
  return out;
}

int partner_step(const SolutionRecord& r, int a, int depth) {
  int j = a;
  while (j > 0) {
    --j;
    // Step 0 is the fallback, taken without comparing it.
    if (j == 0) break;
    if (!step_visible(r, j, depth)) continue;
    if (steps_differ(r, j, a)) break;
  }
  return j;
}

}  // namespace tangra
