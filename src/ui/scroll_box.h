// A box with a title, a text area and a vertical scroll bar, for a text
// the caller draws itself (the explanation files). The caller runs the
// box's events: keys come as they are, the scroll bar's page-up, page-down,
// line and thumb-drag reports as Scroll events (code: the ScrollAction;
// value and extent: the pointer's offset within the trough and its length),
// the close control in the title bar as CloseBox. A close request of the
// program window also comes as CloseBox, and is put back for the main loop.
//
//   ui::ScrollBox box(screen, "Explanation from file MATH12.DOC");
//   draw_text_into(box.text_area());
//   box.set_thumb(0, box.trough_length());
//   for (;;) {
//     const ui::Event e = box.next_event();
//     if (e.kind == ui::EventKind::CloseBox) break;
//     ...
//   }
#pragma once

#include "ui/scroll_bar.h"
#include "ui/window.h"

namespace tangra::ui {

class ScrollBox : public Window {
 public:
  // frame: the box; the default fills the screen below the menu bar's room.
  ScrollBox(Screen& screen, std::string title, Rect frame = {});
  // Where the caller draws, inside a one-pixel margin.
  Rect text_area() const { return text_; }
  int trough_length() const { return bar_.trough_length(); }
  // Sets and draws the thumb (position from the trough's top, length).
  void set_thumb(int position, int length);
  const ScrollBar& bar() const { return bar_; }
  Event next_event();

  // The frame a box gets by default on this screen.
  static Rect default_frame(const Screen& screen);

 protected:
  void describe_contents(JsonWriter& j) const override;

 private:
  Rect text_;
  Rect close_box_;
  ScrollBar bar_;
};

}  // namespace tangra::ui
