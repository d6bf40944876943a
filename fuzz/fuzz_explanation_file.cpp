// Feeds arbitrary bytes to the explanation-file loader as a file's content,
// in a block of exactly the size it asks for, then lays the text out with the
// real fonts and display conversion, scrolls it every way and draws each
// page: nothing may read or write outside the block or the layout.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "input/translate.h"
#include "ui/data_files.h"
#include "ui/font.h"
#include "viewer/explanation_file.h"
#include "viewer/explanation_scroll.h"

namespace {

using namespace tangra;

struct Setting {
  Setting() : cx(channel) {
    main = fonts.load(data_path("MEDIUM.FNT"));
    power = fonts.load(data_path("SMALL.FNT"));
    cx.variables = "x";
  }
  SilentChannel channel;
  DisplaySettings display;
  Context cx;
  FontTable fonts;
  int main = 0, power = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setting s;
  if (!s.main || !s.power) return 0;
  if (size > kMaxExplanationFile) size = kMaxExplanationFile;
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::size_t capacity = size + lone_line_feeds(bytes, size);
  std::unique_ptr<char[]> block(new char[capacity + 1]);
  if (size) std::memcpy(block.get(), bytes, size);
  const std::size_t n = explanation_text_in_place(block.get(), size, capacity);
  if (n > capacity) __builtin_trap();
  block.reset([&] {
    // The text alone, in a block of its own size, so that reading past it is
    // caught.
    char* exact = new char[n + 1];
    std::memcpy(exact, block.get(), n);
    return exact;
  }());

  const ExplanationLetters letters(s.cx);
  WordLayout words(s.cx, s.fonts, s.main, s.main, s.power,
                   [](Context& c, std::string_view w) { return maths_word_form(c, s.display, w); });
  words.set_indent(0);
  TextLayout text;
  words.lay_out_long_text({block.get(), n}, 400, text);
  if (text.line_count() >= kMaxLines) __builtin_trap();

  ExplanationPage page = page_of(text, 150);
  ui::Framebuffer fb(420, 170);
  const ui::Rect area{10, 10, 400, 150};
  words.draw_lines(fb, text, 0, area, kPlaceIndent | kPlaceTop, 0, 15);
  for (PageMove move : {PageMove::page_down, PageMove::page_down, PageMove::line_down,
                        PageMove::end, PageMove::page_up, PageMove::line_up, PageMove::home}) {
    const int before = page.first;
    page.first = moved_first_line(page, move);
    if (page.first < 0 || page.first > page.last_line()) __builtin_trap();
    const Thumb t = scroll_thumb(page, 140);
    if (t.length < 0 || t.length > 140 || t.position < 0 || t.position > 140) __builtin_trap();
    if (move == PageMove::end && page.first != before)
      words.draw_lines(fb, text, page.first, area, kPlaceIndent | kPlaceTop, 0, 15);
  }
  page.first = dragged_first_line(page, static_cast<int>(size % 160), 140);
  return 0;
}
