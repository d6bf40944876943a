// The editing engine key by key: each row is the string and cursor before,
// the key, the string and cursor after and the message shown (if any).
// '$' and '`' stand for the square-root and cube-root openers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/context.h"
#include "editor/editor_action.h"
#include "editor/editor_messages.h"
#include "editor/gaps.h"
#include "support/editor_keys_for_tests.h"
#include "support/recording_channel.h"

namespace tangra::editor {
namespace {

// Drives the editor through press_key and compares string, cursor and messages with what is
// expected. Most tests hand a table to run_rows, which gives each row its own channel, context and
// state, so no row depends on an earlier one. The hint test keeps one state over several keys, and
// the gap test calls open_gaps directly. The last test presses long pseudo-random sequences and
// checks only the invariants and the length. Cursors count from 1, and the '@' that ends a string
// is a position too.
struct Row {
  const char* before;
  int cursor;
  const char* key;
  const char* after;
  int cursor_after;
  // Left empty, it demands that the key shows no message at all.
  std::string_view message = {};
  // The calculus symbols are refused in this mode, so rows that insert them have to name Find.
  EditMode mode = EditMode::Differentiate;
};

void run_rows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("\"") + r.before + "\" cursor " + std::to_string(r.cursor) +
                 " key " + r.key);
    test::RecordingChannel channel;
    Context cx(channel);
    EditorState s;
    s.text = test::editor_string(r.before);
    s.cursor = r.cursor;
    s.mode = r.mode;
    // Without this the first power or quotient would add a hint to the channel, and rows that
    // expect no message, or exactly one, would fail.
    s.hints.suppress_all();
    press_key(s, cx, test::editor_key(r.key));
    EXPECT_EQ(test::readable(s.text), r.after);
    EXPECT_EQ(s.cursor, r.cursor_after);
    if (r.message.empty()) {
      // The text after << is built only when the check fails, that is when there is an entry, so
      // front() isn't called on an empty list.
      EXPECT_TRUE(channel.entries.empty()) << channel.entries.front().text;
    } else {
      // ASSERT and not EXPECT, because front() on the next line needs an entry. A failure leaves
      // run_rows, so the rows after it aren't run.
      ASSERT_EQ(channel.entries.size(), 1u);
      EXPECT_EQ(channel.entries.front().text, r.message);
    }
    EXPECT_TRUE(test::editor_invariants_hold(s.text, s.cursor));
  }
}

// A symbol goes in as a whole and the cursor lands behind it: "half" at position 2 of "x@" gives
// "x%1_2!@", where the final blank is position 7. A refused key leaves string and cursor as they
// were.
TEST(EditorKeys, KeyTranslationAndOrdinaryInsertion) {
  run_rows({
      {"@", 1, "x", "x@", 2},
      {"x@", 2, "2", "x2@", 3},
      {"x@", 1, "y", "yx@", 2},
      {"x@", 2, " ", "x@@", 3},
      {"@", 1, " ", "@", 1, kScrollRight},
      {"x@", 2, "#", "x~@", 3},
      {"x@", 2, "~", "x~@", 3},
      {"x@", 2, "=", "x+@", 3},
      {"x@", 2, "[", "x(@", 3},
      {"x@", 2, "}", "x)@", 3},
      {"x@", 2, "S", "xS@", 3},
      {"x@", 2, "B", "xb@", 3},
      {"x@", 2, "X", "xx@", 3},
      {"x@", 2, "pi", "x~@", 3},
      // Dropped without a message.
      {"x@", 2, "!", "x@", 2},
      {"x@", 2, "?", "x@", 2},
      {"x@", 2, ",", "x@", 2},
      {"x@", 2, "@", "x@", 2},
      {"x@", 2, "%", "x@", 2},
      {"x@", 2, "&", "x@", 2},
      {"x@", 2, "\\", "x@", 2},
      // Ctrl held: ignored (Ctrl-D would otherwise be the square root).
      {"x@", 1, "^d", "x@", 1},
      // Fractions of the symbol list; two quotients may not touch.
      {"x@", 2, "half", "x%1_2!@", 7},
      {"@", 1, "sixth", "%1_6!@", 6},
      {"%1_2!@", 6, "third", "%1_2!@", 6, kTwoQuotients},
      // Calculus symbols only under Find.
      {"x@", 2, "int", "x@", 2, kIntegralOnlyFind},
      {"x@", 2, "defint", "x@", 2, kIntegralOnlyFind},
      {"x@", 2, "ddx", "x@", 2, kDerivativeOnlyFind},
      {"@", 1, "int", "Z[,]@", 5, {}, EditMode::Find},
      {"@", 1, "defint", "Z[0,1]@", 7, {}, EditMode::Find},
      {"x@", 1, "ddx", "%d_dx!x@", 7, {}, EditMode::Find},
      {"Z[0,1]x@", 3, "int", "Z[0,1]x@", 3, kIntegralInLimit, EditMode::Find},
      {"Z[0,1]x@", 5, "2", "Z[0,21]x@", 6},
  });
}

// The final '@' counts: 146 letters and the blank make 147, one more character makes 148, and the
// next is refused. A limit of an integral has its own bound: 17 digits take an 18th, but neither
// the lower nor the upper limit takes a 19th.
TEST(EditorKeys, CapacityOfStringAndLimit) {
  const std::string at147 = std::string(146, 'x') + "@";
  const std::string at148 = std::string(147, 'x') + "@";
  const std::string lower17 = "Z[" + std::string(17, '1') + ",]x@";
  const std::string lower18 = "Z[" + std::string(18, '1') + ",]x@";
  const std::string lower18after = "Z[" + std::string(18, '1') + ",]x@";
  const std::string upper18 = "Z[," + std::string(18, '1') + "]x@";
  // The rows hold bare pointers. The strings built inside the braces live until the whole call
  // ends, so the pointers stay valid while run_rows reads them.
  run_rows({
      {at147.c_str(), 147, "y", (std::string(146, 'x') + "y@").c_str(), 148},
      {at148.c_str(), 148, "y", at148.c_str(), 148, kTooManyCharacters},
      {lower17.c_str(), 3, "2", ("Z[2" + std::string(17, '1') + ",]x@").c_str(), 4},
      {lower18.c_str(), 3, "2", lower18after.c_str(), 3, kLimitTooLong},
      {upper18.c_str(), 5, "2", upper18.c_str(), 5, kLimitTooLong},
  });
}

// The term at or before the cursor becomes the numerator, and the cursor goes to the '&' of the
// empty denominator: in "x+y@" at 4 only y is taken, giving "x+%y_&!@" with the cursor at 6. A
// numerator of 74 characters is accepted and one of 75 refused, well before the string itself is
// full.
TEST(EditorKeys, StartingAQuotient) {
  const std::string long74 = std::string(74, 'x') + "@";
  const std::string long75 = std::string(75, 'x') + "@";
  run_rows({
      {"x+y@", 4, "/", "x+%y_&!@", 6},
      {"ab@", 2, "/", "%ab_&!@", 5},
      {"ab@", 2, "_", "%ab_&!@", 5},
      {"ab@", 2, "QuotientButton", "%ab_&!@", 5},
      {"x+y@", 1, "/", "%x_&!+y@", 4},
      {"%a_b!@", 6, "/", "%%a_b!_&!@", 8},
      {"$x#@", 4, "/", "%$x#_&!@", 6},
      {"(a+b)@", 6, "/", "%(a+b)_&!@", 8},
      {"x^2?@", 5, "/", "%x^2?_&!@", 7},
      {"@", 1, "/", "@", 1, kQuotientNotAllowed},
      {"x^&?@", 3, "/", "x^&?@", 3, kQuotientAfterPowerGap},
      {"%a_&!@", 4, "/", "%a_&!@", 4, kQuotientAfterDenominatorGap},
      {"(&)@", 2, "/", "(&)@", 2, kQuotientAfterBracket},
      {"x+y@", 2, "/", "x+y@", 2, kQuotientOnSign},
      {"x-y@", 2, "/", "x-y@", 2, kQuotientOnSign},
      {"x+@", 3, "/", "x+@", 3, kQuotientNotAllowed},
      {long74.c_str(), 75, "/", ("%" + std::string(74, 'x') + "_&!@").c_str(), 77},
      {long75.c_str(), 76, "/", long75.c_str(), 76, kQuotientTooLong},
  });
}

// A power needs a base directly before the cursor, so a sign, an opening bracket, a blank or the
// start of the string refuses it. When accepted, "^&?" goes in and the cursor stands on the '&':
// position 3 for "x@". A root takes a bracket whole, and a base together with its power.
TEST(EditorKeys, StartingAPowerOrARoot) {
  run_rows({
      {"x@", 2, "^", "x^&?@", 3},
      {"x@", 2, "PowerButton", "x^&?@", 3},
      {"(a+b)@", 6, "^", "(a+b)^&?@", 7},
      {"x^2?y@", 6, "^", "x^2?y^&?@", 7},
      {"x^2?y@", 5, "^", "x^2?y@", 5, kPowerAfterPower},
      {"@", 1, "^", "@", 1, kPowerNotAllowed},
      {"x@", 1, "^", "x@", 1, kPowerNotAllowed},
      {"x+@", 3, "^", "x+@", 3, kPowerNotAllowed},
      {"x*@", 3, "^", "x*@", 3, kPowerNotAllowed},
      {"(@", 2, "^", "(@", 2, kPowerNotAllowed},
      {"x@@", 3, "^", "x@@", 3, kPowerNotAllowed},
      {"$x#@", 2, "^", "$x#@", 2, kPowerNotAllowed},
      {"x^2?@", 5, "^", "x^2?@", 5, kPowerAfterPower},
      {"$x#@", 4, "^", "$x#@", 4, kPowerAfterRoot},
      {"%a_b!@", 6, "^", "%a_b!@", 6, kPowerAfterQuotient},
      {"x^&?@", 3, "^", "x^&?@", 3, kPowerAfterPowerGap},
      {"%a_&!@", 4, "^", "%a_&!@", 4, kPowerAfterDenominatorGap},
      // Roots wrap the term at the cursor, or open empty on the final blank.
      {"@", 1, "sqrt", "$&#@", 2},
      {"x@", 2, "sqrt", "x$&#@", 3},
      {"x@", 1, "sqrt", "$x#@", 2},
      {"x+y@", 1, "cbrt", "`x#+y@", 2},
      {"x+y@", 3, "sqrt", "x+$y#@", 4},
      {"(a+b)+1@", 1, "sqrt", "$(a+b)#+1@", 2},
      {"x^2?+1@", 1, "sqrt", "$x^2?#+1@", 2},
  });
}

// Typing puts the character before the '&' and the cursor stays on the gap: "x^&?@" at 3 becomes
// "x^2&?@" at 4. Leaving an empty power takes its three characters "^&?" away, so End then finds
// the final blank at 2.
TEST(EditorKeys, TypingIntoGapsAndClosingThem) {
  run_rows({
      {"x^&?@", 3, "2", "x^2&?@", 4},
      {"%a_&!@", 4, "b", "%a_b&!@", 5},
      {"$&#@", 2, "x", "$x&#@", 3},
      // Leaving a gap closes it; an empty power or denominator then goes.
      {"x^2&?@", 4, "Home", "x^2?@", 1},
      {"x^&?@", 3, "End", "x@", 2},
      {"%a_&!@", 4, "End", "a@", 2},
      {"%a_b&!@", 5, "End", "%a_b!@", 6},
  });
}

// Structure marks aren't deleted singly. Backspace at the end of "x^2?@" removes the 2, and the
// emptied power goes with it. At the first character of a limit, Backspace acts on what stands
// before the integral sign: it removes the x of "xZ[0,1]y@", and does nothing when the sign comes
// first.
TEST(EditorKeys, BackspaceAndDelete) {
  run_rows({
      {"xy@", 3, "Backspace", "x@", 2},
      {"x@", 1, "Backspace", "x@", 1},
      {"Z[0,1]y@", 3, "Backspace", "Z[0,1]y@", 3},
      {"xZ[0,1]y@", 6, "Backspace", "Z[0,1]y@", 5},
      {"x^2?@", 5, "Backspace", "x@", 2},
      {"Z[,]x@", 5, "Backspace", "x@", 1},
      {"%a_b!@", 6, "Backspace", "a@", 2},
      {"$x#@", 2, "Backspace", "x@", 1},
      {"a+$x#@", 4, "Backspace", "a+x@", 3},
      {"xy@", 1, "Delete", "y@", 1},
      {"xy@", 3, "Delete", "xy@", 3},
      {"xy@", 2, "Delete", "y@", 1},  // on the position before the final blank
      {"$x#@", 1, "Delete", "x@", 1},
      {"Z[,]x@", 1, "Delete", "x@", 1},
      {"Z[0,1]xdx@", 1, "Delete", "xdx@", 1},
      {"%a_b!@", 4, "Delete", "a@", 1},
      {"Z[0,12]x@", 6, "Delete", "Z[0,1]x@", 5},
      {"Z[0,1]x@", 5, "Delete", "Z[0,]x@", 1},
  });
}

// Each row ends as it began, with a message added. The deletion would leave something the notation
// doesn't allow: without the y, "x^2?y^3?@" would have two powers in a row, and without the x,
// "a*x^2?@" would have a power on a '*'.
TEST(EditorKeys, DeletionsThatAreUndone) {
  run_rows({
      {"(%a_b!)^2?@", 7, "Delete", "(%a_b!)^2?@", 7, kDeletePowerFirst},
      {"%a_b!x%c_d!@", 8, "Backspace", "%a_b!x%c_d!@", 8, kJoinQuotients},
      {"%a_b!@", 4, "Backspace", "%a_b!@", 4, kDeleteDenominatorFirst},
      {"%a_b!@", 2, "Delete", "%a_b!@", 2, kDeleteDenominatorFirst},
      {"%a_x^2?!@", 4, "Delete", "%a_x^2?!@", 4, kPowerFrontOfDenominator},
      {"%x^2?_b!@", 2, "Delete", "%x^2?_b!@", 2, kPowerFrontOfNumerator},
      {"x^y^2??@", 3, "Delete", "x^y^2??@", 3, kDeleteHigherPower},
      {"x^2?y^3?@", 5, "Delete", "x^2?y^3?@", 5, kMergePowers},
      {"x^2?@", 1, "Delete", "x^2?@", 1, kPowerInvalidPosition},
      {"a+x^2?@", 3, "Delete", "a+x^2?@", 3, kPowerInvalidPosition},
      {"a-x^2?@", 5, "Backspace", "a-x^2?@", 5, kPowerInvalidPosition},
      {"a*x^2?@", 3, "Delete", "a*x^2?@", 3, kPowerInvalidPosition},
      {"(x^2?)@", 2, "Delete", "(x^2?)@", 2, kPowerInvalidPosition},
      {"a@x^2?@", 3, "Delete", "a@x^2?@", 3, kPowerInvalidPosition},
      {"Z[0,x^2?]y@", 5, "Delete", "Z[0,x^2?]y@", 5, kPowerInvalidPosition},
      {"Z[x^2?,1]y@", 3, "Delete", "Z[x^2?,1]y@", 3, kPowerInvalidPosition},
      {"$x#y^2?@", 4, "Delete", "$x#y^2?@", 4, kPowerInvalidPosition},
      {"$y^2?#@", 2, "Delete", "$y^2?#@", 2, kPowerInvalidPosition},
  });
}

// Tab stops at the start of each part and wraps round: 1, 3, 5 and back to 1 in "x^2?@", with
// ShiftTab going the other way. In a string that opens with a quotient the first stop is 2, since
// the cursor doesn't rest on the '%'.
TEST(EditorKeys, TabHomeAndEnd) {
  run_rows({
      {"x^2?@", 1, "Tab", "x^2?@", 3},
      {"x^2?@", 5, "Tab", "x^2?@", 1},
      {"%a_b!@", 6, "Tab", "%a_b!@", 2},
      {"x^2?@", 1, "ShiftTab", "x^2?@", 5},
      {"x^2?@", 5, "ShiftTab", "x^2?@", 3},
      {"%a_b!@", 4, "Home", "%a_b!@", 2},
      {"%a_b!@", 2, "End", "%a_b!@", 6},
  });
}

TEST(EditorKeys, HintsFollowTheFirstPowerAndQuotientOnce) {
  test::RecordingChannel channel;
  Context cx(channel);
  EditorState s;
  s.text = "x@";
  s.cursor = 2;
  for (const char* k : {"^", "2", "Right", "^"}) press_key(s, cx, test::editor_key(k));
  EXPECT_EQ(channel.count(kPowerHint), 1);
  // Only string and cursor are replaced; the rest of the state carries on from the keys before.
  s.text = "ab@";
  s.cursor = 3;
  for (const char* k : {"/", "c", "/"}) press_key(s, cx, test::editor_key(k));
  EXPECT_EQ(channel.count(kQuotientHint), 1);
}

TEST(EditorGaps, OpenGapsWhereTheCursorCouldNotGo) {
  struct Case {
    const char* before;
    int cursor;
    const char* after;
    int cursor_after;
    std::string_view message;
  };
  // Gaps opened before the cursor push it along: four of them move it from 6 to 10 in the first
  // row. A gap behind it, as in "$x#@" at 2, leaves it in place.
  const Case cases[] = {
      {"%a_b!@", 6, "&%a&_b&!&@", 10, {}},
      {"x^2?@", 5, "x&^2&?@", 7, {}},
      {"$x#@", 2, "$x&#@", 2, {}},
      {"Z[,]x@", 5, "Z[&,&]x@", 7, {}},
      {"x@", 1, "x@", 1, kNothingToOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    test::RecordingChannel channel;
    EditorState s;
    s.text = test::editor_string(c.before);
    s.cursor = c.cursor;
    open_gaps(s, channel);
    EXPECT_EQ(test::readable(s.text), c.after);
    EXPECT_EQ(s.cursor, c.cursor_after);
    // No entry at all is compared as an empty text, which matches the rows with an empty message.
    EXPECT_EQ(channel.entries.empty() ? std::string() : channel.entries[0].text, c.message);
    EXPECT_TRUE(s.gaps_open);
  }
  // Not enough room: the opening stops with its note.
  test::RecordingChannel channel;
  // 150 letters and "^2?@" make 154 characters, and the size check below allows no more than that,
  // so the string may not grow at all.
  EditorState s;
  s.text = std::string(150, 'x');
  s.text += "^2?@";
  s.cursor = 1;
  open_gaps(s, channel);
  EXPECT_EQ(channel.count(kNoRoomForGaps), 1);
  EXPECT_LE(s.text.size(), 154u);
}

}  // namespace
}  // namespace tangra::editor

namespace tangra::editor {
namespace {

// Random key sequences never leave the string breaking the invariants.
TEST(EditorKeys, RandomKeysKeepTheInvariants) {
  const char* keys[] = {"x", "2", "+", "-", "(", ")", "/", "^", " ", "S", "Backspace",
                        "Delete", "Home", "End", "Tab", "ShiftTab", "sqrt", "cbrt", "int",
                        "defint", "ddx", "half", "d", "*", "~"};
  // A fixed seed gives the same keys on each run of the test, so a failure can be repeated.
  unsigned seed = 12345;
  // The comma first advances the seed, with unsigned wrap-around, then returns 15 of its higher
  // bits, a number from 0 to 32767.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int run = 0; run < 300; ++run) {
    test::RecordingChannel channel;
    Context cx(channel);
    EditorState s;
    // Odd runs can insert integrals and derivatives; even runs press the same keys where they are
    // refused.
    s.mode = run % 2 ? EditMode::Find : EditMode::Differentiate;
    s.hints.suppress_all();
    // Records each key with the string and cursor it led to, so a failure prints the whole way
    // there.
    std::string trail;
    for (int k = 0; k < 60; ++k) {
      const char* key = keys[next() % (sizeof keys / sizeof keys[0])];
      press_key(s, cx, test::editor_key(key));
      trail += std::string(key) + " -> " + test::readable(s.text) + " " + std::to_string(s.cursor) + "\n";
      ASSERT_TRUE(test::editor_invariants_hold(s.text, s.cursor)) << trail;
      // Looser than the 148 characters at which typing one more is refused.
      ASSERT_LT(s.text.size(), 160u);
    }
  }
}

}  // namespace
}  // namespace tangra::editor
