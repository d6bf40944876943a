// The mouse pointer's arrow: black outline, white inside. It is drawn over
// a copy of the screen when the screen is presented, never into the
// framebuffer itself, so windows save and restore only what the program drew.
#include <string_view>

#include "ui/constants.h"
#include "ui/presenter.h"

namespace tangra::ui {

namespace {

// 'X' outline, '.' inside, ' ' transparent; the tip is the top-left pixel.
constexpr std::string_view kArrow[] = {
    "X",          "XX",         "X.X",        "X..X",       "X...X",      "X....X",
    "X.....X",    "X......X",   "X.......X",  "X........X", "X.....XXXXX", "X..X..X",
    "X.X X..X",   "XX  X..X",   "X    X..X",  "     XXX",
};

}  // namespace

void draw_pointer(Framebuffer& fb, int x, int y) {
  const Rect kept = fb.view();
  fb.reset_view();
  int row = 0;
  for (std::string_view line : kArrow) {
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      if (line[column] == 'X') fb.put_pixel(x + column, y + row, kPointerOutline);
      if (line[column] == '.') fb.put_pixel(x + column, y + row, kPointerFill);
    }
    ++row;
  }
  fb.set_view(kept);
}

}  // namespace tangra::ui
