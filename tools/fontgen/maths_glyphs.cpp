#include "maths_glyphs.h"

#include <algorithm>

namespace fontgen {

// Top piece of a tall left bracket: a hook from the upper right down to the
// stem, then the stem to the bottom of the cell, where the bar of the
// layout continues it.
Glyph bracket_top(int width, int height, int stem_x, int stem_w) {
  Glyph g(width, height);
  const int join = height * 11 / 20;
  const int tip = std::max(stem_x + 1, width - 1 - stem_w);
  g.arc(tip, join, tip - stem_x, join, 180, 90, stem_w, 1);
  g.block(stem_x, join, stem_w, height - join);
  return g;
}

// Top piece of the integral sign: the stem rising from the bottom of the
// cell and bending right into a hook with a small drop at its end.
Glyph integral_top(int width, int height, int stem_x, int stem_w) {
  Glyph g(width, height);
  const int join = height * 2 / 5;
  const int tip = std::max(stem_x + 1, width - stem_w);
  g.arc(tip, join, tip - stem_x, join, 180, 90, stem_w, 1);
  g.block(stem_x, join, stem_w, height - join);
  g.block(tip, 0, stem_w, 2);
  return g;
}

// Bottom piece: the stem from the top of the cell bending left.
Glyph integral_bottom(int width, int height, int stem_x, int stem_w) {
  Glyph g(width, height);
  const int join = height - 1 - height * 2 / 5;
  const int tip = 0;
  g.arc(tip, join, stem_x - tip, height - 1 - join, 0, -90, stem_w, 1);
  g.block(stem_x, 0, stem_w, join + 1);
  g.block(tip, height - 2, stem_w, 2);
  return g;
}

// The radical sign: a small tick, a heavy down-stroke to the bottom of the
// cell and the long up-stroke that ends at the top in the stem columns,
// where the layout's bar carries it up to the overbar.
Glyph radical(int width, int height, int stem_x, int stem_w) {
  Glyph g(width, height);
  const int tick = height * 11 / 20;
  const double bottom_x = std::max(2.0, stem_x * 0.45);
  g.stroke(0, tick + 1, 1, tick, 1, 1);
  g.stroke(1, tick, bottom_x, height - 1, 2, 1);
  g.stroke(bottom_x, height - 1, stem_x, 0, stem_w, 1);
  return g;
}

namespace {

Glyph width_only(int width, int height) { return Glyph(width, height); }

// The small 3 written before a cube root's sign; its top is level with the
// top of the radical's cell (the layout draws it from the overbar's row).
Glyph small_three(const PieceSizes& s, const Cell& cell, Rasteriser& face) {
  Glyph three = tiny_figure('3');
  if (s.small_three_pixels > 0) {
    Ink ink;
    face.set_pixel_size(s.small_three_pixels);
    if (face.render(U'3', ink)) three = ink.bitmap;
  }
  Glyph g(three.width, cell.height);
  g.paste(three, 0, s.w15 + 2);
  return g;
}

// The gap box: an empty square of x-height on the baseline.
Glyph gap_box(int x_height, const Cell& cell) {
  const int side = std::max(5, x_height);
  Glyph g(side + 2, cell.height);
  const int top = cell.baseline - side;
  g.stroke(1, top, side, top, 1, 1);
  g.stroke(1, cell.baseline - 1, side, cell.baseline - 1, 1, 1);
  g.stroke(1, top, 1, cell.baseline - 1, 1, 1);
  g.stroke(side, top, side, cell.baseline - 1, 1, 1);
  return g;
}

}  // namespace

void add_maths_pieces(std::vector<Glyph>& glyphs, const PieceSizes& s, const Cell& cell, int x_height,
                      Rasteriser& face) {
  const int h = cell.height;
  const int integral_stem = s.w1 / 2 - s.w10 / 2 - 1;
  glyphs[1] = integral_top(s.w1, h, integral_stem, s.w10 + 1);
  glyphs[2] = integral_bottom(s.w1, h, integral_stem, s.w10 + 1);
  const Glyph left_top = bracket_top(s.w4, h, s.w12, s.w11 + 1);
  glyphs[4] = left_top;
  glyphs[5] = left_top.flipped();
  glyphs[6] = left_top.mirrored();
  glyphs[7] = left_top.mirrored().flipped();
  glyphs[10] = width_only(s.w10, h);
  glyphs[11] = width_only(s.w11, h);
  glyphs[12] = width_only(s.w12, h);
  glyphs[14] = width_only(s.w14, h);
  glyphs[15] = width_only(s.w15, h);
  glyphs[128] = radical(s.w128, h, s.w128 - s.w14 - s.w15 - 1, s.w15 + 1);
  glyphs[129] = small_three(s, cell, face);
  glyphs[130] = gap_box(x_height, cell);
}

}  // namespace fontgen
