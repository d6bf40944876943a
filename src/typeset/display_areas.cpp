/*
 * Splits the screen below the menu bar by layout mode and draws the line between the two columns.
 * Only the two-column layout fills in the separator fields, which the drawing then relies on.
 */
#include "typeset/display_areas.h"

namespace tangra {

DisplayAreas compute_display_areas(int layout_mode, const ui::Rect& screen, int menu_bottom) {
  const int L = screen.left, T = screen.top, R = screen.right(), B = screen.bottom();
  // menu_bottom counts from the screen's top, as M is added to T; H is the rows left, T + M to B
  // inclusive.
  const int M = menu_bottom + kAreasBelowMenu;
  const int H = B - T + 1 - M;
  const int full_width = R - L + 1;
  DisplayAreas a;
  switch (layout_mode) {
    case kLayoutDescriptionOnly:
      a.description = {L, T + M, full_width, H - 1};
      break;
    case kLayoutMathsOnly:
      a.upper = {L, T + M, full_width, H / 2};
      a.lower = {L, T + M + H / 2 + 1, full_width, H / 2 - 1};
      a.single = {L, T + M, full_width, H - 1};
      break;
    case kLayoutOneStep:
      a.description = {L, T + M, full_width, H / 2};
      a.lower = {L, T + M + H / 2 + 1, full_width, H / 2 - 1};
      a.single = a.lower;
      break;
    default: {
      // Four ninths of the full width: L = 0, R = 899 gives W = 400, the line at x = 400 and the
      // maths from 401.
      const int W = (4 * (R - L) + 4) / 9;
      const int X = L + W + 1;
      a.description = {L, T + M, W - 1, H};
      a.has_separator = true;
      a.separator_x = L + W;
      a.separator_top = T + M;
      a.separator_height = H;
      a.upper = {X, T + M, R - X, H / 2};
      const int lower_top = T + M + H / 2 + 1;
      // Measured up from B, so an odd H loses no row: 101 gives 50, a gap row and 50.
      a.lower = {X, lower_top, R - X, B - lower_top + 1};
      a.single = {X, T + M, R - X, H - 1};
      break;
    }
  }
  return a;
}

void draw_separator(ui::Framebuffer& fb, const DisplayAreas& areas, int colour) {
  // The height drops to zero or below when the menu leaves no rows.
  if (!areas.has_separator || areas.separator_height <= 0) return;
  fb.line(areas.separator_x, areas.separator_top, areas.separator_x,
          areas.separator_top + areas.separator_height - 1, colour);
}

}  // namespace tangra
