// What a reader sees, read back from the framebuffer: long expressions drawn
// in full, fraction bars where they belong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/translate.h"
#include "support/recording_channel.h"
#include "support/synthetic_fonts.h"
#include "typeset/word_layout.h"

namespace tangra {
namespace {

constexpr int kPaper = 15;
constexpr int kInk = 1;

std::string display_form(Context& cx, std::string_view expr) {
  return maths_word_form(cx, DisplaySettings{}, expr);
}

// The horizontal runs of ink on row y that are one pixel high (nothing
// inked just above or below them): fraction bars, as first and last x.
std::vector<std::pair<int, int>> thin_runs(const ui::Framebuffer& fb, int y) {
  std::vector<std::pair<int, int>> runs;
  auto thin = [&](int x) {
    return fb.get_pixel(x, y) == kInk && fb.get_pixel(x, y - 1) != kInk &&
           fb.get_pixel(x, y + 1) != kInk;
  };
  for (int x = 0; x < fb.width(); ++x) {
    if (!thin(x)) continue;
    const int first = x;
    while (x + 1 < fb.width() && thin(x + 1)) ++x;
    runs.push_back({first, x});
  }
  return runs;
}

class ReadingPictures : public ::testing::Test {
 protected:
  ReadingPictures()
      : fb(1600, 200),
        words(cx, fonts.table, fonts.main, fonts.main, fonts.power, display_form) {
    fb.clear(kPaper);
    cx.variables = "x";
  }
  // Draws the expression as one maths word on the row line of the area's middle.
  void draw(std::string_view expr) {
    fb.clear(kPaper);
    words.show_expression(fb, expr, area, kPlaceTop, kInk, kPaper);
  }
  test::SyntheticFonts fonts;
  test::RecordingChannel channel;
  Context cx{channel};
  ui::Framebuffer fb;
  WordLayout words;
  const ui::Rect area{0, 0, 1600, 200};
};

// 30 terms 1/x (119 characters) hold 90 markers more as editor notation: all
// of it is drawn, one fraction bar a term, and nothing says "too large".
TEST_F(ReadingPictures, AMarkedUpExpressionIsDrawnInFull) {
  std::string sum = "1/x";
  for (int i = 1; i < 30; ++i) sum += "+1/x";
  ASSERT_EQ(sum.size(), 119u);
  draw(sum);
  const Word w = words.get_word_size(sum, area);
  ASSERT_TRUE(w.maths);
  ASSERT_EQ(w.quotients.size(), 30u);
  const int bar_row = w.quotients[0].bar_y - w.row_line + w.ascent;  // placed at the top
  EXPECT_EQ(thin_runs(fb, bar_row).size(), 30u);
  EXPECT_TRUE(channel.entries.empty());
}

}  // namespace
}  // namespace tangra
