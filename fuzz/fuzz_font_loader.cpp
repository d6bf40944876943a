// Feeds arbitrary bytes to the GEM font reader and, when it accepts them,
// measures and draws every glyph: nothing may read outside the data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/font.h"
#include "ui/framebuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto font = tangra::parse_gem_font(data, size);
  if (!font) return 0;
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  tangra::ui::Framebuffer fb(64, 48);
  int width = 0;
  for (int c = 0; c < 256; ++c) width += font->glyph_width(c);
  tangra::draw_text(fb, -8, 24, *font, 15, all);
  return width < 0;
}
