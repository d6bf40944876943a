// The vertical scroll bar.
#include "ui/scroll_bar.h"

#include <algorithm>

#include "ui/constants.h"
#include "ui/draw.h"
#include "ui/icon_codes.h"

namespace tangra::ui {

// Splits its area into two arrow buttons with a trough between them, and keeps the thumb as a
// pixel position and length within the trough. draw and handle work from the same trough and thumb
// values, so the picture and the click zones agree. A drag report does not move the thumb; that
// takes a call to set_thumb or set_thumb_rows and another draw.
Rect ScrollBar::trough() const {
  return Rect{area_.left, area_.top + kScrollArrowHeight, area_.width, area_.height - 2 * kScrollArrowHeight};
}

int ScrollBar::trough_length() const { return std::max(trough().height, 0); }

void ScrollBar::set_thumb(int position, int length) {
  const int b = trough_length();
  // In a trough shorter than kMinThumbLength the minimum shrinks to the trough, keeping the
  // clamp's bounds in order. The length is settled first because it limits the position: a thumb
  // of 20 in a trough of 100 can start at 0..80.
  thumb_len_ = std::clamp(length, std::min(kMinThumbLength, b), b);
  thumb_pos_ = std::clamp(position, 0, b - thumb_len_);
}

void ScrollBar::set_thumb_rows(int first, int shown, int total) {
  const int b = trough_length();
  // When all rows fit, or there are none, the thumb fills the trough; this also keeps a zero total
  // out of the divisions below.
  if (total <= 0 || shown >= total) {
    set_thumb(0, b);
    return;
  }
  // With a trough of 100, rows 20..29 of 50 ask for position 40 and length 20.
  set_thumb(b * first / total, b * shown / total);
}

void ScrollBar::draw(Screen& s) const {
  if (area_.empty()) return;
  Framebuffer& fb = s.fb();
  const FullView full(fb);
  const Theme& t = s.theme();
  const Font& font = s.font();
  const Rect up{area_.left, area_.top, area_.width, kScrollArrowHeight};
  const Rect down{area_.left, area_.bottom() - kScrollArrowHeight + 1, area_.width, kScrollArrowHeight};
  for (const Rect& r : {up, down}) {
    fill_rect(fb, r, t.button);
    frame_rect(fb, r, t.frame);
  }
  auto arrow = [&](const Rect& r, int code) {
    const int x = r.left + (r.width - font.glyph_width(code)) / 2;
    draw_glyph(fb, x, r.top + r.height / 2, font, t.button_text, code);
  };
  arrow(up, icon::kArrowUp);
  arrow(down, icon::kArrowDown);
  const Rect tr = trough();
  fill_rect(fb, tr, t.trough);
  // One row taller at each end, so its horizontal edges fall on the borders of the arrow buttons.
  frame_rect(fb, Rect{tr.left, tr.top - 1, tr.width, tr.height + 2}, t.frame);
  fill_rect(fb, Rect{tr.left + 2, tr.top + thumb_pos_, tr.width - 4, thumb_len_}, t.thumb);
}

std::optional<ScrollReport> ScrollBar::handle(const Event& e) {
  const Rect tr = trough();
  auto offset = [&] { return std::clamp(e.y - tr.top, 0, std::max(tr.height, 0)); };
  switch (e.kind) {
    case EventKind::MouseDown:
      if (!contains(area_, e.x, e.y)) return std::nullopt;
      if (e.y < tr.top) return ScrollReport{platform::kScrollLineUp};
      if (e.y > tr.bottom()) return ScrollReport{platform::kScrollLineDown};
      if (e.y < tr.top + thumb_pos_) return ScrollReport{platform::kScrollPageUp};
      if (e.y >= tr.top + thumb_pos_ + thumb_len_) return ScrollReport{platform::kScrollPageDown};
      // A press on the thumb gives no report; the caller can tell it from an ignored event by
      // dragging().
      dragging_ = true;
      return std::nullopt;
    case EventKind::MouseMove:
      // Only dragging_ counts here, so a drag goes on when the pointer leaves the bar, with the
      // offset held to 0..tr.height.
      if (!dragging_) return std::nullopt;
      return ScrollReport{platform::kScrollThumb, offset(), tr.height};
    case EventKind::MouseUp:
      if (!dragging_) return std::nullopt;
      dragging_ = false;
      return ScrollReport{platform::kScrollThumb, offset(), tr.height};
    default:
      return std::nullopt;
  }
}

}  // namespace tangra::ui
