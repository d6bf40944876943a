/*
 * Checks the script language that stands in for a user's keys and mouse. parse_script turns the
 * whole text into a list of commands, or refuses it with one message and a line number. The
 * functions that build a key are also tested on their own, down to the character, scan code and
 * shift state they give. script_uses_mouse is asked about parsed lists with and without mouse
 * commands.
 */
#include "platform/script.h"

#include <gtest/gtest.h>

namespace tangra::platform {
namespace {

TEST(Script, ReadsEveryCommand) {
  const char* text =
      "# a comment\n"
      "\n"
      "key Enter\n"
      "key q\n"
      "type x^2 + 1\n"
      "alt S\n"
      "ctrl c\n"
      "numlock on\n"
      "move 10 20\n"
      "click 0 4095\n"
      "drag 1 2 3 4\n"
      "close\n"
      "wait 250\n"
      "snap out dir/a.png\n"
      "state s.json\r\n";
  std::vector<ScriptCommand> s;
  ScriptError error;
  ASSERT_TRUE(parse_script(text, s, error)) << error.text();
  ASSERT_EQ(s.size(), 13u);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].key.character, kCharEnter);
  EXPECT_EQ(s[0].key.scan, scan::kEnter);
  EXPECT_EQ(s[1].key.character, 'q');
  EXPECT_EQ(s[1].key.scan, 0x10);
  EXPECT_EQ(s[2].text, "x^2 + 1");
  // An Alt key carries no character, so the scan code alone tells which letter was pressed.
  EXPECT_EQ(s[3].key.character, 0);
  EXPECT_EQ(s[3].key.scan, 0x1F);  // the S key
  EXPECT_EQ(s[3].key.shift, kShiftAlt);
  // Ctrl with a letter gives its place in the alphabet, so c becomes 3.
  EXPECT_EQ(s[4].key.character, 3);
  EXPECT_EQ(s[4].key.shift, kShiftCtrl);
  EXPECT_TRUE(s[5].on);
  EXPECT_EQ(s[6].op, ScriptOp::Move);
  EXPECT_EQ(s[7].y, 4095);
  EXPECT_EQ(s[8].y2, 4);
  EXPECT_EQ(s[9].op, ScriptOp::Close);
  EXPECT_EQ(s[10].ms, 250);
  EXPECT_EQ(s[11].text, "out dir/a.png");
  EXPECT_EQ(s[12].text, "s.json");
  EXPECT_TRUE(script_uses_mouse(s));
}

TEST(Script, NamedKeys) {
  struct Case {
    const char* name;
    int character, scan, shift;
  };
  // Keys without a character give 0 and are known by their scan code. Tab and ShiftTab share 0x0F
  // and differ in character and shift. A and ^ carry the shift needed to type them, while / does
  // not.
  const Case cases[] = {
      {"Esc", 27, 0x01, 0},       {"Tab", 9, 0x0F, 0},         {"ShiftTab", 0, 0x0F, kShiftLeft},
      {"Backspace", 8, 0x0E, 0},  {"Delete", 0, 0x53, 0},      {"Up", 0, 0x48, 0},
      {"Down", 0, 0x50, 0},       {"Left", 0, 0x4B, 0},        {"Right", 0, 0x4D, 0},
      {"Home", 0, 0x47, 0},       {"End", 0, 0x4F, 0},         {"PgUp", 0, 0x49, 0},
      {"PgDn", 0, 0x51, 0},       {"F1", 0, 0x3B, 0},          {"F10", 0, 0x44, 0},
      {"A", 'A', 0x1E, kShiftLeft}, {"/", '/', 0x35, 0},       {"^", '^', 0x07, kShiftLeft},
  };
  for (const Case& c : cases) {
    const auto key = named_key(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->character, c.character) << c.name;
    EXPECT_EQ(key->scan, c.scan) << c.name;
    EXPECT_EQ(key->shift, c.shift) << c.name;
  }
  EXPECT_EQ(alt_letter(alt_key('q')->scan), 'q');
  // On the keyboard 0 comes after 9 and not before 1, so both ends of the digit row are tried.
  EXPECT_EQ(alt_letter(alt_key('0')->scan), '0');
  EXPECT_EQ(alt_letter(alt_key('1')->scan), '1');
}

// A malformed line is refused with its number, and nothing of the script
// is kept.
TEST(Script, RefusesMalformedLines) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"key Enter\nkee Enter\n", 2, "unknown command 'kee'"},
      {"key\n", 1, "key needs a key name (Enter, Esc, Tab, ..., or one character)"},
      {"key Return\n", 1, "unknown key 'Return'"},
      {"key F11\n", 1, "unknown key 'F11'"},
      {"type\n", 1, "type needs a text"},
      {"alt\n", 1, "alt needs one letter or digit"},
      {"alt ab\n", 1, "alt needs one letter or digit"},
      {"ctrl 1\n", 1, "ctrl needs one letter"},
      {"numlock yes\n", 1, "numlock needs 'on' or 'off'"},
      {"move 10\n", 1, "move needs two whole numbers from 0 to 4095"},
      {"click 10 -1\n", 1, "click needs two whole numbers from 0 to 4095"},
      {"click 10 4096\n", 1, "click needs two whole numbers from 0 to 4095"},
      {"move 1 2 3\n", 1, "move needs two whole numbers from 0 to 4095"},
      {"drag 1 2 3\n", 1, "drag needs four whole numbers from 0 to 4095"},
      {"close now\n", 1, "close takes nothing after it"},
      {"wait x\n", 1, "wait needs a number of milliseconds from 0 to 3600000"},
      {"snap\n", 1, "snap needs a file name"},
      {"\n\n# fine\nstate\n", 4, "state needs a file name"},
      {"type \x01\n", 1, "type takes printable characters only"},
      {"key Enter\nkey \xC3\xA9\n", 2, "unknown key '\xC3\xA9'"},
      {"key a\n\0key b\n", 2, "the line holds a zero byte"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> s;
    ScriptError error;
    std::string_view text(c.text);
    if (std::string_view(c.message) == "the line holds a zero byte") text = std::string_view(c.text, 15);
    EXPECT_FALSE(parse_script(text, s, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
    EXPECT_TRUE(s.empty());
  }
  // The command word and its space put the line five characters over the limit, although the text
  // alone would fit. It has no newline, so the limit must hold for an unfinished last line as
  // well.
  const std::string long_line = "type " + std::string(kMaxScriptLineLength, 'a');
  std::vector<ScriptCommand> s;
  ScriptError error;
  EXPECT_FALSE(parse_script(long_line, s, error));
  EXPECT_EQ(error.text(), "line 1: the line is longer than 1000 characters");
}

TEST(Script, KeysOnlyMeanNoMouse) {
  std::vector<ScriptCommand> s;
  ScriptError error;
  ASSERT_TRUE(parse_script("key Enter\ntype abc\nsnap a.png\n", s, error));
  EXPECT_FALSE(script_uses_mouse(s));
}

}  // namespace
}  // namespace tangra::platform

namespace tangra::platform {
namespace {

TEST(Script, EveryPrintableCharacterHasAKey) {
  // 32 to 126 is the whole printable ASCII range. Tab lies outside it and is refused here,
  // although named_key knows it by name.
  for (int c = 32; c <= 126; ++c) {
    const auto key = character_key(static_cast<char>(c));
    ASSERT_TRUE(key) << c;
    EXPECT_NE(key->scan, 0) << static_cast<char>(c);
  }
  EXPECT_FALSE(character_key('\t'));
}

}  // namespace
}  // namespace tangra::platform
