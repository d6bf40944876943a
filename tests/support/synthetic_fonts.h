// Small fonts with known glyph widths for exact layout tests: every glyph is
// a solid block, so drawn pixels are easy to predict. The fonts are written
// as GEM files into the temporary directory and loaded into a FontTable.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ui/font.h"

namespace tangra::test {

// Glyph widths: every code `plain` wide, with the exceptions the maths
// layout reads as parameters.
struct SyntheticWidths {
  int plain = 8;
  int space = 4;
  int w1 = 7, w4 = 6, w10 = 2, w11 = 2, w12 = 1, w14 = 1, w15 = 1, w128 = 10;
  int of(int code) const {
    switch (code) {
      case ' ': return space;
      case 1: case 2: return w1;
      case 4: case 5: case 6: case 7: return w4;
      case 10: return w10;
      case 11: return w11;
      case 12: return w12;
      case 14: return w14;
      case 15: return w15;
      case 128: return w128;
      default: return plain;
    }
  }
};

inline void put16(std::vector<std::uint8_t>& d, std::size_t at, unsigned v) {
  d[at] = static_cast<std::uint8_t>(v & 0xff);
  d[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xff);
}

// A GEM font file for codes 0-255 of the given height.
inline std::vector<std::uint8_t> synthetic_gem(int height, const SyntheticWidths& w) {
  constexpr int kCodes = 256;
  std::vector<unsigned> offsets(kCodes + 1, 0);
  for (int c = 0; c < kCodes; ++c) offsets[c + 1] = offsets[c] + static_cast<unsigned>(w.of(c));
  const unsigned form_width = (offsets[kCodes] + 7) / 8;
  const std::size_t table_at = kGemHeaderSize;
  const std::size_t bitmap_at = table_at + 2 * (kCodes + 1);
  std::vector<std::uint8_t> d(bitmap_at + form_width * static_cast<unsigned>(height), 0);
  put16(d, 36, 0);
  put16(d, 38, kCodes - 1);
  put16(d, 42, static_cast<unsigned>(height / 2));
  put16(d, 46, static_cast<unsigned>(height / 2));
  put16(d, 52, static_cast<unsigned>(w.plain));
  put16(d, 72, static_cast<unsigned>(table_at));
  put16(d, 76, static_cast<unsigned>(bitmap_at));
  put16(d, 80, form_width);
  put16(d, 82, static_cast<unsigned>(height));
  for (int c = 0; c <= kCodes; ++c) put16(d, table_at + 2 * c, offsets[c]);
  for (int c = 0; c < kCodes; ++c) {
    if (c == ' ') continue;
    for (unsigned x = offsets[c]; x < offsets[c + 1]; ++x)
      for (int row = 0; row < height; ++row)
        d[bitmap_at + row * form_width + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return d;
}

// Loads a synthetic font into the table; returns its handle.
inline int load_synthetic(FontTable& table, const std::string& name, int height,
                          const SyntheticWidths& w) {
  // One file per process: the tests run in parallel, and two processes
  // writing the same file would hand each other half-written fonts.
  const auto path = std::filesystem::temp_directory_path() /
                    ("tangra_" + name + "_" + std::to_string(height) + "_" +
                     std::to_string(::getpid()) + ".FNT");
  const auto data = synthetic_gem(height, w);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return table.load(path.string());
}

// Main font 16 high (glyphs 8 wide, space 4), power font 10 high (glyphs 6
// wide, space 3).
struct SyntheticFonts {
  static constexpr int kMainHeight = 16;
  static constexpr int kPowerHeight = 10;
  SyntheticFonts() {
    main = load_synthetic(table, "main", kMainHeight, SyntheticWidths{});
    SyntheticWidths small;
    small.plain = 6;
    small.space = 3;
    small.w1 = 5;
    small.w4 = 4;
    small.w128 = 8;
    power = load_synthetic(table, "power", kPowerHeight, small);
  }
  FontTable table;
  int main = 0;
  int power = 0;
};

}  // namespace tangra::test
