// Software framebuffer: pixels, lines, bars, saved areas, all clipped to
// the current view rectangle.
#include "ui/framebuffer.h"

#include <algorithm>
#include <cstdlib>

namespace tangra::ui {

namespace {

constexpr int kPaletteSize = 16;

constexpr RGB kEgaPalette[kPaletteSize] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Keeps the low four bits, so any int becomes a valid index: 17 gives 1 and -1 gives 15. The mask
// works because kPaletteSize is a power of two.
std::uint8_t palette_index(int colour) { return static_cast<std::uint8_t>(colour & (kPaletteSize - 1)); }

// Edges are inclusive, hence the + 1 in the sizes: columns 0 to 9 and 5 to 14 share 5 to 9, a
// width of 5. Rectangles that do not meet, or an empty one, give an empty result.
Rect intersect(const Rect& a, const Rect& b) {
  const int left = std::max(a.left, b.left);
  const int top = std::max(a.top, b.top);
  const int right = std::min(a.right(), b.right());
  const int bottom = std::min(a.bottom(), b.bottom());
  if (right < left || bottom < top) return Rect{left, top, 0, 0};
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

bool contains(const Rect& r, int x, int y) {
  return !r.empty() && x >= r.left && x <= r.right() && y >= r.top && y <= r.bottom();
}

}  // namespace

const RGB& ega_colour(int index) { return kEgaPalette[palette_index(index)]; }

// Negative sizes become 0, which leaves no pixels and an empty view, so drawing then does nothing.
Framebuffer::Framebuffer(int width, int height, int colours)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), colours_(colours) {
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  reset_view();
}

// Clipping the view to the screen here is what lets put_pixel and bar index pixels_ with no bounds
// check but the view. A rectangle wholly off the screen gives an empty view.
void Framebuffer::set_view(const Rect& r) { view_ = intersect(r, Rect{0, 0, width_, height_}); }

void Framebuffer::reset_view() { view_ = Rect{0, 0, width_, height_}; }

void Framebuffer::put_pixel(int x, int y, int colour, DrawMode mode) {
  if (!contains(view_, x, y)) return;
  std::uint8_t& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // Invert is an exclusive or, so a second pass undoes the first: pixel 5 with colour 15 becomes
  // 10, then 5 again.
  p = mode == DrawMode::Invert ? palette_index(p ^ colour) : palette_index(colour);
}

int Framebuffer::get_pixel(int x, int y) const {
  // Tested against the screen, not the view, so pixels outside the view can be read.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Bresenham: every pixel of the line is visited exactly once, so drawing the
// same line twice in Invert mode restores the screen.
void Framebuffer::line(int x0, int y0, int x1, int y1, int colour, DrawMode mode) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // err weighs the x steps against the y steps; dy is kept negative. From (0,0) to (3,1) it starts
  // at 3 - 1 = 2, and the pixels are (0,0), (1,0), (2,1) and (3,1).
  int err = dx + dy;
  for (;;) {
    put_pixel(x0, y0, colour, mode);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before either test, so both judge the same error; when both pass, the step is
    // diagonal.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Framebuffer::bar(int x0, int y0, int x1, int y1, int colour) {
  // Both corners belong to the bar: x from 5 to 2 gives left 2 and width 4.
  const Rect wanted{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1};
  const Rect r = intersect(wanted, view_);
  if (r.empty()) return;
  const std::uint8_t c = palette_index(colour);
  for (int y = r.top; y <= r.bottom(); ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + r.left, row + r.right() + 1, c);
  }
}

void Framebuffer::clear(int colour) { std::fill(pixels_.begin(), pixels_.end(), palette_index(colour)); }

Framebuffer::Saved Framebuffer::save_area(const Rect& r) const {
  Saved s;
  // Cut to the screen, not the view. The cut rectangle is stored with the pixels, so restore_area
  // knows where they belong.
  s.area = intersect(r, Rect{0, 0, width_, height_});
  if (s.area.empty()) return s;
  s.pixels.reserve(static_cast<std::size_t>(s.area.width) * s.area.height);
  for (int y = s.area.top; y <= s.area.bottom(); ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    s.pixels.insert(s.pixels.end(), row + s.area.left, row + s.area.right() + 1);
  }
  return s;
}

// Restores what save_area took, whatever the view is now (a menu closing
// must give back its whole area). A record that does not fit this screen is
// ignored.
void Framebuffer::restore_area(const Saved& s) {
  if (s.area.empty()) return;
  const Rect screen{0, 0, width_, height_};
  // If clipping changes the area, part of it lies off this screen and the row copies would write
  // in the wrong place.
  const Rect inside = intersect(s.area, screen);
  if (inside.left != s.area.left || inside.top != s.area.top || inside.width != s.area.width ||
      inside.height != s.area.height)
    return;
  // The copy below reads width * height pixels from the record, so a record of another size would
  // be read past its end.
  if (s.pixels.size() != static_cast<std::size_t>(s.area.width) * s.area.height) return;
  auto src = s.pixels.begin();
  for (int y = s.area.top; y <= s.area.bottom(); ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::copy(src, src + s.area.width, row + s.area.left);
    src += s.area.width;
  }
}

}  // namespace tangra::ui
