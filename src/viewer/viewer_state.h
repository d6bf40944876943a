// The solution viewer's state while it runs: the step on the screen, the
// viewing depth, the screen number and total, and for each step its stop
// mark and stop depth. The walk (Forward, Backward, Home, End) and Explain
// work on it; the screen only reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/solution_record.h"
#include "viewer/viewer_limits.h"

namespace tangra {

// Stop marks.
inline constexpr std::uint8_t kExplained = 0;  // a stop replaced by its finer steps
inline constexpr std::uint8_t kNotStop = 1;
inline constexpr std::uint8_t kStop = 2;       // a step shown as a screen

struct ViewerState {
  int current = 0;       // the step on the screen
  int depth = 1;         // viewing depth: deeper steps are hidden
  int screen = 1;        // number of the current screen
  int total = 1;         // screens reachable at the present marks
  std::array<std::uint8_t, kViewerMarks> marks{};
  std::array<int, kViewerMarks> stop_depths{};
  bool file_shown = false;  // Explain showed a file or its "no further" message
  int maths_indent = 0;

  std::uint8_t& mark(int step) { return marks[static_cast<std::size_t>(step)]; }
  std::uint8_t mark(int step) const { return marks[static_cast<std::size_t>(step)]; }
  int& stop_depth(int step) { return stop_depths[static_cast<std::size_t>(step)]; }
  int stop_depth(int step) const { return stop_depths[static_cast<std::size_t>(step)]; }
};

// What the viewer's commands ask of the screen: the viewer screen in the
// program, a recorder in the tests. Commands run without display pass none.
class ViewerOutput {
 public:
  virtual ~ViewerOutput() = default;
  virtual void show_message(std::string_view text) = 0;
  // Draws step a as a screen (show_step).
  virtual void show_step(int a) = 0;
  // Draws the pair first, last (show_2_steps).
  virtual void show_2_steps(int first, int last) = 0;
  virtual void draw_screen_label() = 0;
  // Shows the explanation file; false when it could not be shown.
  virtual bool show_explanation_file(const std::string& name) = 0;
};

// The last step of the record (the record holds at least step 0).
inline int last_step(const SolutionRecord& r) { return r.current; }

// The maths indent of a solution: 20 when some step's expression is longer
// than 29 characters, else 100.
int maths_indent_of(const SolutionRecord& r);

// The state at the viewer's start: step 0 shown and a stop at depth 1, every
// other step not a stop, the screen total counted. The caller shows step 0
// and draws the label.
void start_viewer(const SolutionRecord& r, ViewerState& st);

}  // namespace tangra
