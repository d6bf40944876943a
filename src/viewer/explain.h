// Explain: reveal the finer steps that lie between the previous screen and
// the current one, or, when there are none, show the explanation file of the
// step's kind.
#pragma once

#include <string_view>

#include "core/solution_record.h"
#include "viewer/viewer_state.h"

namespace tangra {

inline constexpr std::string_view kStartOfProblem =
    "This is just the start of the problem. Try the 'Forward' option, then 'Explain' again.";
inline constexpr std::string_view kNoFurtherExplanation =
    "No further explanation is available for this step.";
inline constexpr std::string_view kSameDepthNote =
    "Note in increase_depth(), last_depth = new_depth";

// The text after kNoFurtherExplanation for a step of kind with file name.
std::string extension_file_remark(int kind, std::string_view name);

// Explain on step s > 0 at the present viewing depth. True when it moved to
// a finer step (the current step, shown with show_2_steps); false when it
// showed the explanation file or the message that there is none.
bool increase_depth(const SolutionRecord& r, ViewerState& st, int s, ViewerOutput& out);

enum class ExplainResult {
  start_of_problem,  // at step 0: the message to go forward first
  moved,             // a finer step is on the screen
  file_or_message,   // the explanation file or "No further explanation..."
};

// The Explain command on the current step: on a move, the step explained is
// marked so, the new one becomes a stop at the new depth, the screen total
// is counted again and the label redrawn (the screen number stays).
ExplainResult explain(const SolutionRecord& r, ViewerState& st, ViewerOutput& out);

}  // namespace tangra
