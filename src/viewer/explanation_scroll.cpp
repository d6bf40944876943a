/*
 * Scrolling works on whole lines: page_of turns the laid-out lines into a table of tops, and the
 * other functions derive the first shown line or the thumb from it without changing the page. The
 * caller stores the answer in page.first. The table must hold at least one entry, because
 * last_line() serves as an index.
 */
#include "viewer/explanation_scroll.h"

#include <algorithm>

#include "viewer/viewer_limits.h"

namespace tangra {

// The old sets are copied in the initializer list, before the body replaces them; cx must outlive
// this object.
ExplanationLetters::ExplanationLetters(Context& cx)
    : cx_(cx), variables_(cx.variables), function_letters_(cx.function_letters) {
  cx_.variables = kExplanationVariables;
  cx_.function_letters = kExplanationFunctionLetters;
}

ExplanationLetters::~ExplanationLetters() {
  cx_.variables = std::move(variables_);
  cx_.function_letters = std::move(function_letters_);
}

ExplanationPage page_of(const TextLayout& text, int page_height) {
  ExplanationPage page;
  page.page_height = page_height;
  int top = 0;
  // Three lines of ascent 10 and descent 3 with a gap of 5 have tops 0, 18 and 36 and a text
  // height of 54.
  for (const Line& line : text.lines) {
    page.tops.push_back(top);
    if (!line.words.empty()) top += line.ascent + line.descent + kLineGap;
  }
  if (page.tops.empty()) page.tops.push_back(0);
  page.text_height = top;
  return page;
}

int moved_first_line(const ExplanationPage& page, PageMove move) {
  const int last = page.last_line();
  const int P = page.page_height;
  const auto T = [&](int i) { return page.tops[static_cast<std::size_t>(i)]; };
  int f = std::clamp(page.first, 0, last);
  switch (move) {
    case PageMove::page_down: {
      if (f >= last) return f;
      // Forward to the first line that was not wholly on the page.
      const int bottom = T(f) + P;
      do {
        ++f;
      } while (f < last && T(f + 1) <= bottom);
      return f;
    }
    case PageMove::line_down:
      return f < last ? f + 1 : f;
    case PageMove::page_up: {
      if (f <= 0) return f;
      const int top = T(f) - P;
      while (f > 0 && T(f - 1) >= top) --f;
      return f;
    }
    case PageMove::line_up:
      return f >= 1 ? f - 1 : f;
    case PageMove::home:
      return 0;
    case PageMove::end: {
      f = last;
      const int top = page.text_height - P;
      while (f > 0 && T(f - 1) >= top) --f;
      return f;
    }
  }
  return f;
}

int dragged_first_line(const ExplanationPage& page, int y, int bar_length) {
  if (bar_length <= 0) return page.first;
  const float ratio = static_cast<float>(std::clamp(y, 0, bar_length)) /
                      static_cast<float>(bar_length);
  const int line = static_cast<int>(static_cast<float>(page.last_line()) * ratio);
  return std::clamp(line, 0, page.last_line());
}

Thumb scroll_thumb(const ExplanationPage& page, int bar_length) {
  const int H = page.text_height;
  if (H <= 0 || bar_length <= 0) return {0, std::max(bar_length, 0)};
  Thumb t;
  // Multiplying first, in 64 bits, keeps the precision without int overflow: page 50, bar 100 and
  // text 180 give 27.
  const long long length = static_cast<long long>(page.page_height) * bar_length / H;
  t.length = static_cast<int>(std::clamp<long long>(length, 0, bar_length));
  const int top = std::max(page.tops[static_cast<std::size_t>(
                               std::clamp(page.first, 0, page.last_line()))],
                           0);
  // B * (1 - (H - top) / H), worked out exactly as B * top / H.
  t.position = static_cast<int>(static_cast<long long>(bar_length) * top / H);
  return t;
}

}  // namespace tangra
