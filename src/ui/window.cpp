// Windows: placing, drawing the frame, saving and restoring what they cover.
#include "ui/window.h"

#include <algorithm>

#include "ui/constants.h"
#include "ui/draw.h"

namespace tangra::ui {

// Opens a window by saving the pixels under its frame and shadow, painting over them and attaching
// it to the screen; closing puts the pixels back and detaches it. The frame is settled first,
// because the saved area, title bar and inside rectangle derive from it. Nested windows must close
// in reverse order, or restoring one would bring back stale pixels.
Rect Window::place(const Screen& screen, int x, int y, int width, int height) {
  const Rect b = screen.bounds();
  if (x < 0) x = (b.width - width - kShadowSize) / 2;
  if (y < 0) y = (b.height - height - kShadowSize) / 2;
  // Keep the window and its shadow on the screen where it fits.
  x = std::min(x, b.width - width - kShadowSize);
  y = std::min(y, b.height - height - kShadowSize);
  // An oversized window has a negative limit above; it is pinned to the left or top edge with its
  // size unchanged.
  return Rect{std::max(x, 0), std::max(y, 0), width, height};
}

Window::Window(Screen& screen, std::string kind, Rect frame, std::string title)
    : screen_(screen), kind_(std::move(kind)), title_(std::move(title)),
      frame_(place(screen, frame.left, frame.top, frame.width, frame.height)) {
  Framebuffer& fb = screen_.fb();
  const Theme& t = screen_.theme();
  // Must come before any drawing, or the window would save itself.
  saved_ = fb.save_area(with_shadow(frame_));
  const FullView full(fb);
  fill_rect(fb, frame_, t.window);
  frame_rect(fb, frame_, t.frame, kFrameWidth);
  draw_shadow(fb, frame_, t.shadow);
  if (const Rect bar = title_bar(); !bar.empty()) {
    fill_rect(fb, bar, t.title);
    const int width = text_width(screen_.font(), title_);
    draw_label(fb, screen_.font(), bar.left + std::max((bar.width - width) / 2, kWindowPad / 2),
               bar.top + kTitlePadY, t.title_text, title_);
  }
  screen_.attach(this);
}

Window::~Window() { close(); }

void Window::close() {
  // Keeps the destructor from restoring the old pixels again after an explicit close().
  if (!open_) return;
  open_ = false;
  screen_.fb().restore_area(saved_);
  screen_.detach(this);
}

Rect Window::title_bar() const {
  if (title_.empty()) return {};
  return Rect{frame_.left + kFrameWidth, frame_.top + kFrameWidth, frame_.width - 2 * kFrameWidth,
              screen_.font_height() + 2 * kTitlePadY};
}

Rect Window::inside() const {
  const int top = frame_.top + kFrameWidth + title_bar().height;
  // bottom() is the last row inside the frame, hence the + 1.
  return Rect{frame_.left + kFrameWidth, top, frame_.width - 2 * kFrameWidth,
              frame_.bottom() - kFrameWidth - top + 1};
}

void Window::describe(JsonWriter& j) const {
  j.begin_object();
  j.key("kind").value(kind_);
  j.key("title").value(title_);
  j.key("frame").begin_array().value(frame_.left).value(frame_.top).value(frame_.width).value(frame_.height).end_array();
  describe_contents(j);
  j.end_object();
}

}  // namespace tangra::ui
