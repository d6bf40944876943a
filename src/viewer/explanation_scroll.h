// The scrolling of the explanation box: the tops of the laid-out lines, the
// first shown line after each movement, and the scroll bar's thumb.
#pragma once

#include <string>
#include <vector>

#include "core/context.h"
#include "typeset/word_layout.h"

namespace tangra {

// While it lives, the letter sets are those of explanation files: f, g, h
// and t are variables and function letters as well; the sets in force before
// come back when it goes, on every way out.
class ExplanationLetters {
 public:
  explicit ExplanationLetters(Context& cx);
  ~ExplanationLetters();
  ExplanationLetters(const ExplanationLetters&) = delete;
  ExplanationLetters& operator=(const ExplanationLetters&) = delete;

 private:
  Context& cx_;
  std::string variables_;
  std::string function_letters_;
};

// The scroll state of the box's text: line tops T(i) from 0, the text height
// H, the height P of the text area and the first shown line f.
struct ExplanationPage {
  std::vector<int> tops;
  int text_height = 0;
  int page_height = 0;
  int first = 0;

  int last_line() const { return static_cast<int>(tops.size()) - 1; }
};

// The page of a laid-out text: line 0 starts at 0, each line after it 5
// pixels plus the ascent and descent of the line before further down; a line
// without words adds nothing.
ExplanationPage page_of(const TextLayout& text, int page_height);

enum class PageMove {
  page_down,  // PgDn, the letter f, the bar below the thumb
  line_down,  // Down arrow
  page_up,    // PgUp, the letter b, the bar above the thumb
  line_up,    // Up arrow
  home,
  end,
};

// The first shown line after a movement (the old one when it cannot move).
int moved_first_line(const ExplanationPage& page, PageMove move);
// The first shown line for the thumb dragged to offset y of a bar of length
// bar_length; offsets outside the bar count as its ends.
int dragged_first_line(const ExplanationPage& page, int y, int bar_length);

struct Thumb {
  int position = 0;  // from the top of the bar
  int length = 0;
};
Thumb scroll_thumb(const ExplanationPage& page, int bar_length);

}  // namespace tangra
