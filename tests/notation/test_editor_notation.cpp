// Editor notation: partners found by counting, the invariants restored after
// every action, the cleaning on confirm and the root display flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notation/editor_notation.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Pins down the functions that work on the editor's marked-up text, where a quotient runs from %
// over _ to !, a power from ^ to ?, and a root from \x80 or \x81 to #. Positions count from 1, so
// a partner finder can return 0 when there is none. restore_invariants changes the text and the
// cursor in place, while clean_for_confirm returns the cleaned text.
TEST(EditorNotation, PartnersByCounting) {
  //                    1234567890123
  std::string_view q = "%%a_b!_c!";
  // The % at 2 opens an inner quotient, which claims the _ at 4 and the ! at 6, so the outer one
  // is divided at 7.
  EXPECT_EQ(quotient_divider(q, 1), 7);
  EXPECT_EQ(quotient_close(q, 7), 9);
  EXPECT_EQ(quotient_divider(q, 2), 4);
  EXPECT_EQ(quotient_close(q, 4), 6);
  EXPECT_EQ(quotient_open(q, 7), 1);
  EXPECT_EQ(quotient_open(q, 4), 2);
  EXPECT_EQ(quotient_open("a_!", 2), 0);
  EXPECT_EQ(quotient_divider("%ab", 1), 0);

  std::string_view p = "x^2^3??+1";
  EXPECT_EQ(power_close(p, 2), 7);
  EXPECT_EQ(power_close(p, 4), 6);
  EXPECT_EQ(power_close("x^2", 2), 0);

  std::string_view r = "\x80\x81x#+1#";
  EXPECT_EQ(root_close(r, 1), 7);
  EXPECT_EQ(root_close(r, 2), 4);

  std::string_view z = "Z[0,Z]Z[,]xdxdy";
  EXPECT_EQ(limits_separator(z, 2), 4);
  EXPECT_EQ(limits_close(z, 4), 6);
  EXPECT_EQ(integral_close("Z[0,d]xdx", 1), 8) << "a d inside the limits does not close";
  // The second integral takes the d at 10, which leaves the one at 12 for the first.
  EXPECT_EQ(integral_close("Z[,]Z[,]xdxdy", 1), 12);
  EXPECT_EQ(integral_close("Z[,]x", 1), 0);
}

struct InvariantCase {
  std::string before;
  int cursor;
  std::string after;
  int cursor_after;
};

TEST(EditorNotation, InvariantsAfterEveryAction) {
  // In 2+%x+1_!*3@ three markers go from before the cursor, so it moves from 9 to 6 and still
  // stands on the *. In %x_^?!@ removing the empty power leaves the denominator empty, so the
  // quotient must go as well.
  const std::vector<InvariantCase> cases = {
      {"", 1, "@", 1},                     // an empty expression is one blank
      {"x", 0, "x@", 1},                   // cursor at least 1, final blank appended
      {"%x_y!@", 1, "%x_y!@", 2},          // the cursor never rests on a marker
      {"x^?@", 4, "x@", 2},                // empty power removed, cursor moved back
      {"x^?+1@", 5, "x+1@", 3},
      {"%x_!@", 5, "x@", 2},               // empty denominator: only the numerator stays
      {"2+%x+1_!*3@", 9, "2+x+1*3@", 6},
      {"%x_^?!@", 1, "x@", 1},
      {"x@@@", 1, "x@", 1},                // surplus trailing blanks go
      {"x@@@", 4, "x@@@", 4},              // unless the cursor stands on them
  };
  for (const auto& c : cases) {
    test::RecordingChannel channel;
    Context cx(channel);
    std::string text = c.before;
    int cursor = c.cursor;
    restore_invariants(cx, text, cursor);
    EXPECT_EQ(text, c.after) << c.before;
    EXPECT_EQ(cursor, c.cursor_after) << c.before;
    // Ordinary repairs are silent; a message is kept for text that cannot be repaired, as in the
    // next test.
    EXPECT_TRUE(channel.entries.empty()) << c.before;
  }
}

TEST(EditorNotation, EmptyDenominatorWithoutQuotientStart) {
  test::RecordingChannel channel;
  Context cx(channel);
  std::string text = "x_!@";
  int cursor = 1;
  restore_invariants(cx, text, cursor);
  // With no % to pair with, the text is left as it was and only the message tells of it.
  EXPECT_EQ(text, "x_!@");
  ASSERT_EQ(channel.entries.size(), 1u);
  EXPECT_EQ(channel.entries[0].text, "Error in null_quot(), at < 0");
}

// Dropping a & can leave a power or a denominator empty, and that is then removed in turn:
// %x_^&?!@ shrinks to x@. An emptied root keeps its markers.
TEST(EditorNotation, CleaningOnConfirm) {
  test::RecordingChannel channel;
  Context cx(channel);
  EXPECT_EQ(clean_for_confirm(cx, "%x_&!@"), "x@");
  EXPECT_EQ(clean_for_confirm(cx, "x^&?+1@"), "x+1@");
  EXPECT_EQ(clean_for_confirm(cx, "%1_x^&?!@"), "%1_x!@");
  EXPECT_EQ(clean_for_confirm(cx, "%x_^&?!@"), "x@");
  EXPECT_EQ(clean_for_confirm(cx, "\x80&#@"), "\x80#@");
}

TEST(EditorNotation, RootDisplayFlagFromHowAHalfWasTyped) {
  struct Case {
    std::string editor;
    bool flag;
  };
  // The flag drops only for a power of 1/2 or 1/3, and brackets, @ or & around the fraction make
  // no difference. Other powers, such as 2/3 or .5, and a half that is not an exponent leave it
  // set.
  const std::vector<Case> cases = {
      {"x^(%1_2!)?@", false}, {"x^(%1_3!)?@", false}, {"x^%1_2!?@", false},
      {"x^%1_3!?@", false},   {"x^@%1_2!@?@", false}, {"x^&%1_2!&?@", false},
      {"\x80x#@", true},      {"x^%2_3!?@", true},    {"x^%1_4!?@", true},
      {"%1_2!x@", true},      {"x^.5?@", true},
  };
  for (const auto& c : cases) EXPECT_EQ(root_display_from(c.editor), c.flag) << c.editor;
}

}  // namespace
}  // namespace tangra
