// Lines pasted with mathematical characters: read as their plain spelling,
// with columns counted in characters; any other character refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/confirm.h"
#include "input/typed_input.h"
#include "input/typed_unicode.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Takes lines with UTF-8 mathematical characters through typed_to_editor and the confirm step, and
// compares the problem text exactly. Refusals are checked by their message, whichever of the two
// steps gives it. The last test calls typed_line_to_ascii directly, to see the plain text together
// with the column kept for each of its characters, which is what lets a message point into the
// line as it was typed.
TEST(TypedUnicode, MathematicalCharactersReadAsTheirPlainSpelling) {
  // A run of raised characters is one exponent, so e²ˣ is e^(2*x), although the typed e^2x is
  // refused as unclear. The row with no-break spaces splits its literal because \xa0 followed
  // directly by 1 would be taken as one longer hex escape.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"x²", "x^2"},
      {"x³ + 2x² − 5", "x^3+2*x^2-5"},
      {"x⁻¹", "x^(-1)"},
      {"x¹⁰", "x^10"},
      {"e⁻ˣ", "e^(-x)"},
      {"e²ˣ", "e^(2*x)"},
      {"e⁽²ˣ⁺¹⁾", "e^(2*x+1)"},
      {"sin²x", "SIN(x)^2"},
      {"sin⁻¹x", "ARCSIN(x)"},
      {"(x+1)²", "(x+1)^2"},
      {"√x", "x^(1/2)"},
      {"√(x+1)", "(x+1)^(1/2)"},
      {"x√x", "x*x^(1/2)"},
      {"c√x", "c*x^(1/2)"},
      {"∛x", "x^(1/3)"},
      {"πx", "~*x"},
      {"2π x", "2*~*x"},
      {"sin πx", "SIN(~*x)"},
      {"2·x", "2*x"},
      {"2⋅x", "2*x"},
      {"3×x", "3*x"},
      {"6 − x", "6-x"},
      {"6 – x", "6-x"},
      {"x ÷ 2", "x/2"},
      {"½x", "1/2*x"},
      {"x\xc2\xa0+\xc2\xa0" "1", "x+1"},
      {"|x|²", "ABS(x)^2"},
  };
  for (const auto& [line, problem] : rows) {
    std::string editor, error;
    ASSERT_TRUE(typed_to_editor(line, editor, error)) << line << ": " << error;
    test::RecordingChannel channel;
    Context cx(channel);
    std::string got;
    EXPECT_TRUE(confirm_editor_string(cx, editor, got)) << line;
    EXPECT_EQ(got, problem) << line;
  }
}

// Columns count characters, not bytes; a refusal names a whole character.
TEST(TypedUnicode, RefusalsNameTheWholeCharacter) {
  // In x²²) the bracket is character 4 but byte 6, and the message must say 4. The pairs starting
  // \xc0 and \xed look like whole sequences, but the first is an overlong form and the second a
  // surrogate, neither of which UTF-8 allows.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"x² + ä", "column 6: 'ä' cannot be read here"},
      {"θ + 1", "column 1: 'θ' cannot be read here; variables are the letters f to z"},
      {"∜x", "column 1: '∜' cannot be read here; write a fourth root as a power, e.g. x^(1/4)"},
      {"x + ∞", "column 5: '∞' cannot be read here"},
      {"f′(x)", "column 2: '′' cannot be read here; write a derivative as d/dx(...)"},
      {"x😀", "column 2: '😀' cannot be read here"},
      {"x\xc3", "column 2: the byte 0xC3 is not part of a whole UTF-8 character"},
      {"x\xc3(", "column 2: the byte 0xC3 is not part of a whole UTF-8 character"},
      {"\xe2\x88", "column 1: the byte 0xE2 is not part of a whole UTF-8 character"},
      {"\xc0\xaf", "column 1: the byte 0xC0 is not part of a whole UTF-8 character"},
      {"\xed\xa0\x80", "column 1: the byte 0xED is not part of a whole UTF-8 character"},
      {"√", "column 1: the root needs an argument"},
      {"x²²)", "column 4: ')' has no matching opening bracket"},
      {"(x² + 1", "column 1: '(' has no matching ')'"},
      {"π² + x ÷", "Mistake; there is a '/' on the end."},
      {"x\x01", "column 2: unexpected character 0x01"},
  };
  for (const auto& [line, message] : rows) {
    std::string editor, error;
    // A line that can be read may still be refused on confirm; the channel's last message then
    // takes the place of the error, and one check serves both steps.
    if (typed_to_editor(line, editor, error)) {
      test::RecordingChannel channel;
      Context cx(channel);
      std::string problem;
      EXPECT_FALSE(confirm_editor_string(cx, editor, problem)) << line;
      error = channel.entries.empty() ? "" : channel.entries.back().text;
    }
    EXPECT_NE(error.find(message), std::string::npos) << line << ": " << error;
  }
}

TEST(TypedUnicode, ColumnsAndLengthCountCharacters) {
  AsciiLine ascii;
  std::string error;
  ASSERT_TRUE(typed_line_to_ascii("π²x", ascii, error));
  EXPECT_EQ(ascii.text, "~^2x");
  // The ² becomes two characters, ^ and 2, which share column 2. The fifth entry is one past the
  // end, giving a column to the place after the last character.
  EXPECT_EQ(ascii.column, (std::vector<int>{1, 2, 2, 3, 4}));
  EXPECT_EQ(utf8_length("x²√π"), 4);
  // 159 characters of two bytes each are one line; 160 are too many.
  std::string line;
  for (int i = 0; i < 159; ++i) line += "²";
  std::string editor;
  EXPECT_FALSE(typed_to_editor(line, editor, error));
  // These 318 bytes are refused too, but for another reason; what counts is that the length is not
  // the complaint.
  EXPECT_EQ(error.find("longer than 159"), std::string::npos) << error;
  line += "²";
  EXPECT_FALSE(typed_to_editor(line, editor, error));
  EXPECT_EQ(error, "column 160: the line is longer than 159 characters");
}

}  // namespace
}  // namespace tangra
