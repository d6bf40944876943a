// Bitmap fonts in the GEM font format, referred to by small integer handles
// (3 to 31), with the glyph metrics the maths layout uses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/data_files.h"
#include "ui/framebuffer.h"

namespace tangra {

struct Font {
  int lowest = 0;          // first character code
  int highest = 0;         // last character code
  int ascent = 0;
  int descent = 0;
  int max_cell_width = 0;
  int underline = 0;
  int form_width = 0;      // bytes per bitmap row
  int height = 0;          // form height in rows: the font height h
  std::vector<std::uint16_t> offsets;  // highest - lowest + 2 entries
  std::vector<std::uint8_t> bitmap;    // height * form_width bytes

  // Width of a glyph; 0 for codes outside the font.
  int glyph_width(int code) const;
  // Whether the pixel (column, row) of the glyph is set.
  bool glyph_pixel(int code, int column, int row) const;
};

// Sizes the reader accepts: the fixed header, the tallest font (the metrics
// record keeps the height in one byte) and the largest file read.
inline constexpr std::size_t kGemHeaderSize = 84;
inline constexpr int kMaxFontHeight = 255;
inline constexpr std::size_t kMaxFontFileSize = 4 * 1024 * 1024;

// Parses a font file held in memory; nullptr when any size or offset does
// not fit the data (a truncated or corrupt file).
std::unique_ptr<Font> parse_gem_font(const std::uint8_t* data, std::size_t size);

// The metrics record of a maths font: widths of the special glyphs used as
// drawing parameters.
struct FontMetrics {
  int h = 0;    // height
  int w4 = 0;   // top of a tall left bracket
  int w11 = 0;  // stem of a tall bracket, modulus bar thickness
  int w12 = 0;  // x offset of a tall bracket's stem
  int w1 = 0;   // top of an integral sign
  int w10 = 0;  // stem of an integral sign
  int w14 = 0;  // root sign correction
  int w15 = 0;  // root overbar thickness and gap
};

inline constexpr int kFirstFontHandle = 3;
inline constexpr int kLastFontHandle = 31;
inline constexpr int kMaxMetricsHandle = 29;

// Why a font could not be loaded.
enum class FontFault {
  None,
  CannotOpen,  // missing, unreadable, or not a regular file (a FIFO, a directory)
  Corrupt,     // larger than kMaxFontFileSize, truncated, or not a font
  NoHandle,    // every handle is in use
};

class FontTable {
 public:
  // Loads a font file; returns its handle, or 0 when the file cannot be
  // read, is corrupt, or no handle is free (fault says which).
  int load(const std::string& path);
  int load(const std::string& path, FontFault& fault);
  // Releases one font; handle 0 releases every font.
  void release(int handle);
  const Font* get(int handle) const;
  int height(int handle) const;
  int text_width(int handle, std::string_view text) const;
  FontMetrics metrics(int handle) const;
  // Fills the metrics record of a loaded font; false (record untouched) when
  // the handle is above kMaxMetricsHandle ("font handle too big" is the
  // caller's to show) or holds no font.
  bool record_metrics(int handle, FontMetrics& out) const;

 private:
  std::array<std::unique_ptr<Font>, kLastFontHandle + 1> fonts_{};
};

// Draws text left to right from x with the glyph cells centred vertically
// on y (top row at y - height/2); characters outside the font are skipped;
// the space is not drawn but advances. Draws at most max_chars characters
// (-1: all). Returns the x after the text.
int draw_text(ui::Framebuffer& fb, int x, int y, const Font& font, int colour,
              std::string_view text, int max_chars = -1);

// Draws one glyph as draw_text does; returns the x after it.
int draw_glyph(ui::Framebuffer& fb, int x, int y, const Font& font, int colour, int code);

}  // namespace tangra
