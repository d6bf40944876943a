/*
 * An explanation file is loaded, laid out to the width of a scroll box and shown until a closing
 * event arrives. Each key or scroll event is turned into a new first line by the functions of
 * explanation_scroll, and the text and thumb are redrawn from the shared page state. Loading comes
 * first, so a file that fails to load returns before a box is made.
 */
#include "viewer/explanation_box.h"

#include <optional>

#include "platform/keyboard.h"
#include "ui/constants.h"
#include "ui/data_files.h"
#include "ui/draw.h"
#include "ui/scroll_box.h"
#include "viewer/explanation_file.h"
#include "viewer/explanation_scroll.h"

namespace tangra {

namespace {

namespace scan = platform::scan;


// The movement a key asks for, if any.
std::optional<PageMove> key_move(const ui::Event& e) {
  // Scan codes count only when the key produced no character, so a key that typed something is not
  // taken for a paging key that shares its scan code.
  if (e.character == 'f' || (e.character == 0 && e.scan == scan::kPgDn)) return PageMove::page_down;
  if (e.character == 'b' || (e.character == 0 && e.scan == scan::kPgUp)) return PageMove::page_up;
  if (e.character != 0) return std::nullopt;
  switch (e.scan) {
    case scan::kDown: return PageMove::line_down;
    case scan::kUp: return PageMove::line_up;
    case scan::kHome: return PageMove::home;
    case scan::kEnd: return PageMove::end;
    default: return std::nullopt;
  }
}

std::optional<PageMove> scroll_move(int action) {
  switch (action) {
    case platform::kScrollPageDown: return PageMove::page_down;
    case platform::kScrollPageUp: return PageMove::page_up;
    case platform::kScrollLineDown: return PageMove::line_down;
    case platform::kScrollLineUp: return PageMove::line_up;
    default: return std::nullopt;
  }
}

// Character 27 is Esc and 13 is Enter.
bool closes_box(const ui::Event& e) {
  if (e.kind == ui::EventKind::CloseBox) return true;
  return e.kind == ui::EventKind::Key && (e.character == 27 || e.character == 13);
}

}  // namespace

// The margin is taken off both sides: an area of 300 by 200 at (10, 20) gives 292 by 196 at (14,
// 22).
ui::Rect explanation_text_rect(const ui::Rect& area) {
  return {area.left + kExplanationMarginX, area.top + kExplanationMarginY,
          area.width - 2 * kExplanationMarginX, area.height - 2 * kExplanationMarginY};
}

bool show_explanation_box(ui::Screen& screen, Context& cx, const DisplaySettings& display,
                          const ViewerFonts& fonts, const std::string& name) {
  ExplanationText file;
  if (load_explanation_file(data_path(name), name, *cx.channel, file) != ExplanationLoad::loaded)
    return false;

  // The letter sets must be switched before the layout is made from cx.
  const ExplanationLetters letters(cx);
  ui::ScrollBox box(screen, std::string(kExplanationTitle) + name);
  const ui::Rect area = box.text_area();
  ui::Framebuffer& fb = screen.fb();
  const ui::Theme& theme = screen.theme();
  {
    const ui::FullView full(fb);
    ui::frame_rect(fb, {area.left - 1, area.top - 1, area.width + 2, area.height + 2}, theme.frame);
  }

  // Layout width, page height and drawing all use this one rectangle, so the line breaks and
  // scroll limits match what is drawn.
  const ui::Rect inner = explanation_text_rect(area);
  WordLayout words = make_word_layout(cx, display, fonts);
  words.set_indent(0);
  TextLayout text;
  words.lay_out_long_text(file.text(), inner.width, text);
  ExplanationPage page = page_of(text, inner.height);

  // The callback holds references to text and page, so it reports the present scroll position. The
  // field is declared after them and is therefore destroyed before them.
  ui::SnapshotField field = screen.snapshots().add("explanation", [&](ui::JsonWriter& j) {
    j.begin_object();
    j.key("file").value(name);
    j.key("lines").value(text.line_count());
    j.key("first_line").value(page.first);
    j.key("text_height").value(page.text_height);
    j.key("page_height").value(page.page_height);
    j.key("tops").begin_array();
    for (int top : page.tops) j.value(top);
    j.end_array();
    j.end_object();
  });

  auto draw = [&] {
    words.draw_lines(fb, text, page.first, inner, kPlaceIndent | kPlaceTop, theme.window_text,
                     theme.window);
    const Thumb t = scroll_thumb(page, box.trough_length());
    box.set_thumb(t.position, t.length);
  };
  draw();
  for (;;) {
    const ui::Event e = box.next_event();
    if (closes_box(e)) break;
    int first = page.first;
    if (e.kind == ui::EventKind::Key) {
      if (const auto move = key_move(e)) first = moved_first_line(page, *move);
    } else if (e.kind == ui::EventKind::Scroll) {
      // A dragged thumb gives a place on the bar (value out of extent), while the other scroll
      // codes give a relative movement.
      if (e.code == platform::kScrollThumb)
        first = dragged_first_line(page, e.value, e.extent);
      else if (const auto move = scroll_move(e.code))
        first = moved_first_line(page, *move);
    }
    // A movement stopped at either end answers the old line and costs no redraw.
    if (first != page.first) {
      page.first = first;
      draw();
    }
  }
  return true;
}

}  // namespace tangra
