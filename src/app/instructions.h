// The instructions screen shown whenever no command runs, and clearing the
// work area below the menu bar.
#pragma once

#include <string_view>

namespace tangra::app {

struct Shell;

inline constexpr std::string_view kInstructionsTitle = "INSTRUCTIONS";
inline constexpr std::string_view kInstructionLines[] = {
    "Press the H key for Help,",
    "Press the S key to  Solve,",
    "Press the Q key to  Quit",
};
inline constexpr std::string_view kInstructionsEsc = "Press ESC to close pull-down menus.";

// Clears everything below the menu bar; with only_instructions, only down
// to the bottom of the instructions area.
void clear_work_area(Shell& shell, bool only_instructions = false);
// Clears the work area and draws the instructions and the banner lines.
void draw_instructions(Shell& shell);
// The row below the instructions area (its last row + 1).
int instructions_area_end(const Shell& shell);

}  // namespace tangra::app
