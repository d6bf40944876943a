// The word layout of descriptions: a text whose words are either plain
// words or mathematics in expression notation is split into words, the
// maths words are typeset with the maths layout, the words are broken into
// lines and the lines drawn into a rectangle.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "typeset/mathp3.h"
#include "ui/framebuffer.h"

namespace tangra {

// Turns a maths word (expression notation) into editor notation with the
// display settings applied; the program passes the display conversion,
// tests a trivial one.
using WordConverter = std::function<std::string(Context&, std::string_view)>;

inline constexpr int kWordGap = 10;        // pixels between words
inline constexpr int kLineGap = 5;         // pixels between lines
inline constexpr int kMathsWordIndent = 20;  // maths words are laid out from box left + 20

// Placement flags of draw_lines.
inline constexpr int kPlaceCentred = 1;
inline constexpr int kPlaceTwoThirds = 4;
inline constexpr int kPlaceOneThird = 8;
inline constexpr int kPlaceTop = 16;
inline constexpr int kPlaceIndent = 32;

inline constexpr std::string_view kTextTooLong = "String too long for mathematical display routine";
inline constexpr std::string_view kTooManyWords = "Warning; too many words in file. Excess ignored.";
inline constexpr std::string_view kNoMemoryForMaths = "Not enough memory to display math words.";

struct Word {
  std::string text;
  bool maths = false;
  int width = 0;
  int ascent = 0;   // above the row line
  int descent = 0;  // below the row line
  // Maths words: the laid-out records (index 0 unused), the quotient table
  // and where the layout started, so drawing can move them onto the pen.
  std::vector<LayoutRecord> layout;
  std::vector<QuotientEntry> quotients;
  int length = 0;
  int quotient_count = -1;  // quotients minus 1
  int start_x = 0;
  int row_line = 0;
  // False when a split-off '.' or ',' follows, which stands against the word.
  bool gap_after = true;
};

struct Line {
  std::vector<Word> words;  // at most kMaxWordsPerLine
  int ascent = 0;
  int descent = 0;
  int width = 0;
  int last_word() const { return static_cast<int>(words.size()) - 1; }
};

struct TextLayout {
  std::vector<Line> lines;
  int total_height = 0;
  int line_count() const { return static_cast<int>(lines.size()); }
};

// Whether a word of a description is mathematics.
bool is_maths_word(const Context& cx, std::string_view word);

// The blank normalisation of a maths word in editor notation (a final blank
// is removed as well).
std::string normalise_word_blanks(std::string_view editor_text);

class WordLayout {
 public:
  // Plain words are set in description_font, maths words with the maths
  // layout in main_font / power_font; messages go to cx's channel.
  WordLayout(Context& cx, const FontTable& fonts, int description_font, int main_font,
             int power_font, WordConverter converter);

  // Size (and for a maths word its layout) of one word, laid out in box.
  Word get_word_size(std::string_view word, const ui::Rect& box);

  // Fills out with the lines of text for line width line_width. Unless
  // all_lines, stops once the total height exceeds max_height. Returns false
  // when the text was refused (too long).
  bool lay_out_text(std::string_view text, int line_width, int max_height, TextLayout& out,
                    bool all_lines = false);

  // Lays out a text of any length, every line of it (an explanation file);
  // the 80-line limit still holds.
  void lay_out_long_text(std::string_view text, int line_width, TextLayout& out);

  // Draws the lines from first_line into area with the placement flags.
  void draw_lines(ui::Framebuffer& fb, const TextLayout& text, int first_line,
                  const ui::Rect& area, int placement, int colour, int background) const;

  // Lays the text out for area and draws it; false when the text was refused.
  bool show_text(ui::Framebuffer& fb, std::string_view text, const ui::Rect& area,
                 int placement, int colour, int background);

  // The x distance from the area's left used with kPlaceIndent.
  void set_indent(int indent) { indent_ = indent; }
  int indent() const { return indent_; }

  // The width of an expression (expression notation) drawn as one maths word.
  int expression_width(std::string_view expression);
  // Draws a maths expression (expression notation) as one maths word.
  void show_expression(ui::Framebuffer& fb, std::string_view expression, const ui::Rect& area,
                       int placement, int colour, int background);

 private:
  Word maths_word(std::string_view word, const ui::Rect& box);
  void lay_out_words(std::string_view text, int line_width, int max_height, TextLayout& out,
                     bool all_lines);
  void draw_word(ui::Framebuffer& fb, const Word& w, int x, int y, int colour) const;

  Context& cx_;
  const FontTable& fonts_;
  int description_font_;
  int main_font_;
  int power_font_;
  WordConverter converter_;
  int indent_ = 100;
};

}  // namespace tangra
