// Word layout of descriptions: maths words, line breaking, drawing and the
// spacing-out of function names.
#include <gtest/gtest.h>

#include "input/translate.h"
#include "support/recording_channel.h"
#include "support/synthetic_fonts.h"
#include "typeset/word_layout.h"

namespace tangra {
namespace {

// A stand-in for the display conversion: single letters and brackets are
// already editor notation; x/y becomes a quotient.
std::string as_written(Context&, std::string_view word) {
  if (word == "x/y") return "%x_y!";
  if (word == "S(x)*y/(x+y)") return "%S(x)*y_(x+y)!";
  if (word == "e^(x+1)") return "e^(x+1)?";
  return std::string(word);
}

class WordLayoutTest : public ::testing::Test {
 protected:
  WordLayoutTest()
      : cx(channel), words(cx, fonts.table, fonts.main, fonts.main, fonts.power, as_written) {}
  std::vector<std::vector<std::string>> lines_of(std::string_view text, int width = 600) {
    TextLayout t;
    words.lay_out_text(text, width, 10000, t, true);
    std::vector<std::vector<std::string>> out;
    for (const Line& l : t.lines) {
      out.emplace_back();
      for (const Word& w : l.words) out.back().push_back(w.text);
    }
    return out;
  }
  test::SyntheticFonts fonts;
  test::RecordingChannel channel;
  Context cx;
  WordLayout words;
};

using Lines = std::vector<std::vector<std::string>>;

TEST_F(WordLayoutTest, MathsWordRules) {
  struct Case {
    const char* word;
    bool maths;
  };
  const Case cases[] = {
      {"x", true},       {"COS", false},   {"COS(x)", true},  {"SIN", false},
      {"a", false},      {"A", false},     {"I", false},      {"(", false},
      {").", false},     {"),", false},    {"e", true},       {"C", true},
      {"=", true},       {"3.25", true},   {"x+1", true},     {"2*x", true},
      {"dx", true},      {"du", true},     {"ab", false},     {"x.", true},
      {"the", false},    {"Differentiate", false},            {"u", true},
      {"I[0,1]", true},  {"LN(x)", true},  {"~", true},       {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_maths_word(cx, c.word), c.maths) << c.word;
}

TEST_F(WordLayoutTest, WordSizes) {
  const ui::Rect box{0, 0, 600, 100};
  const Word plain = words.get_word_size("qq", box);
  EXPECT_FALSE(plain.maths);
  EXPECT_EQ(plain.width, 16);
  EXPECT_EQ(plain.ascent, 8);
  EXPECT_EQ(plain.descent, 8);

  const Word x = words.get_word_size("x", box);
  EXPECT_TRUE(x.maths);
  EXPECT_EQ(x.width, 9);
  EXPECT_EQ(x.ascent, 8);
  EXPECT_EQ(x.descent, 8);
  EXPECT_EQ(x.quotient_count, -1);

  // A quotient reaches h/2 + 4 + h/2 above and below the row line.
  const Word q = words.get_word_size("x/y", box);
  EXPECT_TRUE(q.maths);
  EXPECT_EQ(q.ascent, 8 + 4 + 8);
  EXPECT_EQ(q.descent, 8 + 4 + 8);
  EXPECT_EQ(q.quotient_count, 0);
}

TEST_F(WordLayoutTest, LineBreaking) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    Lines expected;
  };
  const Case cases[] = {
      {"one sentence on one line", "Qq rr ss", 600, {{"Qq", "rr", "ss"}}},
      {"each sentence on a new line", "Qq rr. Ss tt.", 600,
       {{"Qq", "rr", "."}, {"Ss", "tt", "."}}},
      {"i.e. does not end the sentence", "Qq i.e. rr.", 600, {{"Qq", "i.e", ".", "rr", "."}}},
      {"a paragraph end starts a line", "Qq \r rr", 600, {{"Qq"}, {"rr"}}},
      {"line feeds end paragraphs", "Qq\r\nrr", 600, {{"Qq"}, {"rr"}}},
      // "qqqq" 32 + 10, "x" 9 + 10: x alone fits in 65, with its comma not.
      {"maths word fits without a comma", "qqqq x qq", 65, {{"qqqq", "x"}, {"qq"}}},
      {"comma stays with its maths word", "qqqq x, qq", 65, {{"qqqq"}, {"x", ",", "qq"}}},
      {"too wide breaks", "qqqq qqqq qqqq", 90, {{"qqqq", "qqqq"}, {"qqqq"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.text, c.width), c.expected) << c.name;
}

TEST_F(WordLayoutTest, TwentyWordsALine) {
  std::string text;
  for (int i = 0; i < 21; ++i) text += "qq ";
  const Lines lines = lines_of(text, 100000);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 20u);
  EXPECT_EQ(lines[1].size(), 1u);
}

TEST_F(WordLayoutTest, EightyLinesStopWithTheWarning) {
  struct Case {
    int sentences;
    int lines;
    bool warned;
  };
  const Case cases[] = {{79, 79, false}, {80, 79, true}, {85, 79, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentences);
    channel.entries.clear();
    std::string text;
    for (int i = 0; i < c.sentences; ++i) text += "Qq. ";
    TextLayout t;
    EXPECT_TRUE(words.lay_out_text(text, 600, 100000, t, true));
    EXPECT_EQ(t.line_count(), c.lines);
    EXPECT_EQ(channel.count(kTooManyWords), c.warned ? 1 : 0);
  }
}

TEST_F(WordLayoutTest, TextLengthLimit) {
  TextLayout t;
  EXPECT_TRUE(words.lay_out_text(std::string(kMaxDisplayText, 'q'), 600, 1000, t));
  EXPECT_TRUE(channel.entries.empty());
  EXPECT_FALSE(words.lay_out_text(std::string(kMaxDisplayText + 1, 'q'), 600, 1000, t));
  EXPECT_EQ(channel.messages(), std::vector<std::string>{std::string(kTextTooLong)});
}

TEST_F(WordLayoutTest, LineMetricsAndHeightLimit) {
  TextLayout t;
  words.lay_out_text("Qq rr", 600, 1000, t);
  ASSERT_EQ(t.line_count(), 1);
  EXPECT_EQ(t.lines[0].width, 16 + 10 + 16);
  EXPECT_EQ(t.total_height, 8 + 8 + 5);

  // Without all lines the layout stops once the height is exceeded.
  words.lay_out_text("Qq. Rr. Ss. Tt. Uu.", 600, 30, t);
  EXPECT_EQ(t.line_count(), 2);
  words.lay_out_text("Qq. Rr. Ss. Tt. Uu.", 600, 30, t, true);
  EXPECT_EQ(t.line_count(), 5);
}

TEST_F(WordLayoutTest, DrawingPlacesLines) {
  struct Case {
    int placement;
    int first_x;
  };
  const ui::Rect area{10, 10, 300, 100};
  // One line 16 wide, 21 high: free 79, the row line at 10 + 39 + 8.
  const Case cases[] = {{0, 10}, {kPlaceCentred, 10 + (300 - 16) / 2}, {kPlaceIndent, 10 + 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    ui::Framebuffer fb(400, 200);
    fb.clear(0);
    words.show_text(fb, "qq", area, c.placement, 1, 15);
    EXPECT_EQ(fb.get_pixel(c.first_x, 57), 1);
    EXPECT_EQ(fb.get_pixel(c.first_x + 16, 57), 15);
    EXPECT_EQ(fb.get_pixel(5, 57), 0);  // outside the area untouched
  }
}

TEST_F(WordLayoutTest, DrawingAMathsWordAtThePen) {
  ui::Framebuffer fb(400, 200);
  fb.clear(0);
  const ui::Rect area{0, 0, 400, 200};
  words.show_text(fb, "x/y", area, kPlaceTop, 1, 15);
  // At the top, centred: the row line is the word's ascent (20) below the
  // top and the fraction bar lies on it.
  const int x = (400 - 9) / 2;
  EXPECT_EQ(fb.get_pixel(x + 3, 20), 1);
  EXPECT_EQ(fb.get_pixel(x + 3, 21), 15);
  EXPECT_EQ(fb.get_pixel(x + 3, 20 - 12), 1);  // numerator x on its row line
}

// A bracket in a maths word of a sentence is as tall as what it encloses,
// as in the step pictures: around S(x) in a numerator it stays on the
// numerator's row, clear of the fraction bar, and around an exponent it
// stays up in the exponent. An explanation file is laid out from row line 0,
// where such brackets once reached down to row line 0 (the bar).
TEST_F(WordLayoutTest, BracketsInASentenceAreSizedByWhatTheyEnclose) {
  struct Case {
    const char* word;
    int open, enclosed, close;  // positions in the editor notation
  };
  const Case cases[] = {
      {"S(x)*y/(x+y)", 3, 4, 5},  // %S(x)*y_(x+y)!
      {"S(x)*y/(x+y)", 9, 10, 13},
      {"e^(x+1)", 3, 4, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " at " + std::to_string(c.open));
    TextLayout t;
    words.lay_out_long_text(std::string("Here ") + c.word + " stands.", 600, t);
    ASSERT_EQ(t.line_count(), 1);
    const Word& w = t.lines[0].words.at(1);
    ASSERT_TRUE(w.maths);
    const LayoutRecord& open = w.layout.at(static_cast<std::size_t>(c.open));
    const LayoutRecord& inside = w.layout.at(static_cast<std::size_t>(c.enclosed));
    const LayoutRecord& close = w.layout.at(static_cast<std::size_t>(c.close));
    ASSERT_EQ(open.character, '(');
    ASSERT_EQ(close.character, ')');
    // One row enclosed: the bracket spans that row line only, and its box is
    // the enclosed character's box with no more than a small margin.
    EXPECT_EQ(open.top, inside.centre);
    EXPECT_EQ(open.centre, inside.centre);
    EXPECT_EQ(close.top, open.top);
    EXPECT_EQ(close.centre, open.centre);
    const auto [bracket_top, bracket_bottom] = vertical_box(fonts.table, open);
    const auto [inside_top, inside_bottom] = vertical_box(fonts.table, inside);
    EXPECT_GE(bracket_top, inside_top - 2);
    EXPECT_LE(bracket_bottom, inside_bottom + 2);
    // A bracket of a part of a fraction keeps to its side of the bar.
    for (const QuotientEntry& q : w.quotients) {
      const bool above = inside.centre < q.bar_y;
      if (above) EXPECT_LT(bracket_bottom, q.bar_y);
      else EXPECT_GT(bracket_top, q.bar_y);
    }
  }
}

// The spacing-out of function names that the display conversion of maths
// words applies (input/translate.h) before the word layout sees them.
TEST(SpaceOutFunctionNames, Table) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"SIN(x)", "SIN(@x@)"},
      {"2*COS(x)+1", "2*@COS(@x@)@+1"},
      {"SIN^2?(x)", "SIN^2?(@x@)"},
      {"ARCSIN(x)", "ARCSIN(@x@)"},
      {"LN(x).", "LN(@x@)."},
      {"SINx", "SINx"},
      {"xSIN(x)", "xSIN(x)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    space_out_functions(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(NormaliseWordBlanks, DropsBlanksNextToMarkers) {
  EXPECT_EQ(normalise_word_blanks("@@x@|@y@"), "@x|y");
  EXPECT_EQ(normalise_word_blanks("%@x@_@y@!"), "%x_y!");
  EXPECT_EQ(normalise_word_blanks("x^@2@?@"), "x^2?");
}

}  // namespace
}  // namespace tangra
