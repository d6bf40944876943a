// What a reader sees, read back from the framebuffer: long expressions drawn
// in full, fraction bars where they belong.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "input/confirm.h"
#include "input/translate.h"
#include "input/typed_input.h"
#include "support/oracle.h"
#include "support/recording_channel.h"
#include "support/solve_fixture.h"
#include "support/synthetic_fonts.h"
#include "typeset/display_areas.h"
#include "typeset/solution_picture.h"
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
    words.set_indent(kMathsWordIndent);
  }
  // Draws the expression as one maths word at the top of the area, where its
  // layout records say in x (its start at the area's left + 20).
  static constexpr int kPlacement = kPlaceTop | kPlaceIndent;
  void draw(std::string_view expr) {
    fb.clear(kPaper);
    words.show_expression(fb, expr, area, kPlacement, kInk, kPaper);
  }
  // The picture of editor notation drawn the same way.
  std::vector<std::uint8_t> picture_of_editor_text(std::string_view editor) {
    ui::Framebuffer other(fb.width(), fb.height());
    WordLayout as_is(cx, fonts.table, fonts.main, fonts.main, fonts.power,
                     [](Context&, std::string_view w) { return std::string(w); });
    as_is.set_indent(kMathsWordIndent);
    as_is.show_expression(other, editor, area, kPlacement, kInk, kPaper);
    return other.pixels();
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

// An integral inside an integral is drawn as the two signs with their d's,
// the inner one without brackets round it, as the solver's integrals are
// written back: what the picture shows reads back as the same problem.
TEST_F(ReadingPictures, NestedIntegralsStandWithoutBrackets) {
  struct Case {
    const char* expression;
    const char* drawn;      // the editor notation the picture must show
    const char* bracketed;  // the same with brackets round the inner integral
  };
  const Case cases[] = {
      {"Ix[0,1](Ix[0,2](x))", "Z[0,1]Z[0,2]xdxdx", "Z[0,1](Z[0,2]xdx)dx"},
      {"Ix[,](x*Ix[,](x))", "Z[,]xZ[,]xdxdx", "Z[,](xZ[,]xdx)dx"},
      {"Ix[,](Ix[,](x)+1)", "Z[,]Z[,]xdx+1dx", "Z[,](Z[,]xdx+1)dx"},
  };
  for (const Case& c : cases) {
    draw(c.expression);
    EXPECT_TRUE(fb.pixels() == picture_of_editor_text(c.drawn)) << c.expression;
    EXPECT_FALSE(fb.pixels() == picture_of_editor_text(c.bracketed)) << c.expression;
  }
  EXPECT_TRUE(channel.entries.empty());
}

// The ink of one column of the picture: first and last inked row (-1, -1
// when none).
std::pair<int, int> inked_rows(const ui::Framebuffer& fb, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < fb.height(); ++y) {
    if (fb.get_pixel(x, y) != kInk) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

// x^2^3, typed as a student writes it, means x to the power 2^3: the
// solver reads x^(2^3), works out 2^3 is 8 and differentiates x^8. The
// picture reads the same way: the 3 stands raised on the 2, the 2 raised
// on the x, both in the power font, and the bracket holds 2^3 alone.
TEST_F(ReadingPictures, APowerOfAPowerInTheExponentReadsAsTheSolverWorksItOut) {
  std::string editor, error, problem;
  ASSERT_TRUE(typed_to_editor("x^2^3", editor, error)) << error;
  ASSERT_TRUE(confirm_editor_string(cx, editor, problem));
  EXPECT_EQ(problem, "x^(2^3)");
  const test::Solved solved = test::solve_differentiate(problem);
  EXPECT_EQ(solved.result, "8*x^7");
  EXPECT_ORACLE(problem, solved.result);
  ASSERT_GE(solved.steps.size(), 2u);
  EXPECT_EQ(solved.steps[1].description, "2^3 is 8.");

  draw(problem);
  const Word w = words.get_word_size(problem, area);
  // Records: x ^ ( 2 ^ 3 ? ) ?
  ASSERT_EQ(w.length, 9);
  auto record = [&](int pos) { return w.layout[static_cast<std::size_t>(pos)]; };
  ASSERT_EQ(record(1).character, 'x');
  ASSERT_EQ(record(4).character, '2');
  ASSERT_EQ(record(6).character, '3');
  auto ink_of = [&](int pos) { return inked_rows(fb, record(pos).left + 2); };
  const auto [x_top, x_bottom] = ink_of(1);
  const auto [two_top, two_bottom] = ink_of(4);
  const auto [three_top, three_bottom] = ink_of(6);
  constexpr int kHp = test::SyntheticFonts::kPowerHeight;
  EXPECT_EQ(x_bottom - x_top + 1, test::SyntheticFonts::kMainHeight);
  EXPECT_EQ(two_bottom - two_top + 1, kHp);
  EXPECT_EQ(three_bottom - three_top + 1, kHp);
  EXPECT_EQ((x_top + x_bottom) / 2 - (two_top + two_bottom) / 2, kHp / 2);
  EXPECT_EQ((two_top + two_bottom) / 2 - (three_top + three_bottom) / 2, kHp / 2);
  // The bracket opens after the x and closes after the 3.
  EXPECT_EQ(record(3).character, '(');
  EXPECT_EQ(record(8).character, ')');
  EXPECT_GT(record(3).left, record(1).left);
  EXPECT_GT(record(8).left, record(6).left);
}

// Each fraction bar is one pixel high at its quotient's bar row and runs
// from the quotient's start + 1 to its start + wider width - 2: under every
// glyph column of the wider part but its first, and clear of the next
// character.
TEST_F(ReadingPictures, FractionBarsSpanTheWiderPart) {
  for (const char* expr : {"x/2", "1/x", "(x+1)/(x-1)", "1/x+x/(x^2+1)", "(1/x)/(x/2)"}) {
    SCOPED_TRACE(expr);
    draw(expr);
    const Word w = words.get_word_size(expr, area);
    ASSERT_FALSE(w.quotients.empty());
    const int dy = w.ascent - w.row_line;  // placed at the top
    for (const QuotientEntry& q : w.quotients) {
      const int first = q.start_x + 1;
      const int last = q.start_x + q.wider() - 2;
      bool found = false;
      for (const auto& [from, to] : thin_runs(fb, q.bar_y + dy))
        if (from <= first && to >= last) {
          found = true;
          EXPECT_EQ(from, first);
          EXPECT_EQ(to, last);
        }
      EXPECT_TRUE(found) << "bar at " << q.start_x << ", " << q.bar_y;
    }
  }
}

// The heights of the vertical runs of ink in the columns of an area: with
// the solid glyphs of the test fonts, the heights of the fonts drawn there.
std::set<int> glyph_heights(const ui::Framebuffer& fb, const ui::Rect& r, int colour) {
  std::set<int> heights;
  for (int x = r.left; x <= r.right(); ++x) {
    int run = 0;
    for (int y = r.top; y <= r.bottom() + 1; ++y) {
      if (y <= r.bottom() && fb.get_pixel(x, y) == colour) {
        ++run;
      } else if (run > 0) {
        heights.insert(run);
        run = 0;
      }
    }
  }
  return heights;
}

// One font size a screen: the upper and lower expressions and the words of
// the description are drawn in the usual fonts while everything fits, and
// all in the smaller pair as soon as one of them does not: never a mixture,
// and the description's plain words never larger than its maths words.
TEST(ScreenFonts, OneFontSizeForAWholeScreen) {
  test::SyntheticFonts fonts;
  test::SyntheticWidths tiny;
  tiny.plain = 4;
  tiny.space = 2;
  const int tiny_font = test::load_synthetic(fonts.table, "tiny", 6, tiny);
  test::RecordingChannel channel;
  Context cx(channel);
  cx.variables = "x";
  PictureFonts pf{&fonts.table, fonts.main, fonts.power, fonts.main, fonts.power, tiny_font};
  const PictureColours colours;
  const DisplayAreas areas = compute_display_areas(2, {0, 0, kPictureWidth, kPictureHeight}, 0);
  const WordConverter form = [](Context& c, std::string_view e) {
    return maths_word_form(c, DisplaySettings{}, e);
  };
  auto sum_of = [](int terms) {
    std::string s = "x";
    for (int i = 1; i < terms; ++i) s += "+x";
    return s;
  };
  // Wide enough for the lower area in the small pair only.
  const int room = areas.lower.width - kMathsIndent;
  const int terms = room / (2 * 9) + 2;
  ASSERT_LT((2 * terms - 1) * 7, room);

  struct Case {
    std::string description, previous, current;
    int height;  // of every glyph on the screen
  };
  const std::vector<Case> cases = {
      {"Qq x rr.", "x", "x+x", test::SyntheticFonts::kMainHeight},
      {"Qq x rr.", "x", sum_of(terms), test::SyntheticFonts::kPowerHeight},
      {"Qq " + sum_of(terms + 20) + " rr.", "x", "x", test::SyntheticFonts::kPowerHeight},
  };
  ui::Framebuffer fb(kPictureWidth, kPictureHeight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current + " / " + c.description);
    SolutionScreen screen;
    screen.description = c.description;
    screen.previous = c.previous;
    screen.current = c.current;
    draw_solution_screen(fb, cx, pf, screen, form, colours);
    EXPECT_EQ(glyph_heights(fb, areas.upper, colours.maths), std::set<int>{c.height});
    EXPECT_EQ(glyph_heights(fb, areas.lower, colours.maths), std::set<int>{c.height});
    EXPECT_EQ(glyph_heights(fb, areas.description, colours.text), std::set<int>{c.height});
  }
  EXPECT_TRUE(channel.entries.empty());
}

}  // namespace
}  // namespace tangra
