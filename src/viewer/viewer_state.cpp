/*
 * Sets up the viewer's state for a record: step 0 becomes the only stop before the screens are
 * counted, because the count walks over the marks and depths set here.
 */
#include "viewer/viewer_state.h"

#include "typeset/solution_picture.h"
#include "viewer/viewer_walk.h"

namespace tangra {

int maths_indent_of(const SolutionRecord& r) {
  for (int i = 0; i <= last_step(r); ++i)
    if (static_cast<int>(r.at(i).expression.size()) > kLongExpression) return kNarrowMathsIndent;
  return kMathsIndent;
}

void start_viewer(const SolutionRecord& r, ViewerState& st) {
  st = ViewerState{};
  st.marks.fill(kNotStop);
  st.stop_depths.fill(-1);
  st.maths_indent = maths_indent_of(r);
  st.mark(0) = kStop;
  st.stop_depth(0) = 1;
  st.total = count_screens(r, st);
}

}  // namespace tangra
