// The scroll box of texts drawn by the caller.
#include "ui/scroll_box.h"

#include "ui/constants.h"
#include "ui/draw.h"
#include "ui/icon_codes.h"

namespace tangra::ui {

// Lays out a window with a text area, a scroll bar to its right and a close box in the title bar,
// and narrows the screen's events to those the caller acts on. The constructor draws the controls
// with a full-length thumb, and set_thumb redraws the bar at once. next_event offers events to the
// bar before it tests the close box, then swallows the remaining mouse events.
Rect ScrollBox::default_frame(const Screen& screen) {
  const Rect b = screen.bounds();
  return Rect{kScrollBoxSide, kScrollBoxTop, b.width - 2 * kScrollBoxSide, b.height - kScrollBoxTop - kScrollBoxSide};
}

ScrollBox::ScrollBox(Screen& screen, std::string title, Rect frame)
    : Window(screen, "scroll_box", frame.empty() ? default_frame(screen) : frame, std::move(title)) {
  const Rect in = inside();
  // The width leaves room for the scroll bar and for half a pad at the left, between text and bar,
  // and at the right.
  const Rect area{in.left + kWindowPad / 2, in.top + kWindowPad / 2,
                  in.width - kWindowPad - kScrollBarWidth - kWindowPad / 2, in.height - kWindowPad};
  text_ = Rect{area.left + 1, area.top + 1, area.width - 2, area.height - 2};
  // right() is the last column inside, hence the + 1 to get a bar of full width.
  bar_ = ScrollBar(Rect{in.right() - kWindowPad / 2 - kScrollBarWidth + 1, area.top, kScrollBarWidth, area.height});
  const Rect bar = title_bar();
  close_box_ = Rect{bar.left + kWindowPad / 2, bar.top + (bar.height - kCloseBoxSize) / 2, kCloseBoxSize,
                    kCloseBoxSize};
  Framebuffer& fb = screen.fb();
  const FullView full(fb);
  const Theme& t = screen.theme();
  if (!bar.empty()) {
    fill_rect(fb, close_box_, t.button);
    frame_rect(fb, close_box_, t.button_frame);
    const Font& font = screen.font();
    draw_glyph(fb, close_box_.left + (kCloseBoxSize - font.glyph_width(icon::kCloseBox)) / 2,
               close_box_.top + kCloseBoxSize / 2, font, t.button_text, icon::kCloseBox);
  }
  bar_.set_thumb(0, bar_.trough_length());
  bar_.draw(screen);
}

void ScrollBox::set_thumb(int position, int length) {
  bar_.set_thumb(position, length);
  bar_.draw(screen());
}

Event ScrollBox::next_event() {
  for (;;) {
    Event e = screen().wait_event();
    if (e.kind == EventKind::Close) {
      // Put back before the kind changes, so the queued copy is still a Close. Calling next_event
      // again would read it and return CloseBox once more.
      screen().push_event(e);
      e.kind = EventKind::CloseBox;
      return e;
    }
    // The bar comes first so that it sees the release that ends a drag, even when the pointer is
    // over the close box by then.
    if (const auto report = bar_.handle(e)) {
      Event s = e;
      s.kind = EventKind::Scroll;
      s.code = report->action;
      s.value = report->offset;
      s.extent = report->length;
      return s;
    }
    // Catches the press that starts a drag, which gives no report. Until the release, other events
    // without a report, keys included, stop here too.
    if (bar_.dragging()) continue;
    if (e.kind == EventKind::MouseUp && contains(close_box_, e.x, e.y)) {
      e.kind = EventKind::CloseBox;
      return e;
    }
    if (e.kind == EventKind::MouseDown || e.kind == EventKind::MouseUp || e.kind == EventKind::MouseMove) continue;
    return e;
  }
}

void ScrollBox::describe_contents(JsonWriter& j) const {
  j.key("text_area").begin_array().value(text_.left).value(text_.top).value(text_.width).value(text_.height).end_array();
  j.key("thumb").begin_object();
  j.key("position").value(bar_.thumb_position());
  j.key("length").value(bar_.thumb_length());
  j.key("trough").value(bar_.trough_length());
  j.end_object();
}

}  // namespace tangra::ui
