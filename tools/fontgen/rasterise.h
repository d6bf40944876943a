// Rendering the glyphs of a TrueType font into bitmap glyph cells with
// FreeType (hinted, one bit per pixel).
#pragma once

#include <string>

#include "glyph.h"

namespace fontgen {

// The rows of a cell: `height` rows, of which the first `baseline` lie
// above the baseline.
struct Cell {
  int height = 0;
  int baseline = 0;
};

// A glyph's ink in a tight bitmap: `top` rows above the baseline, starting
// `left` pixels right of the pen, and the pen advance.
struct Ink {
  Glyph bitmap;
  int top = 0;
  int left = 0;
  int advance = 0;
};

class Rasteriser {
 public:
  Rasteriser();
  ~Rasteriser();
  Rasteriser(const Rasteriser&) = delete;
  Rasteriser& operator=(const Rasteriser&) = delete;

  bool open(const std::string& path, std::string& error);
  void set_pixel_size(int pixels);
  // 0: hinted one-bit rendering; 1-255: grey rendering, a pixel set where
  // its coverage reaches the threshold (better for the smallest sizes).
  void set_grey_threshold(int threshold) { grey_threshold_ = threshold; }
  // False when the face has no glyph for the code point.
  bool render(char32_t code_point, Ink& out) const;
  // The rows above and below the baseline that printable ASCII reaches.
  Cell ascii_cell() const;

 private:
  struct Impl;
  Impl* impl_;
  int grey_threshold_ = 0;
};

// Puts a glyph's ink into a cell at the pen position 0: the glyph is as wide
// as its advance, widened where the ink would stick out.
Glyph place_in_cell(const Ink& ink, const Cell& cell);

}  // namespace fontgen
