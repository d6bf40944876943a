// A glyph being built: a cell of the font's height and its own width, one
// byte per pixel, with the small drawing operations the tool's own glyphs
// are made of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

struct Glyph {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // height rows of width pixels, 1 = set

  Glyph() = default;
  Glyph(int w, int h) : width(w), height(h), ink(static_cast<std::size_t>(w) * h, 0) {}

  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y) * width + x];
  }
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) ink[static_cast<std::size_t>(y) * width + x] = 1;
  }
  // A filled rectangle of w x h pixels with its top left at (x, y).
  void block(int x, int y, int w, int h);
  // A straight stroke drawn with a brush of bw x bh pixels whose top left
  // corner follows the line from (x0, y0) to (x1, y1).
  void stroke(double x0, double y0, double x1, double y1, int bw, int bh);
  // A quarter of an ellipse with centre (cx, cy) and radii rx, ry, from angle
  // a0 to a1 in degrees (0 = right, 90 = up), drawn with a bw x bh brush.
  void arc(double cx, double cy, double rx, double ry, double a0, double a1, int bw, int bh);
  // Copies another glyph's set pixels with its top left at (x, y).
  void paste(const Glyph& g, int x, int y);

  Glyph mirrored() const;  // left to right
  Glyph flipped() const;   // top to bottom
  // The columns and rows that hold ink: false when there are none.
  bool ink_box(int& left, int& top, int& right, int& bottom) const;
};

// Pixel digits and letters 3 pixels wide and 5 high, for the tiny figures of
// the symbol font (fraction parts, integral limits, the 3 of a cube root).
Glyph tiny_figure(char c);

}  // namespace fontgen
