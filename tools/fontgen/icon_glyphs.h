// The glyphs of the symbol font ICON2 (codes in src/typeset/icon_codes.h).
#pragma once

#include <vector>

#include "glyph.h"
#include "rasterise.h"

namespace fontgen {

// Puts the symbols into glyphs[0..255]; `cell` is the font's cell and
// text_pixels the face's pixel size for it.
void add_icons(std::vector<Glyph>& glyphs, const Cell& cell, Rasteriser& face, int text_pixels);

}  // namespace fontgen
