/*
 * Turns characters of a font into one-bit glyphs through FreeType and fits them into cells of one
 * height. A face must be opened and given a pixel size first, and each later render uses the last
 * size set. render thresholds the bitmap and trims it to its ink. ascii_cell renders printable
 * ASCII to find the rows a cell needs, and place_in_cell lines the ink up on that cell's baseline.
 */
#include "rasterise.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace fontgen {

namespace {

// Cuts the bitmap down to the pixels that are set (grey rendering leaves
// faint rows and columns that the threshold drops).
void trim(Ink& ink) {
  int left, top, right, bottom;
  if (!ink.bitmap.ink_box(left, top, right, bottom)) {
    // A space has no ink but keeps its advance, so place_in_cell still makes a blank glyph of that
    // width.
    ink.bitmap = Glyph(0, 0);
    return;
  }
  Glyph tight(right - left + 1, bottom - top + 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (ink.bitmap.at(x, y)) tight.set(x - left, y - top);
  ink.bitmap = tight;
  ink.top -= top;
  ink.left += left;
}

}  // namespace

struct Rasteriser::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

Rasteriser::Rasteriser() : impl_(new Impl) {}

Rasteriser::~Rasteriser() {
  // The face belongs to the library, so it goes first.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
  delete impl_;
}

bool Rasteriser::open(const std::string& path, std::string& error) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
    error = "cannot open the font " + path;
    return false;
  }
  return true;
}

void Rasteriser::set_pixel_size(int pixels) { FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixels)); }

bool Rasteriser::render(char32_t code_point, Ink& out) const {
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, code_point);
  // Index 0 is the font's missing-character glyph.
  if (index == 0) return false;
  const bool grey = grey_threshold_ > 0;
  const FT_Int32 flags = FT_LOAD_RENDER | (grey ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
  if (FT_Load_Glyph(face, index, flags) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  out.bitmap = Glyph(static_cast<int>(bm.width), static_cast<int>(bm.rows));
  for (unsigned y = 0; y < bm.rows; ++y) {
    // pitch can include padding and can be negative, hence the signed product.
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    for (unsigned x = 0; x < bm.width; ++x) {
      // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is 0x20 of byte 1.
      const bool set = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                                           : row[x] >= grey_threshold_;
      if (set) out.bitmap.set(static_cast<int>(x), static_cast<int>(y));
    }
  }
  out.top = slot->bitmap_top;
  out.left = slot->bitmap_left;
  // The advance is in 64ths of a pixel; adding 32 rounds it, so 608 (9.5) gives 10.
  out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  trim(out);
  return true;
}

Cell Rasteriser::ascii_cell() const {
  int above = 0, below = 0;
  for (char32_t c = 33; c < 127; ++c) {
    Ink ink;
    if (!render(c, ink)) continue;
    above = std::max(above, ink.top);
    below = std::max(below, ink.bitmap.height - ink.top);
  }
  return Cell{above + below, above};
}

Glyph place_in_cell(const Ink& ink, const Cell& cell) {
  // Ink starting left of the pen moves right: left -2 gives shift 2 and column 0.
  const int shift = std::max(0, -ink.left);
  const int width = std::max(ink.advance, shift + ink.left + ink.bitmap.width);
  Glyph g(width, cell.height);
  g.paste(ink.bitmap, shift + ink.left, cell.baseline - ink.top);
  return g;
}

}  // namespace fontgen
