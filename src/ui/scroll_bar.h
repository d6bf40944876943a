// A vertical scroll bar: an arrow at each end, the trough between them and
// the thumb in it. It reports what the mouse does with it: the arrows as
// line up and line down, the trough above and below the thumb as page up
// and page down, and a drag of the thumb as the pointer's offset within
// the trough (with the trough's length), while dragging and on release.
#pragma once

#include <optional>

#include "ui/screen.h"

namespace tangra::ui {

struct ScrollReport {
  platform::ScrollAction action;
  int offset = 0;  // kScrollThumb: the pointer's offset from the trough's top
  int length = 0;  // kScrollThumb: the trough's length
};

class ScrollBar {
 public:
  ScrollBar() = default;
  explicit ScrollBar(const Rect& area) : area_(area) {}

  const Rect& area() const { return area_; }
  // The length of the trough, in which the thumb moves.
  int trough_length() const;
  // Sets the thumb: position from the trough's top and length, in pixels
  // (kept inside the trough).
  void set_thumb(int position, int length);
  // The thumb for showing rows first..first+shown-1 of total.
  void set_thumb_rows(int first, int shown, int total);
  int thumb_position() const { return thumb_pos_; }
  int thumb_length() const { return thumb_len_; }

  void draw(Screen& s) const;
  // What a mouse event does to the bar; nothing for other events and
  // for events elsewhere.
  std::optional<ScrollReport> handle(const Event& e);
  bool dragging() const { return dragging_; }

 private:
  Rect trough() const;
  Rect area_;
  int thumb_pos_ = 0;
  int thumb_len_ = 0;
  bool dragging_ = false;
};

}  // namespace tangra::ui
