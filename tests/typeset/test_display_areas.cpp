// The display areas of the four layout modes on the 640x350 screen below a
// menu bar whose bottom row is 20.
#include <gtest/gtest.h>

#include "typeset/display_areas.h"

namespace tangra {
namespace {

// Compares computed layout rectangles and the drawn separator with figures worked out by hand. The
// expected values are held in R, and expect_rect checks them side by side, going on after a
// mismatch so that one run shows every wrong side.
struct R {
  int left, top, width, height;
};

void expect_rect(const ui::Rect& r, const R& e, const char* what) {
  EXPECT_EQ(r.left, e.left) << what;
  EXPECT_EQ(r.top, e.top) << what;
  EXPECT_EQ(r.width, e.width) << what;
  EXPECT_EQ(r.height, e.height) << what;
}

TEST(DisplayAreas, FourModes) {
  const ui::Rect screen{0, 0, 640, 350};
  // M = 24, H = 350 - 24 = 326; mode 2: W = (4 * 639 + 4) / 9 = 284, X = 285.
  struct Case {
    int mode;
    R description, upper, lower, single;
    bool separator;
  };
  // An empty {} stands for 0, 0, 0, 0, which an unused area must match exactly. The split: 326 / 2
  // = 163 for the upper height, 24 + 163 + 1 = 188 for the lower top, and 350 - 188 = 162 for its
  // height.
  const Case cases[] = {
      {1, {0, 24, 640, 325}, {}, {}, {}, false},
      {2, {0, 24, 283, 326}, {285, 24, 354, 163}, {285, 188, 354, 162}, {285, 24, 354, 325}, true},
      {3, {}, {0, 24, 640, 163}, {0, 188, 640, 162}, {0, 24, 640, 325}, false},
      {4, {0, 24, 640, 163}, {}, {0, 188, 640, 162}, {0, 188, 640, 162}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const DisplayAreas a = compute_display_areas(c.mode, screen, 20);
    expect_rect(a.description, c.description, "description");
    expect_rect(a.upper, c.upper, "upper");
    expect_rect(a.lower, c.lower, "lower");
    expect_rect(a.single, c.single, "single");
    EXPECT_EQ(a.has_separator, c.separator);
  }
  const DisplayAreas two = compute_display_areas(2, screen, 20);
  // One column left of the right-hand areas, which start at 285.
  EXPECT_EQ(two.separator_x, 284);
  EXPECT_EQ(two.separator_top, 24);
  EXPECT_EQ(two.separator_height, 326);
  EXPECT_TRUE(area_is_empty(compute_display_areas(1, screen, 20).upper));
  EXPECT_FALSE(area_is_empty(two.upper));
}

TEST(DisplayAreas, SeparatorDrawnDownTheAreas) {
  ui::Framebuffer fb(640, 350);
  fb.clear(15);
  const DisplayAreas a = compute_display_areas(2, {0, 0, 640, 350}, 20);
  draw_separator(fb, a, 8);
  // The line covers rows 24 to 24 + 326 - 1 = 349; row 23 and column 283 must keep the background.
  EXPECT_EQ(fb.get_pixel(284, 23), 15);
  EXPECT_EQ(fb.get_pixel(284, 24), 8);
  EXPECT_EQ(fb.get_pixel(284, 349), 8);
  EXPECT_EQ(fb.get_pixel(283, 100), 15);
}

}  // namespace
}  // namespace tangra
