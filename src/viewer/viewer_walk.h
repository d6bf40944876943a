// Walking through the screens of a solution: Forward, Backward, the count of
// screens, Home and End.
#pragma once

#include <string_view>

#include "core/solution_record.h"
#include "viewer/viewer_state.h"

namespace tangra {

inline constexpr std::string_view kNoMoreAnalysis = "No more analysis.";
inline constexpr std::string_view kErrorMovingForward = "ERROR moving forward";
// A depth-1 step whose description holds this is always a screen.
inline constexpr std::string_view kUnableMarker = "Unable";

// Moves to the next screen. With display, shows it, counts the screen and
// redraws the label, or says "No more analysis." at the end. False when
// there is no next screen.
bool move_forward(const SolutionRecord& r, ViewerState& st, ViewerOutput* display);
// Moves to the screen before; false at step 0.
bool move_backward(const SolutionRecord& r, ViewerState& st, ViewerOutput* display);
// The number of screens reachable from the current step at the present
// marks, the current one included; st is left as it was.
int count_screens(const SolutionRecord& r, const ViewerState& st);

// Home and End: back to the first or on to the last screen without display,
// counting the screens passed. The caller redraws.
void move_home(const SolutionRecord& r, ViewerState& st);
void move_end(const SolutionRecord& r, ViewerState& st);

// Before a redraw: the viewing depth becomes the stop depth of the current
// step.
void restore_stop_depth(ViewerState& st);

}  // namespace tangra
