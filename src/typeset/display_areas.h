// The rectangles into which the solution viewer divides the screen below
// its menu bar, for each of the four layout modes.
#pragma once

#include "ui/framebuffer.h"

namespace tangra {

inline constexpr int kLayoutDescriptionOnly = 1;
inline constexpr int kLayoutMathsAndDescription = 2;
inline constexpr int kLayoutMathsOnly = 3;
inline constexpr int kLayoutOneStep = 4;

// The areas start this far below the bottom row of the menu bar.
inline constexpr int kAreasBelowMenu = 4;

struct DisplayAreas {
  ui::Rect description;  // the step's description
  ui::Rect upper;        // the expression before the step
  ui::Rect lower;        // the expression after the step
  ui::Rect single;       // the initial problem
  // Mode 2 draws a vertical line between the description and the maths.
  bool has_separator = false;
  int separator_x = 0;
  int separator_top = 0;
  int separator_height = 0;
};

// An area whose left and width are both 0 is empty: nothing is drawn into it.
inline bool area_is_empty(const ui::Rect& r) { return r.left == 0 && r.width == 0; }

// The areas of a layout mode (1 to 4; any other mode is taken as 2) for the
// screen rectangle and the bottom row of the menu bar.
DisplayAreas compute_display_areas(int layout_mode, const ui::Rect& screen, int menu_bottom);

// Draws the mode-2 separator line, if the areas have one.
void draw_separator(ui::Framebuffer& fb, const DisplayAreas& areas, int colour);

}  // namespace tangra
