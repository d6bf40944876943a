// Drawing text in a bitmap font: glyph cells centred vertically on y.
#include "ui/font.h"

namespace tangra {

// Paints text one cell at a time: draw_text hands each byte to draw_glyph, whose return value is
// the x where the next cell starts.
int draw_glyph(ui::Framebuffer& fb, int x, int y, const Font& font, int colour, int code) {
  const int width = font.glyph_width(code);
  if (code != ' ') {
    // Height 8 at y = 100 gives rows 96 to 103.
    const int top = y - font.height / 2;
    for (int row = 0; row < font.height; ++row)
      for (int column = 0; column < width; ++column)
        if (font.glyph_pixel(code, column, row)) fb.put_pixel(x + column, top + row, colour);
  }
  return x + width;
}

int draw_text(ui::Framebuffer& fb, int x, int y, const Font& font, int colour, std::string_view text,
              int max_chars) {
  // A negative max_chars means no limit.
  if (max_chars >= 0 && static_cast<std::size_t>(max_chars) < text.size()) text = text.substr(0, max_chars);
  for (unsigned char c : text) x = draw_glyph(fb, x, y, font, colour, c);
  return x;
}

}  // namespace tangra
