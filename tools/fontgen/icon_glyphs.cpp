/*
 * Draws the icons of the symbol font and stores each at its code in the caller's glyph list. The
 * integral sign and pi are rendered from the typeface; the others are composed from tiny figures,
 * blocks, strokes and the radical shared with the maths fonts. Positions are worked out from the
 * cell height, and ink that falls outside a low cell is clipped.
 */
#include "icon_glyphs.h"

#include <algorithm>

#include "maths_glyphs.h"
#include "ui/icon_codes.h"

namespace fontgen {

namespace {

constexpr int kFigureHeight = 5;

// The face's integral sign at the largest size that fits the cell, centred.
Glyph integral_sign(Rasteriser& face, int height, int text_pixels) {
  Ink best;
  // Tries growing sizes and keeps the last one that fitted, stopping at the first that is too high
  // or cannot be rendered. If the very first size fails, best stays empty and the result is a
  // blank cell 2 pixels wide.
  for (int px = text_pixels; px < 4 * text_pixels; ++px) {
    Ink ink;
    face.set_pixel_size(px);
    if (!face.render(U'\u222B', ink) || ink.bitmap.height > height) break;
    best = ink;
  }
  // The face is shared with the caller, which renders pi after this and needs the text size back.
  face.set_pixel_size(text_pixels);
  Glyph g(best.bitmap.width + 2, height);
  g.paste(best.bitmap, 1, (height - best.bitmap.height) / 2);
  return g;
}

Glyph definite_integral(const Glyph& sign, int height) {
  Glyph g(sign.width + 4, height);
  g.paste(sign, 0, 0);
  g.paste(tiny_figure('1'), sign.width, 1);
  // Starts one column further left than the upper limit, in the blank margin that integral_sign
  // leaves at the sign's right. It ends one row above the cell's bottom.
  g.paste(tiny_figure('0'), sign.width - 1, height - 1 - kFigureHeight);
  return g;
}

// Numerator over a bar over a denominator, centred on the cell's middle.
Glyph stacked(const std::vector<Glyph>& top, const std::vector<Glyph>& bottom, int height) {
  auto row_width = [](const std::vector<Glyph>& row) {
    // Starts at -1 because n figures have only n - 1 gaps: two figures 3 wide give -1 + 4 + 4 = 7.
    int w = -1;
    for (const Glyph& f : row) w += f.width + 1;
    return w;
  };
  const int bar = std::max(row_width(top), row_width(bottom)) + 2;
  Glyph g(bar + 2, height);
  const int bar_y = height / 2;
  auto put_row = [&](const std::vector<Glyph>& row, int y) {
    int x = 1 + (bar - row_width(row)) / 2;
    for (const Glyph& f : row) {
      g.paste(f, x, y);
      x += f.width + 1;
    }
  };
  // One blank row separates each row of figures from the bar. The whole stack covers bar_y - 6 to
  // bar_y + 6, so a cell below 13 rows clips it.
  put_row(top, bar_y - 1 - kFigureHeight);
  g.block(1, bar_y, bar, 1);
  put_row(bottom, bar_y + 2);
  return g;
}

Glyph fraction(char denominator, int height) {
  return stacked({tiny_figure('1')}, {tiny_figure(denominator)}, height);
}

Glyph derivative(int height) { return stacked({tiny_figure('d')}, {tiny_figure('d'), tiny_figure('x')}, height); }

// A radical sign with its overbar; with_three adds the small 3 of a cube root.
Glyph root_sign(int height, bool with_three) {
  const int sign_w = 9, stem_x = 6, bar_y = 1, sign_top = 3;
  Glyph g(sign_w + 6, height);
  // The radical starts at row 3 and stops one row above the cell's bottom. Its upper end is in the
  // stem columns, so the 2-pixel block below joins it to the overbar at row 1.
  g.paste(radical(sign_w, height - 1 - sign_top, stem_x, 2), 0, sign_top);
  g.block(stem_x, bar_y, 2, sign_top - bar_y);
  g.block(stem_x, bar_y, g.width - stem_x - 1, 1);
  if (with_three) g.paste(tiny_figure('3'), 0, sign_top);
  return g;
}

// A filled triangle pointing up, 9 pixels wide and 5 high, centred.
Glyph arrow_up(int height) {
  Glyph g(11, height);
  const int apex = height / 2 - 2;
  // Row r is 2r + 1 pixels wide around column 5, so the widths run 1, 3, 5, 7, 9 and a blank
  // column remains on both sides.
  for (int r = 0; r < 5; ++r) g.block(5 - r, apex + r, 2 * r + 1, 1);
  return g;
}

Glyph arrow_right(int height) {
  Glyph g(8, height);
  const int mid = height / 2;
  // Columns shrink from 9 pixels to 1, each losing a pixel at the top and bottom, so the point
  // lies on row mid.
  for (int c = 0; c < 5; ++c) g.block(1 + c, mid - 4 + c, 1, 9 - 2 * c);
  return g;
}

Glyph check_mark(int height) {
  Glyph g(11, height);
  const int mid = height / 2;
  g.stroke(1, mid, 4, mid + 3, 1, 2);
  g.stroke(4, mid + 3, 9, mid - 4, 1, 2);
  return g;
}

Glyph close_box(int height) {
  Glyph g(11, height);
  const int top = height / 2 - 4;
  g.stroke(1, top, 9, top, 1, 1);
  g.stroke(1, top + 8, 9, top + 8, 1, 1);
  g.stroke(1, top, 1, top + 8, 1, 1);
  g.stroke(9, top, 9, top + 8, 1, 1);
  // The cross spans columns 3 to 7, leaving one blank pixel between it and the frame on columns 1
  // and 9.
  g.stroke(3, top + 2, 7, top + 6, 1, 1);
  g.stroke(7, top + 2, 3, top + 6, 1, 1);
  return g;
}

}  // namespace

// Entries are assigned by index without resizing, so glyphs must already reach the highest icon
// code.
void add_icons(std::vector<Glyph>& glyphs, const Cell& cell, Rasteriser& face, int text_pixels) {
  namespace ic = tangra::icon;
  const int h = cell.height;
  const Glyph integral = integral_sign(face, h, text_pixels);
  glyphs[ic::kIntegral] = integral;
  glyphs[ic::kDefiniteIntegral] = definite_integral(integral, h);
  glyphs[ic::kDerivative] = derivative(h);
  glyphs[ic::kSquareRoot] = root_sign(h, false);
  glyphs[ic::kCubeRoot] = root_sign(h, true);
  glyphs[ic::kOneHalf] = fraction('2', h);
  glyphs[ic::kOneThird] = fraction('3', h);
  glyphs[ic::kOneQuarter] = fraction('4', h);
  glyphs[ic::kOneFifth] = fraction('5', h);
  glyphs[ic::kOneSixth] = fraction('6', h);
  const Glyph up = arrow_up(h);
  glyphs[ic::kArrowUp] = up;
  // In a cell of even height the flip moves the arrow up one row: with 16 rows, rows 6 to 10
  // become 5 to 9.
  glyphs[ic::kArrowDown] = up.flipped();
  const Glyph right = arrow_right(h);
  glyphs[ic::kArrowRight] = right;
  glyphs[ic::kArrowLeft] = right.mirrored();
  glyphs[ic::kCheckMark] = check_mark(h);
  glyphs[ic::kCloseBox] = close_box(h);
  Ink pi;
  // If the face cannot render pi, the entry keeps the glyph it already had.
  if (face.render(U'\u03C0', pi)) glyphs[ic::kPi] = place_in_cell(pi, cell);
}

}  // namespace fontgen
