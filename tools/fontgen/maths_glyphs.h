// The glyphs that the maths layout draws itself from pieces: tall brackets,
// the integral sign, the radical sign, the small 3 of a cube root, the gap
// box, and the width-only glyphs whose widths are drawing parameters.
#pragma once

#include "glyph.h"
#include "rasterise.h"

namespace fontgen {

// Sizes of the pieces, chosen per font. The layout reads w1, w4, w10, w11,
// w12, w14 and w15 back as the widths of glyphs 1, 4, 10, 11, 12, 14, 15.
struct PieceSizes {
  int w1;    // width of the integral sign's pieces
  int w4;    // width of a tall bracket's pieces
  int w10;   // integral stem: the layout fills w10 + 1 columns
  int w11;   // bracket stem: w11 + 1 columns; modulus bar: w11 columns
  int w12;   // column where a left bracket's stem starts
  int w14;   // blank columns right of the radical sign's stem
  int w15;   // root overbar: w15 + 1 rows, and the stem w15 + 1 columns
  int w128;  // width of the radical sign
  int small_three_pixels;  // pixel size of the cube root's 3; 0: pixel figure
};

// Puts the special glyphs of a maths font into glyphs[0..255]. Leaves the
// face at another pixel size.
void add_maths_pieces(std::vector<Glyph>& glyphs, const PieceSizes& sizes, const Cell& cell, int x_height,
                      Rasteriser& face);

// The shapes themselves, also used for the symbol font.
Glyph bracket_top(int width, int height, int stem_x, int stem_w);
Glyph integral_top(int width, int height, int stem_x, int stem_w);
Glyph integral_bottom(int width, int height, int stem_x, int stem_w);
Glyph radical(int width, int height, int stem_x, int stem_w);

}  // namespace fontgen
