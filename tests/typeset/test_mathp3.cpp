// The maths layout: layout records of quotients, exponents, brackets, roots,
// integrals and limits; hit-testing; checking mode; redrawing.
#include <gtest/gtest.h>

#include "support/recording_channel.h"
#include "typeset/mathp3.h"
#include "support/synthetic_fonts.h"

namespace tangra {
namespace {

constexpr int kStartX = 20;
constexpr int kRow = 100;
constexpr int kH = test::SyntheticFonts::kMainHeight;    // 16
constexpr int kHp = test::SyntheticFonts::kPowerHeight;  // 10

// Records the points of pointing messages as well as their texts.
class PointingChannel : public test::RecordingChannel {
 public:
  struct Point {
    std::string text;
    int x, y;
  };
  void point_at(std::string_view text, int x, int y) override {
    points.push_back({std::string(text), x, y});
    show_message(text);
  }
  std::vector<Point> points;
};

class MathLayoutTest : public ::testing::Test {
 protected:
  MathLayoutTest() : layout(fonts.table, fonts.main, fonts.power, channel) {}
  const LayoutRecord& lay(std::string_view s, int flags = 0) {
    layout.lay_out(s, kStartX, kRow, flags);
    return layout.record(1);
  }
  test::SyntheticFonts fonts;
  PointingChannel channel;
  MathLayout layout;
};

TEST_F(MathLayoutTest, QuotientPartsSitAroundTheBar) {
  struct Case {
    const char* text;
    int numerator, denominator;  // positions of one character of each part
    int bar_y;
    int gap;  // distance of the parts' row lines from the bar
  };
  const Case cases[] = {
      {"%x_y!", 2, 4, kRow, kH / 2 + 4},
      // Inside an exponent: power font, gap 1, and the denominator's row
      // line sits on the raised row line.
      {"a^%x_y!?", 4, 6, kRow - kHp / 2 - (kHp / 2 + 1), kHp / 2 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lay(c.text);
    ASSERT_EQ(layout.quotients().size(), 1u);
    EXPECT_EQ(layout.quotients()[0].bar_y, c.bar_y);
    EXPECT_EQ(layout.record(c.numerator).centre, c.bar_y - c.gap);
    EXPECT_EQ(layout.record(c.denominator).centre, c.bar_y + c.gap);
  }
}

TEST_F(MathLayoutTest, NestedQuotientNumeratorKeepsClearOfTheBar) {
  // (a/b)/c: the inner denominator's row line is h/2 + 4 above the outer bar.
  lay("%%a_b!_c!");
  EXPECT_EQ(layout.record(5).centre, kRow - (kH / 2 + 4));
  EXPECT_EQ(layout.record(3).centre, kRow - 3 * (kH / 2 + 4));
  EXPECT_EQ(layout.record(8).centre, kRow + kH / 2 + 4);
}

TEST_F(MathLayoutTest, ExponentRaisedByHalfThePowerHeight) {
  lay("x^2?");
  EXPECT_EQ(layout.record(1).centre, kRow);
  EXPECT_EQ(layout.record(3).centre, kRow - kHp / 2);
  EXPECT_EQ(layout.record(3).font, fonts.power);
  EXPECT_EQ(layout.record(3).left, kStartX + 9);
}

TEST_F(MathLayoutTest, ExponentOnBracketedBaseStartsFromTheBracketTop) {
  struct Case {
    const char* text;
    int exponent_pos;
    int expected_row;
  };
  const int numerator_row = kRow - kH / 2 - 4;
  const Case cases[] = {
      {"(%a_b!)^2?", 9, numerator_row - kHp / 2},
      {"(a)^2?", 5, kRow - kHp / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lay(c.text);
    EXPECT_EQ(layout.record(c.exponent_pos).centre, c.expected_row);
  }
}

TEST_F(MathLayoutTest, BracketsAroundQuotientAreTallAroundRowPlain) {
  lay("(%a_b!)");
  EXPECT_EQ(layout.record(1).top, kRow - kH / 2 - 4);
  EXPECT_EQ(layout.record(1).centre, kRow + kH / 2 + 4);
  EXPECT_EQ(layout.record(7).top, layout.record(1).top);
  EXPECT_EQ(layout.record(7).centre, layout.record(1).centre);

  lay("(a+b)");
  EXPECT_EQ(layout.record(1).top, kRow);
  EXPECT_EQ(layout.record(1).centre, kRow);
  EXPECT_EQ(layout.record(5).top, layout.record(5).centre);
}

// The layout does not depend on where it starts: laid out on row line 0 (a
// maths word of a sentence) or above the top of the screen, every record is
// the one laid out on kRow, moved by the difference. A bracket opened in a
// numerator or an exponent, where the row lines lie above 0, once reached
// down to row line 0 and crossed the fraction bar.
TEST_F(MathLayoutTest, LayoutMovesWithItsRowLine) {
  const char* const texts[] = {
      "%S(x)*T(x)_S(x)+T(x)!",  // a bracket in a numerator
      "%a_(b+c)!",              // and in a denominator
      "e^(x+1)?",               // in a structured exponent
      "(%a_b!)^2?",             // an exponent on a tall bracket
      "%\x80x#_(a)!",          // a root over a bracket
      "%{x}_Z[0,1](x)dx!",      // a modulus; an integral with limits
      "(a)Q[0,1]",              // evaluation limits
      "%%(a)_b!_c!",            // a bracket two numerators up
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    layout.lay_out(text, kStartX, kRow);
    const std::vector<LayoutRecord> at_row = layout.records();
    const std::vector<QuotientEntry> bars_at_row = layout.quotients();
    for (int row : {0, -300}) {
      SCOPED_TRACE(row);
      layout.lay_out(text, kStartX, row);
      ASSERT_EQ(layout.records().size(), at_row.size());
      const int dy = kRow - row;
      for (std::size_t p = 1; p < at_row.size(); ++p) {
        SCOPED_TRACE(p);
        LayoutRecord moved = layout.records()[p];
        moved.top += dy;
        moved.centre += dy;
        EXPECT_TRUE(moved.same_place(at_row[p]));
        EXPECT_EQ(moved.partner, at_row[p].partner);
      }
      ASSERT_EQ(layout.quotients().size(), bars_at_row.size());
      for (std::size_t q = 0; q < bars_at_row.size(); ++q)
        EXPECT_EQ(layout.quotients()[q].bar_y + dy, bars_at_row[q].bar_y);
    }
  }
}

TEST_F(MathLayoutTest, NarrowerPartIsPaddedWithWholeSpaces) {
  // "abc" is 27 wide, "d" 9: k = (18 / 2) / 4 = 2 spaces of 4 pixels.
  lay("%abc_d!");
  EXPECT_EQ(layout.record(2).left, kStartX);
  EXPECT_EQ(layout.record(6).left, kStartX + 8);
  EXPECT_EQ(layout.quotients()[0].numerator_width, 27);
  EXPECT_EQ(layout.quotients()[0].denominator_width, 9);
  EXPECT_EQ(layout.pen_x(), kStartX + 27);

  lay("%d_abc!");
  EXPECT_EQ(layout.record(2).left, kStartX + 8);
  EXPECT_EQ(layout.record(4).left, kStartX);
}

TEST_F(MathLayoutTest, RootOverbarEndsAtTheCloseAndMakesRoomAbove) {
  lay("(\x80x#)");
  const LayoutRecord& root = layout.record(2);
  EXPECT_EQ(root.left, kStartX + 6 + 1);
  EXPECT_EQ(layout.record(3).left, root.left + 10 + 1);
  EXPECT_EQ(root.root_end, layout.record(3).right);
  EXPECT_EQ(layout.record(5).left, root.root_end + 4 + 1);
  // The bracket reaches up over the overbar: root top - w15 - 4.
  EXPECT_EQ(layout.record(1).top, kRow - 1 - 4);
  EXPECT_EQ(layout.record(1).centre, kRow);
}

TEST_F(MathLayoutTest, IntegralLimitsAndTheGapBeforeD) {
  lay("Z[0,1]xdx");
  const int c = (kH - kHp) / 2;
  EXPECT_EQ(layout.record(3).centre, kRow + kH + kHp + c);  // lower limit
  EXPECT_EQ(layout.record(5).centre, kRow - kH - kHp - c);  // upper limit
  EXPECT_EQ(layout.record(3).left, kStartX + 7);
  EXPECT_EQ(layout.record(3).font, fonts.power);
  // The integrand starts after the sign and the reserved limit width.
  EXPECT_EQ(layout.record(7).left, kStartX + 8 + 7);
  const LayoutRecord& d = layout.record(8);
  EXPECT_EQ(d.left, layout.record(7).right + 4);
  EXPECT_EQ(layout.record(9).left, layout.record(7).right + 8 + 4 + 1);
  EXPECT_EQ(layout.record(1).top, kRow);
  EXPECT_EQ(layout.record(1).centre, kRow);
}

TEST_F(MathLayoutTest, EvaluationLimitsBesideTheBracket) {
  lay("(a)Q[0,1]");
  const int c = (kH - kHp) / 2;
  EXPECT_EQ(layout.record(6).centre, kRow + kHp + c);
  EXPECT_EQ(layout.record(8).centre, kRow - kHp - c);
  EXPECT_EQ(layout.record(6).left, layout.record(4).right);
  EXPECT_EQ(layout.pen_x(), layout.record(4).right + 7);
}

TEST_F(MathLayoutTest, SameFontsGiveSingleFontModeThroughout) {
  MathLayout single(fonts.table, fonts.power, fonts.power, channel);
  single.lay_out("%x_y!", kStartX, kRow);
  EXPECT_EQ(single.record(2).font, fonts.power);
  EXPECT_EQ(single.record(2).centre, kRow - kHp / 2 - 1);
  EXPECT_EQ(single.record(4).centre, kRow + kHp / 2 + 1);
}

TEST_F(MathLayoutTest, CharacterAtAPoint) {
  lay("ab");
  struct Case {
    int x, y, expected;
  };
  // 'a' spans x 20..29 and y 92..108; 'b' starts at 29.
  const Case cases[] = {
      {20, 100, 1}, {29, 100, 1}, {30, 100, 2}, {25, 91, 0},
      {25, 92, 1},  {25, 108, 1}, {25, 109, 0}, {100, 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layout.character_at(c.x, c.y), c.expected) << c.x << "," << c.y;

  lay("%a_b!");
  EXPECT_EQ(layout.character_at(21, kRow + kH / 2 + 4), 4);
  EXPECT_EQ(layout.character_at(21, kRow - kH / 2 - 4), 2);
  EXPECT_EQ(layout.character_at(21, kRow), 0);  // the bar is no character
}

TEST_F(MathLayoutTest, CursorBox) {
  lay("a");
  const ui::Rect box = layout.cursor_box(1);
  EXPECT_EQ(box.left, kStartX - 1);
  EXPECT_EQ(box.right(), kStartX + 9 - 1);
  EXPECT_EQ(box.top, kRow - kH / 2 + 1);
  EXPECT_EQ(box.bottom(), kRow + kH / 2 + 1);
  EXPECT_TRUE(layout.cursor_box(2).empty());
}

TEST_F(MathLayoutTest, CheckingModeReportsUnmatchedBracketsAndIntegrals) {
  struct Case {
    const char* text;
    std::vector<std::string> messages;
    int point_pos;  // position pointed at by the first message
  };
  const std::string right = "Mistake; this right bracket has no matching left bracket.";
  const std::string left = "Mistake; this left bracket has no matching right bracket.";
  const std::string integral = "Mistake; integral does not have a following 'd'.";
  const Case cases[] = {
      {"a)@", {right}, 2},
      {"(a@", {left}, 1},
      {"Z[,]x@", {integral}, 1},
      {"%(a_b)!@", {left, right}, 2},
      {"Z[,]xdx@", {}, 0},
      {"(a)+{x}@", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    channel.entries.clear();
    channel.points.clear();
    const bool fault = layout.lay_out(c.text, kStartX, kRow, kCheckingMode);
    EXPECT_EQ(fault, !c.messages.empty());
    EXPECT_EQ(channel.messages(), c.messages);
    if (!c.messages.empty()) {
      ASSERT_FALSE(channel.points.empty());
      EXPECT_EQ(channel.points[0].x, layout.record(c.point_pos).left);
      EXPECT_EQ(channel.points[0].y, kRow - (c.point_pos == 2 && c.text[0] == '%' ? kH / 2 + 4 : 0));
    }
    // Without checking mode the same string is laid out silently.
    channel.entries.clear();
    EXPECT_FALSE(layout.lay_out(c.text, kStartX, kRow));
    EXPECT_TRUE(channel.entries.empty());
  }
}

class MathDrawTest : public MathLayoutTest {
 protected:
  static constexpr int kErase = 0;
  static constexpr int kInk = 15;
  MathDrawTest() : fb(320, 200) { fb.clear(kErase); }
  int inked() const {
    int n = 0;
    for (auto p : fb.pixels()) n += p != kErase;
    return n;
  }
  ui::Framebuffer fb;
};

TEST_F(MathDrawTest, RedrawTouchesOnlyTheChangedStretch) {
  layout.lay_out_and_draw(fb, "ab@", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), kInk);
  // A mark inside 'a' survives while 'a' is unchanged.
  fb.put_pixel(kStartX + 1, kRow, 7);
  layout.lay_out_and_draw(fb, "abc@", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), 7);
  EXPECT_EQ(fb.get_pixel(layout.record(3).left, kRow), kInk);
  // Shortening erases what went.
  layout.lay_out_and_draw(fb, "a@", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 9 + 1, kRow), kErase);
  EXPECT_EQ(fb.get_pixel(kStartX + 18 + 1, kRow), kErase);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), 7);
}

// Whatever was drawn before, redrawing the changes leaves the picture a full
// drawing of the last string would give.
TEST_F(MathDrawTest, RedrawingEqualsDrawingAfresh) {
  const std::vector<std::vector<std::string>> edits = {
      {"x@", "x+@", "x+1@", "x+%1_&!@", "x+%1_2!@", "x+%1_23!@", "x+%1_2!@"},
      {"(a)@", "(%a_&!)@", "(%a_b!)@", "(%a_b!)^2?@", "(%a_b!)^23?@", "(a)^23?@"},
      {"\x80x#@", "\x80x+1#@", "\x80%x_2!+1#@", "\x80x#@"},
      {"Z[,]x@", "Z[0,]xdx@", "Z[0,1]xdx@", "Z[0,12]x^2?dx@", "x@"},
      {"{x}@", "{%x_y!}@", "a+{%x_y!}@", "a@"},
  };
  for (const auto& sequence : edits) {
    SCOPED_TRACE(sequence.back());
    fb.clear(kErase);
    layout.forget_drawing();
    for (const std::string& s : sequence) layout.lay_out_and_draw(fb, s, kStartX, kRow, kErase, kInk);
    ui::Framebuffer fresh(fb.width(), fb.height());
    fresh.clear(kErase);
    MathLayout other(fonts.table, fonts.main, fonts.power, channel);
    other.lay_out_and_draw(fresh, layout.text(), kStartX, kRow, kErase, kInk);
    int differing = 0;
    for (std::size_t i = 0; i < fb.pixels().size(); ++i) differing += fb.pixels()[i] != fresh.pixels()[i];
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(MathDrawTest, FractionBarRedrawnWhenItMoves) {
  layout.lay_out_and_draw(fb, "%a_b!", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 2, kRow), kInk);
  layout.lay_out_and_draw(fb, "x+%a_b!", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 2, kRow), kInk);  // now the 'x'
  const int bar_x = layout.quotients()[0].start_x;
  EXPECT_EQ(fb.get_pixel(bar_x + 2, kRow), kInk);
  layout.lay_out_and_draw(fb, "x+a", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(fb.get_pixel(bar_x + 4, kRow + kH / 2 + 4), kErase);  // old denominator gone
}

TEST_F(MathDrawTest, MarkersAndBlanksDrawNothing) {
  layout.lay_out_and_draw(fb, "@&@%&_&!@", kStartX, kRow, kErase, kInk);
  // Only the fraction bar of the empty quotient is drawn.
  int off_bar = 0;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.get_pixel(x, y) != kErase && y != kRow) ++off_bar;
  EXPECT_EQ(off_bar, 0);
  fb.clear(kErase);
  layout.forget_drawing();
  layout.lay_out_and_draw(fb, "@&@", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(inked(), 0);
  layout.lay_out_and_draw(fb, "@&@", kStartX, kRow, kErase, kInk, kGapsOpen | kFullRedraw);
  EXPECT_GT(inked(), 0);
}

TEST_F(MathDrawTest, TallBracketDrawnInPiecesJoinedByAStem) {
  layout.lay_out_and_draw(fb, "(%a_b!)", kStartX, kRow, kErase, kInk);
  // The stem at x + w12 runs between the pieces, through the bar's row.
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), kInk);
  // The plain bracket of a single row has no pixels above its cell.
  fb.clear(kErase);
  layout.forget_drawing();
  layout.lay_out_and_draw(fb, "(a)", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow - kH / 2 - 1), kErase);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), kInk);
}

TEST_F(MathDrawTest, ModulusBarsAreGlyph11WideWithRoomOnBothSides) {
  // w11 = 2, w12 = 1: the bar covers x + 1 .. x + 2 and the next character
  // starts after w11 + 2 * w12 + 1 pixels.
  layout.lay_out_and_draw(fb, "{x}", kStartX, kRow, kErase, kInk);
  EXPECT_EQ(layout.record(2).left, kStartX + 2 + 2 + 1);
  EXPECT_EQ(fb.get_pixel(kStartX, kRow), kErase);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 2, kRow), kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 3, kRow), kErase);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow - kH / 2), kInk);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow - kH / 2 - 1), kErase);
}

TEST_F(MathDrawTest, BracketWithoutEntryIsReportedNotDrawn) {
  LayoutRecord r;
  r.character = '(';
  r.font = fonts.main;
  r.left = kStartX;
  r.right = kStartX + 7;
  r.top = r.centre = kRow;
  print_seq(fb, fonts.table, r, 0, 0, kInk, false, &channel);
  EXPECT_EQ(channel.messages(), std::vector<std::string>{"Error identifying left bracket in print_seq"});
  EXPECT_EQ(inked(), 0);
}

TEST_F(MathDrawTest, CursorInReverseVideoAndRemoved) {
  layout.lay_out_and_draw(fb, "a", kStartX, kRow, kErase, kInk);
  layout.draw_cursor(fb, 1, kInk, kErase, true);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), kErase);  // glyph in background colour
  EXPECT_EQ(fb.get_pixel(kStartX - 1, kRow), kInk);     // box around it
  layout.draw_cursor(fb, 1, kInk, kErase, false);
  EXPECT_EQ(fb.get_pixel(kStartX + 1, kRow), kInk);
  EXPECT_EQ(fb.get_pixel(kStartX - 1, kRow), kErase);
}

}  // namespace
}  // namespace tangra
