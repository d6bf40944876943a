/*
 * Builds the complete font image in one zero-filled byte buffer, then writes it to disk in a
 * single call. The glyph set is checked first, so a rejected font leaves the target path
 * untouched. The buffer holds the header, a table of column offsets and one wide bitmap in which
 * the glyphs stand side by side. Header bytes that are not set explicitly stay zero.
 */
#include "gem_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace fontgen {

namespace {

constexpr int kHeaderSize = 88;  // 84 bytes read by the program + next-font link
constexpr int kFaceNameSize = 32;
constexpr int kFlagIntelOrder = 0x0004;
constexpr int kMaxFormPixels = 0xFFFF;

// Stores the low byte first and keeps only the low 16 bits of v. There is no bounds check, so the
// buffer must already reach past at + 1.
void put16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  put16(b, at, static_cast<int>(v & 0xFFFF));
  put16(b, at + 2, static_cast<int>(v >> 16));
}

}  // namespace

bool write_gem_font(const FontFile& font, const std::string& path, std::string& error) {
  if (font.glyphs.empty()) {
    error = "no glyphs";
    return false;
  }
  const int height = font.glyphs.front().height;
  int total = 0, widest = 0;
  for (const Glyph& g : font.glyphs) {
    if (g.height != height) {
      error = "glyphs of different heights";
      return false;
    }
    total += g.width;
    widest = std::max(widest, g.width);
  }
  // Column offsets are stored in 16 bits and the last one equals this total, so a larger sum would
  // wrap in the table.
  if (total > kMaxFormPixels) {
    error = "the glyphs are too wide for one bitmap form";
    return false;
  }
  const int form_width = (total + 15) / 16 * 2;  // whole 16-bit words per row
  // One more offset than glyphs: a glyph's width is the difference between its offset and the
  // next, so the last glyph needs a closing entry.
  const int entries = static_cast<int>(font.glyphs.size()) + 1;
  const std::uint32_t offsets_at = kHeaderSize;
  const std::uint32_t bitmap_at = offsets_at + 2u * entries;
  std::vector<std::uint8_t> b(bitmap_at + static_cast<std::size_t>(form_width) * height, 0);

  put16(b, 0, font.id);
  put16(b, 2, font.point_size);
  // Stops after 31 characters so that byte 35 stays zero and ends the name; a longer name is cut.
  for (int i = 0; i < kFaceNameSize - 1 && i < static_cast<int>(font.face_name.size()); ++i)
    b[4 + i] = static_cast<std::uint8_t>(font.face_name[i]);
  put16(b, 36, font.lowest);
  put16(b, 38, font.lowest + static_cast<int>(font.glyphs.size()) - 1);
  put16(b, 40, font.baseline);                // top line
  put16(b, 42, font.cap_height);              // ascent line
  put16(b, 44, font.x_height);                // half line
  put16(b, 46, font.descent);                 // descent line
  put16(b, 48, height - font.baseline);       // bottom line
  put16(b, 50, widest);                       // widest character
  put16(b, 52, widest);                       // widest cell
  put16(b, 58, 1);                            // thickening
  put16(b, 60, 1);                            // underline size
  put16(b, 62, 0x5555);                       // lightening mask
  put16(b, 64, 0x5555);                       // skewing mask
  put16(b, 66, kFlagIntelOrder);
  put32(b, 72, offsets_at);
  put32(b, 76, bitmap_at);
  put16(b, 80, form_width);
  put16(b, 82, height);

  int column = 0;
  for (int i = 0; i < entries; ++i) {
    put16(b, offsets_at + 2 * i, column);
    if (i + 1 == entries) break;
    const Glyph& g = font.glyphs[i];
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.at(x, y)) {
          const int px = column + x;
          // The leftmost pixel is the highest bit: px 10 sets 0x80 >> 2 = 0x20 in the row's byte
          // 1. The OR keeps pixels of a neighbouring glyph that shares the byte.
          b[bitmap_at + static_cast<std::size_t>(y) * form_width + px / 8] |= static_cast<std::uint8_t>(0x80 >> (px % 8));
        }
    column += g.width;
  }

  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace fontgen
