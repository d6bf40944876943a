// Reading GEM bitmap fonts. A font file comes from outside the program, so
// every size and offset is checked against the data before it is used: a
// truncated or corrupt file gives nullptr, never a read outside the data.
#include "ui/font.h"

namespace tangra {

namespace {

// Header fields the program reads (little-endian).
constexpr std::size_t kLowestField = 36;
constexpr std::size_t kHighestField = 38;
constexpr std::size_t kAscentField = 42;
constexpr std::size_t kDescentField = 46;
constexpr std::size_t kMaxCellWidthField = 52;
constexpr std::size_t kUnderlineField = 60;
constexpr std::size_t kOffsetTableField = 72;
constexpr std::size_t kBitmapField = 76;
constexpr std::size_t kFormWidthField = 80;
constexpr std::size_t kFormHeightField = 82;

unsigned read_u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

int read_s16(const std::uint8_t* p) { return static_cast<std::int16_t>(read_u16(p)); }

std::uint32_t read_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(read_u16(p)) | (static_cast<std::uint32_t>(read_u16(p + 2)) << 16);
}

// Whether [offset, offset + length) lies inside a block of `size` bytes.
bool inside(std::uint64_t offset, std::uint64_t length, std::size_t size) {
  return offset <= size && length <= size - offset;
}

bool read_offsets(const std::uint8_t* data, std::size_t size, std::uint32_t at, Font& f) {
  const std::size_t entries = static_cast<std::size_t>(f.highest - f.lowest) + 2;
  if (!inside(at, std::uint64_t{entries} * 2, size)) return false;
  const unsigned form_pixels = static_cast<unsigned>(f.form_width) * 8;
  f.offsets.resize(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    f.offsets[i] = static_cast<std::uint16_t>(read_u16(data + at + 2 * i));
    if (f.offsets[i] > form_pixels) return false;
    if (i > 0 && f.offsets[i] < f.offsets[i - 1]) return false;
  }
  return true;
}

bool read_bitmap(const std::uint8_t* data, std::size_t size, std::uint32_t at, Font& f) {
  const std::uint64_t bytes = std::uint64_t{static_cast<unsigned>(f.form_width)} * f.height;
  if (!inside(at, bytes, size)) return false;
  f.bitmap.assign(data + at, data + at + bytes);
  return true;
}

}  // namespace

// Both accessors also hold for a Font that was filled by hand rather than
// parsed: a glyph whose offsets or bitmap are missing is empty.
int Font::glyph_width(int code) const {
  if (code < lowest || code > highest) return 0;
  const std::size_t i = static_cast<std::size_t>(code - lowest);
  if (i + 1 >= offsets.size() || offsets[i + 1] < offsets[i]) return 0;
  return offsets[i + 1] - offsets[i];
}

bool Font::glyph_pixel(int code, int column, int row) const {
  if (column < 0 || row < 0 || row >= height || column >= glyph_width(code)) return false;
  const int x = offsets[static_cast<std::size_t>(code - lowest)] + column;
  if (x >= form_width * 8) return false;
  const std::size_t at = static_cast<std::size_t>(row) * form_width + x / 8;
  if (at >= bitmap.size()) return false;
  const std::uint8_t byte = bitmap[at];
  return (byte & (0x80 >> (x % 8))) != 0;
}

std::unique_ptr<Font> parse_gem_font(const std::uint8_t* data, std::size_t size) {
  if (!data || size < kGemHeaderSize) return nullptr;
  auto f = std::make_unique<Font>();
  f->lowest = static_cast<int>(read_u16(data + kLowestField));
  f->highest = static_cast<int>(read_u16(data + kHighestField));
  f->ascent = read_s16(data + kAscentField);
  f->descent = read_s16(data + kDescentField);
  f->max_cell_width = read_s16(data + kMaxCellWidthField);
  f->underline = read_s16(data + kUnderlineField);
  f->form_width = static_cast<int>(read_u16(data + kFormWidthField));
  f->height = static_cast<int>(read_u16(data + kFormHeightField));
  if (f->highest < f->lowest) return nullptr;
  if (f->form_width < 1 || f->height < 1 || f->height > kMaxFontHeight) return nullptr;
  if (!read_offsets(data, size, read_u32(data + kOffsetTableField), *f)) return nullptr;
  if (!read_bitmap(data, size, read_u32(data + kBitmapField), *f)) return nullptr;
  return f;
}

}  // namespace tangra
