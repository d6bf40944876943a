/*
 * Explain deepens the view just far enough to uncover a step hidden between the previous screen
 * and the current one, and otherwise falls back to an explanation file or a message. The explain
 * function handles step 0 and the marks, while increase_depth does the search. Both work on the
 * same ViewerState, whose depth and current step change only when a finer step is found.
 */
#include "viewer/explain.h"

#include "record/visibility.h"
#include "record/step_kinds.h"
#include "viewer/viewer_walk.h"

namespace tangra {

std::string extension_file_remark(int kind, std::string_view name) {
  if (kind <= 0) return {};
  return " ( Extension file is " + std::string(name) + " ).";
}

bool increase_depth(const SolutionRecord& r, ViewerState& st, int s, ViewerOutput& out) {
  const int prev = previous_shown_step(r, s, st.depth);
  int d = st.depth;
  int target = s;
  for (;;) {
    // The shallowest level hidden between the previous screen and this one.
    int shallowest = kDeepestSearch;
    int first = -1;
    for (int i = prev + 1; i < s; ++i) {
      const int depth = r.at(i).depth;
      // Both comparisons are strict, so the first step of the shallowest hidden level wins: at
      // depth 1 with hidden depths 3, 2, 2 the second hidden step is chosen.
      if (depth > d && depth < shallowest) {
        shallowest = depth;
        first = i;
      }
    }
    if (first >= 0 && shallowest == d) out.show_message(kSameDepthNote);
    if (first < 0) break;
    d = shallowest;
    // The target stays here even if the deeper search finds nothing more, so the command still
    // moves.
    target = first;
    // A revealed step that would show no change: look one level deeper.
    if (r.at(target).expression == r.at(prev).expression || same_run(r, s, target)) continue;
    break;
  }
  st.depth = d;
  if (target != s) {
    st.current = target;
    out.show_2_steps(prev, target);
    return true;
  }
  // A step of kind 0 has no explanation file.
  const int kind = r.at(s).kind;
  const std::string name = explanation_file_name(kind);
  if (name.empty() || !out.show_explanation_file(name))
    out.show_message(std::string(kNoFurtherExplanation) + extension_file_remark(kind, name));
  st.file_shown = true;
  return false;
}

ExplainResult explain(const SolutionRecord& r, ViewerState& st, ViewerOutput& out) {
  if (st.current <= 0) {
    out.show_message(kStartOfProblem);
    return ExplainResult::start_of_problem;
  }
  // A successful increase_depth overwrites st.current, so s keeps the explained step for its mark.
  const int s = st.current;
  restore_stop_depth(st);
  st.file_shown = false;
  if (!increase_depth(r, st, s, out)) return ExplainResult::file_or_message;
  st.mark(s) = kExplained;
  st.mark(st.current) = kStop;
  st.stop_depth(st.current) = st.depth;
  st.total = count_screens(r, st);
  out.draw_screen_label();
  return ExplainResult::moved;
}

}  // namespace tangra
