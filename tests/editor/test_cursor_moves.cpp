// Cursor moves through the picture: arrows probing the layout, clicks, and
// the Clear button.
#include <gtest/gtest.h>

#include <string>

#include "core/context.h"
#include "editor/clear.h"
#include "editor/cursor_moves.h"
#include "editor/editor_action.h"
#include "editor/editor_messages.h"
#include "support/editor_keys_for_tests.h"
#include "support/recording_channel.h"
#include "support/synthetic_fonts.h"
#include "typeset/mathp3.h"

namespace tangra::editor {
namespace {

constexpr int kStartX = 20;
constexpr int kRow = 100;

class CursorMoves : public ::testing::Test {
 protected:
  CursorMoves() : cx(channel), layout(fonts.table, fonts.main, fonts.power, channel) {}

  // Presses one key with the layout of the string as it stands.
  void press(std::string_view key) {
    layout.lay_out(s.text, kStartX, kRow);
    place_pixel_on_cursor(s, layout);
    press_key(s, cx, test::editor_key(key), &layout);
    ASSERT_TRUE(test::editor_invariants_hold(s.text, s.cursor));
  }

  test::SyntheticFonts fonts;
  test::RecordingChannel channel;
  Context cx;
  MathLayout layout;
  EditorState s;
};

TEST_F(CursorMoves, ArrowsFollowThePicture) {
  struct Case {
    const char* text;
    int cursor;
    const char* key;
    int cursor_after;
  };
  const Case cases[] = {
      {"x+y@", 1, "Right", 2},
      {"x+y@", 3, "Left", 2},
      {"x+y@", 1, "Left", 1},          // nothing left of the first character
      {"x+y@", 4, "Right", 4},         // nor right of the final blank
      {"%a_b!@", 4, "Up", 2},          // from the denominator into the numerator
      {"%a_b!@", 2, "Down", 4},
      {"%a_b!@", 2, "Up", 2},          // nothing above the numerator
      {"%a_b!@", 4, "Right", 6},       // out of the quotient
      {"x^2?@", 1, "Right", 3},        // into a power
      {"x^2?@", 3, "Right", 5},        // and out of it
      {"x^2?@", 3, "Left", 1},
      {"Z[0,1]x@", 1, "Right", 7},     // past the whole integral sign
      {"Z[0,1]x@", 7, "Left", 1},
      {"(a)@", 1, "Right", 2},
      {"(a)@", 3, "Right", 4},
      {"$x#y@", 1, "Right", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.cursor) + " " + c.key);
    s = EditorState{};
    s.hints.suppress_all();
    s.text = test::editor_string(c.text);
    s.cursor = c.cursor;
    press(c.key);
    EXPECT_EQ(s.cursor, c.cursor_after);
  }
}

TEST_F(CursorMoves, ArrowOutOfAGapClosesIt) {
  s.hints.suppress_all();
  s.text = "x@";
  s.cursor = 2;
  for (const char* k : {"^", "2", "Right", "+", "1"}) press(k);
  EXPECT_EQ(s.text, "x^2?+1@");
  EXPECT_EQ(s.cursor, 7);
  // An empty power left with the arrow goes.
  s.text = "x@";
  s.cursor = 2;
  for (const char* k : {"^", "Right"}) press(k);
  EXPECT_EQ(s.text, "x@");
}

TEST_F(CursorMoves, DeletingTheLastOfADenominatorGoesBackIntoTheNumerator) {
  // The numerator "abc" is centred over "d": the cursor goes to the numerator
  // character at or left of d's place, then the quotient dissolves.
  s.hints.suppress_all();
  s.text = "%abc_d!@";
  s.cursor = 6;
  press("Delete");
  EXPECT_EQ(s.text, "abc@");
  layout.lay_out("%abc_d!@", kStartX, kRow);
  const int d_left = layout.record(6).left;
  int expected = 4;  // the last numerator position left of d's place
  while (expected > 2 && layout.record(expected).left > d_left) --expected;
  EXPECT_EQ(s.cursor, expected - 1);  // the '%' went
}

TEST_F(CursorMoves, TheMouseHintFollowsTheFirstArrowMove) {
  s.mouse_present = true;
  s.text = "xy@";
  s.cursor = 1;
  press("Right");
  press("Right");
  EXPECT_EQ(channel.count(kMouseHint), 1);
}

TEST_F(CursorMoves, ClickPutsTheCursorOnTheCharacter) {
  s.text = "%a_b!@";
  s.cursor = 6;
  layout.lay_out(s.text, kStartX, kRow);
  const LayoutRecord& b = layout.record(4);
  EXPECT_TRUE(move_by_click(s, layout, (b.left + b.right) / 2, b.centre));
  EXPECT_EQ(s.cursor, 4);
  EXPECT_FALSE(move_by_click(s, layout, 5, 5));  // outside every character
  EXPECT_EQ(s.cursor, 4);
}

TEST(EditorClear, AsksOnlyForALongChangedExpression) {
  struct Case {
    const char* text;
    const char* opening;
    bool answer;
    bool asked;
    const char* after;
  };
  const Case cases[] = {
      {"x+y@", "", true, false, "@"},
      {"x+y+z+w+v@", "x+y+z+w+v@", true, false, "@"},
      {"x+y+z+w+v@", "x@", true, true, "@"},
      {"x+y+z+w+v@", "x@", false, true, "x+y+z+w+v@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::RecordingChannel channel;
    channel.default_answer = c.answer;
    EditorState s;
    s.box = {10, 10, 300, 60};
    s.text = c.text;
    s.opening = c.opening;
    s.cursor = 3;
    s.scroll_x = 99;
    clear_expression(s, channel);
    EXPECT_EQ(channel.count(kClearQuestion), c.asked ? 1 : 0);
    EXPECT_EQ(s.text, c.after);
    if (std::string(c.after) == "@") {
      EXPECT_EQ(s.cursor, 1);
      EXPECT_EQ(s.scroll_x, 30);
      EXPECT_EQ(s.row_line, 35);
    }
  }
}

}  // namespace
}  // namespace tangra::editor
