// Explanation files: the byte rules of the loader, its failures, and the
// word layout and scrolling of the loaded text.
#include <gtest/gtest.h>

#include "input/translate.h"
#include "support/recording_channel.h"
#include "support/synthetic_fonts.h"
#include "viewer/explanation_file.h"
#include "viewer/explanation_scroll.h"
#include "viewer_fixture.h"

namespace tangra {
namespace {

using namespace std::string_literals;

// Runs the byte rules as a loader would: the string first grows by one byte for each lone line
// feed, since each turns into a CR LF pair, and is then cut to the returned length. For "one
// two\nthree\n" that is 14 bytes, 16 with the added room, and 14 again once the final pair is
// dropped. The file size is kept apart because the function needs both size and room.
std::string text_of(std::string bytes) {
  const std::size_t size = bytes.size();
  bytes.resize(size + lone_line_feeds(bytes.data(), size));
  bytes.resize(explanation_text_in_place(bytes.data(), size, bytes.size()));
  return bytes;
}

TEST(ExplanationText, ByteRules) {
  struct Case {
    const char* name;
    std::string file;
    std::string text;
  };
  // A line feed reads as a space, so an inner CR LF comes out as "\r ". In the end-of-file case
  // the file does not end in a line end, so nothing is dropped: the line feed and the byte 0x1a
  // each become a space, giving "ab\r  ". The last case needs the s suffix, because its text
  // contains a zero byte at which a plain literal would be cut off.
  const Case cases[] = {
      {"empty file", "", ""},
      {"one line end", "\r\n", ""},
      {"a line", "Rule.\r\n", "Rule."},
      {"two lines", "one two\r\nthree\r\n", "one two\r three"},
      {"an empty line ends a paragraph", "a\r\n\r\nb\r\n", "a\r \r b"},
      {"line feeds alone read as CR LF", "one two\nthree\n", "one two\r three"},
      {"line feeds alone keep the paragraphs", "a\n\nb\n", "a\r \r b"},
      {"mixed line ends", "a\r\nb\nc\r\n", "a\r b\r c"},
      // The final line end is dropped, not two bytes whatever they are: a
      // file without one keeps all of its text.
      {"no final line end", "one two", "one two"},
      {"one byte", "x", "x"},
      {"a final carriage return", "ab\r", "ab"},
      {"an end-of-file byte after the last line", "ab\r\n\x1a", "ab\r  "},
      {"a tab separates words", "a\tb\r\n", "a b"},
      {"byte 233 splits a word", "caf\xe9s\r\n", "caf s"},
      {"bytes 127 to 255 and controls", "a\x7f\x80\xff\x01\x00z\r\n"s, "a     z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_of(c.file), c.text);
  }
}

TEST(ExplanationText, WithoutRoomLoneLineFeedsReadAsSpaces) {
  std::string bytes = "a\nb\n";
  // The room passed equals the size, so the line feeds cannot be widened. The inner one becomes a
  // space with no carriage return before it, the final one is still dropped, and the length is 3.
  const std::size_t n = explanation_text_in_place(bytes.data(), bytes.size(), bytes.size());
  EXPECT_EQ(bytes.substr(0, n), "a b");
}

TEST(ExplanationFile, LoadingAndItsFailures) {
  const test::TempFile crlf("MATH7.DOC", "Rule one.\r\n\r\nExample x^2.\r\n");
  const test::TempFile lf("MATH8.DOC", "Rule one.\n\nExample x^2.\n");
  // Both files give this same text of 25 bytes, the CR LF one from 27 bytes and the LF one from
  // 24.
  const std::string expected = "Rule one.\r \r Example x^2.";
  struct Case {
    const char* name;
    std::string path;
    std::size_t memory;
    ExplanationLoad result;
    std::string text;
    std::vector<std::string> messages;
  };
  // The LF file needs 24 bytes, 3 more for its lone line feeds and 1 for the closing zero: 28,
  // which is expected.size() + 3. A limit of 27 holds the file itself but not the widened block,
  // and 10 is too little even for the plain file. A missing file and a folder give no message;
  // lack of memory does.
  const Case cases[] = {
      {"CR LF file", crlf.path(), kNoMemoryLimit, ExplanationLoad::loaded, expected, {}},
      {"LF file", lf.path(), kNoMemoryLimit, ExplanationLoad::loaded, expected, {}},
      {"exactly the memory it needs", lf.path(), expected.size() + 3, ExplanationLoad::loaded,
       expected, {}},
      {"missing file", crlf.path() + ".none", kNoMemoryLimit, ExplanationLoad::not_opened, "",
       {}},
      {"a folder", std::filesystem::temp_directory_path().string(), kNoMemoryLimit,
       ExplanationLoad::not_opened, "", {}},
      {"no memory", crlf.path(), 10, ExplanationLoad::no_memory, "",
       {"Not enough memory to load MATH7.DOC"}},
      {"no memory for the wider block", lf.path(), 27, ExplanationLoad::no_memory, "",
       {"Not enough memory to load MATH7.DOC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingChannel channel;
    ExplanationText t;
    // The name for messages is passed apart from the path, so even the case that loads the LF file
    // reports MATH7.DOC.
    EXPECT_EQ(load_explanation_file(c.path, "MATH7.DOC", channel, t, c.memory), c.result);
    EXPECT_EQ(t.text(), c.text);
    EXPECT_EQ(channel.messages(), c.messages);
    if (c.result == ExplanationLoad::loaded) {
      // The block keeps one byte beyond the text for the closing zero, which is not counted in
      // length.
      EXPECT_LE(t.length + 1, t.capacity);
      EXPECT_EQ(t.block[t.length], '\0');
    } else {
      // A failed load must leave no block behind, whichever step failed.
      EXPECT_EQ(t.block, nullptr);
    }
  }
}

TEST(ExplanationFile, ALongerFileIsReadUpToTheLimit) {
  // The text has no line end, so nothing is dropped or widened, and the length must come out as
  // exactly the limit.
  const test::TempFile big("MATH9.DOC", std::string(kMaxExplanationFile + 100, 'q'));
  test::RecordingChannel channel;
  ExplanationText t;
  ASSERT_EQ(load_explanation_file(big.path(), "MATH9.DOC", channel, t), ExplanationLoad::loaded);
  EXPECT_EQ(t.length, kMaxExplanationFile);
}

class ExplanationLayoutTest : public ::testing::Test {
 protected:
  // The word form callback captures this and reads display at the time of the call, so the layout
  // object must not outlive the fixture.
  ExplanationLayoutTest()
      : cx(channel),
        words(cx, fonts.table, fonts.main, fonts.main, fonts.power,
              [this](Context& c, std::string_view w) { return maths_word_form(c, display, w); }) {
    cx.variables = "x";
  }
  // The words of each line of the file's text, laid out as the box does.
  std::vector<std::vector<std::string>> lines_of(const std::string& file, int width = 600) {
    // This object switches the letter sets for as long as it lives, so it has to exist before the
    // layout runs. Without it the words would be judged by the fixture's own letters, and f(t)
    // would lose its mark.
    const ExplanationLetters letters(cx);
    TextLayout t;
    words.lay_out_long_text(text_of(file), width, t);
    std::vector<std::vector<std::string>> out;
    for (const Line& l : t.lines) {
      out.emplace_back();
      for (const Word& w : l.words) out.back().push_back(w.text + (w.maths ? "$" : ""));
    }
    return out;
  }
  // Members are initialised in the order of declaration: cx takes channel, and words takes cx and
  // the fonts. Moving cx or words further up would pass them references to objects not yet
  // constructed.
  test::SyntheticFonts fonts;
  test::RecordingChannel channel;
  DisplaySettings display;
  Context cx;
  WordLayout words;
};

using Lines = std::vector<std::vector<std::string>>;

TEST_F(ExplanationLayoutTest, LineEndsParagraphsAndMathsWords) {
  // A line end is a space; an empty line starts a new display line; "$"
  // marks the maths words.
  const Lines want = {{"The", "rule", "says", "f(t)$", "is"}, {"x^2$", "here"}};
  // The three files differ in their line ends and in whether the last line has one, yet must give
  // the same words.
  EXPECT_EQ(lines_of("The rule\r\nsays f(t) is\r\n\r\nx^2 here\r\n"), want);
  EXPECT_EQ(lines_of("The rule\nsays f(t) is\n\nx^2 here\n"), want);
  EXPECT_EQ(lines_of("The rule\nsays f(t) is\n\nx^2 here"), want);
  // The literal is split after \xe9 because a hex escape takes in all hex digits that follow, and
  // the two letters e would count as digits.
  EXPECT_EQ(lines_of("one\ttwo thr\xe9" "ee\r\n"), (Lines{{"one", "two", "thr", "ee"}}));
  // An empty text still has one line, without words, so code that reads the first line finds one.
  EXPECT_EQ(lines_of(""), (Lines{{}}));
  EXPECT_EQ(lines_of("x"), (Lines{{"x$"}}));
}

TEST_F(ExplanationLayoutTest, LettersFghtCountOnlyWhileTheBoxIsOpen) {
  cx.function_letters = "Q";
  // With Q as the sole function letter g(t) is ordinary text. This gives the contrast for the
  // check inside the block.
  EXPECT_FALSE(is_maths_word(cx, "g(t)"));
  {
    // The old letters return when the object is destroyed at the closing brace, so no explicit
    // call is needed and the exception path below is covered by the same destructor.
    const ExplanationLetters letters(cx);
    EXPECT_TRUE(is_maths_word(cx, "g(t)"));
    EXPECT_EQ(cx.variables, kExplanationVariables);
    EXPECT_EQ(cx.function_letters, kExplanationFunctionLetters);
  }
  EXPECT_EQ(cx.variables, "x");
  EXPECT_EQ(cx.function_letters, "Q");
  // Also when the box is left by an exception.
  try {
    const ExplanationLetters letters(cx);
    throw std::runtime_error("out");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(cx.variables, "x");
  EXPECT_EQ(cx.function_letters, "Q");
}

TEST_F(ExplanationLayoutTest, LongFilesAreLaidOutAndCutAtTheLineLimit) {
  std::string file;
  // Each sentence takes 30 bytes with its line end, 2550 in all. There are no empty lines between
  // them, yet more than 70 display lines are expected.
  for (int i = 0; i < 85; ++i) file += "This is sentence number one.\r\n";
  ASSERT_GT(file.size(), static_cast<std::size_t>(kMaxDisplayText));
  const Lines lines = lines_of(file);
  EXPECT_LT(lines.size(), static_cast<std::size_t>(kMaxLines));
  EXPECT_GT(lines.size(), 70u);
  EXPECT_EQ(channel.count(kTooManyWords), 1);
  // Being longer than kMaxDisplayText is no error for this layout; the line limit is what cuts the
  // text.
  EXPECT_EQ(channel.count(kTextTooLong), 0);
}

// A page of ten lines 20 pixels apart, 50 pixels of it shown.
ExplanationPage ten_lines(int first) {
  // The tops run from 0 to 180, so a line n covers the pixels from 20n up to 20n + 20, and two and
  // a half lines fit in the page.
  ExplanationPage p;
  for (int i = 0; i < 10; ++i) p.tops.push_back(20 * i);
  p.text_height = 200;
  p.page_height = 50;
  p.first = first;
  return p;
}

TEST(ExplanationScroll, Movements) {
  struct Case {
    const char* name;
    int first;
    PageMove move;
    int want;
  };
  const Case cases[] = {
      {"PgDn goes to the first line not wholly shown", 0, PageMove::page_down, 2},
      {"PgDn from the middle", 4, PageMove::page_down, 6},
      {"PgDn near the end stops at the last line", 8, PageMove::page_down, 9},
      {"PgDn on the last line changes nothing", 9, PageMove::page_down, 9},
      {"Down", 3, PageMove::line_down, 4},
      {"Down on the last line", 9, PageMove::line_down, 9},
      {"PgUp goes back a page", 5, PageMove::page_up, 3},
      {"PgUp near the start stops at line 0", 1, PageMove::page_up, 0},
      {"PgUp on the first line changes nothing", 0, PageMove::page_up, 0},
      {"Up", 3, PageMove::line_up, 2},
      {"Up on the first line", 0, PageMove::line_up, 0},
      {"Home", 7, PageMove::home, 0},
      {"End shows the last page", 0, PageMove::end, 8},
      {"End from the last line", 9, PageMove::end, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(moved_first_line(ten_lines(c.first), c.move), c.want);
  }
}

TEST(ExplanationScroll, ThumbDragAndScrollBar) {
  const ExplanationPage p = ten_lines(2);
  EXPECT_EQ(dragged_first_line(p, 0, 100), 0);
  EXPECT_EQ(dragged_first_line(p, 50, 100), 4);
  EXPECT_EQ(dragged_first_line(p, 100, 100), 9);
  EXPECT_EQ(dragged_first_line(p, 250, 100), 9);
  EXPECT_EQ(dragged_first_line(p, -5, 100), 0);
  const Thumb t = scroll_thumb(p, 100);
  EXPECT_EQ(t.length, 25);    // 50 of 200 pixels shown
  EXPECT_EQ(t.position, 20);  // line 2 starts at 40 of 200
  ExplanationPage short_text = ten_lines(0);
  short_text.page_height = 500;
  EXPECT_EQ(scroll_thumb(short_text, 100).length, 100);
  EXPECT_EQ(moved_first_line(short_text, PageMove::end), 0);
}

TEST_F(ExplanationLayoutTest, PageOfALaidOutText) {
  TextLayout t;
  words.lay_out_long_text(text_of("One.\r\nTwo x^2.\r\n"), 600, t);
  const ExplanationPage p = page_of(t, 100);
  ASSERT_EQ(p.tops.size(), 2u);
  EXPECT_EQ(p.tops[0], 0);
  // The second line starts below the full height of the first plus the gap, so the tops follow the
  // fonts and not a fixed step.
  EXPECT_EQ(p.tops[1], t.lines[0].ascent + t.lines[0].descent + kLineGap);
  EXPECT_EQ(p.text_height, t.total_height);
  // An empty text: one empty line that adds nothing; the thumb fills the bar.
  words.lay_out_long_text("", 600, t);
  // The same layout object was used for the text above, so a height of 0 also shows that the
  // earlier lines were cleared.
  const ExplanationPage empty = page_of(t, 100);
  EXPECT_EQ(empty.text_height, 0);
  EXPECT_EQ(scroll_thumb(empty, 80).length, 80);
  EXPECT_EQ(moved_first_line(empty, PageMove::page_down), 0);
}

}  // namespace
}  // namespace tangra
