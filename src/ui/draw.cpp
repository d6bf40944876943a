// Drawing helpers of the toolkit.
#include "ui/draw.h"

#include <cctype>

#include "ui/constants.h"

namespace tangra::ui {

int text_width(const Font& font, std::string_view text) {
  int width = 0;
  // Read as unsigned char, since a plain char may be negative above 127 and would miss its glyph.
  for (unsigned char c : text) width += font.glyph_width(c);
  return width;
}

int draw_label(Framebuffer& fb, const Font& font, int x, int top, int colour, std::string_view text) {
  // draw_text() is given the middle of the cell: top 100 in a 16-pixel font becomes 108.
  return draw_text(fb, x, top + font.height / 2, font, colour, text);
}

// The range check comes first because tolower() is defined only for unsigned char values and EOF;
// it also makes 0 match nothing, not even another 0.
bool same_letter(int a, int b) {
  return a > 0 && b > 0 && a < 256 && b < 256 && std::tolower(a) == std::tolower(b);
}

// In "Save As" the hotkey 'a' finds the capital at 5, not the small letter at 1; in "Next" the
// hotkey 'x' has no capital and falls back to 2.
std::size_t hotkey_index(std::string_view label, char hotkey) {
  if (!hotkey) return std::string_view::npos;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(hotkey)));
  if (const std::size_t at = label.find(upper); at != std::string_view::npos) return at;
  for (std::size_t i = 0; i < label.size(); ++i)
    if (same_letter(static_cast<unsigned char>(label[i]), static_cast<unsigned char>(hotkey))) return i;
  return std::string_view::npos;
}

void draw_hotkey_label(Framebuffer& fb, const Font& font, int x, int top, int colour,
                       std::string_view label, char hotkey) {
  draw_label(fb, font, x, top, colour, label);
  const std::size_t at = hotkey_index(label, hotkey);
  if (at == std::string_view::npos) return;
  const int left = x + text_width(font, label.substr(0, at));
  const int width = font.glyph_width(static_cast<unsigned char>(label[at]));
  const int y = top + font.height - 1 + kHotkeyUnderline - 1;
  // The line stops one column short of the glyph's width, so an 8-pixel glyph gets 7 pixels, and a
  // glyph of one column gets none.
  if (width > 1) fb.line(left, y, left + width - 2, y, colour);
}

void fill_rect(Framebuffer& fb, const Rect& r, int colour) {
  if (!r.empty()) fb.bar(r.left, r.top, r.right(), r.bottom(), colour);
}

void frame_rect(Framebuffer& fb, const Rect& r, int colour, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    // Each pass moves in by one pixel on all four sides; a thickness too great for r ends once
    // nothing is left inside.
    const Rect f{r.left + i, r.top + i, r.width - 2 * i, r.height - 2 * i};
    if (f.empty()) return;
    fb.bar(f.left, f.top, f.right(), f.top, colour);
    fb.bar(f.left, f.bottom(), f.right(), f.bottom(), colour);
    fb.bar(f.left, f.top, f.left, f.bottom(), colour);
    fb.bar(f.right(), f.top, f.right(), f.bottom(), colour);
  }
}

void draw_shadow(Framebuffer& fb, const Rect& r, int colour) {
  // The lower strip takes in the corner and the right one ends at r.bottom(), so they do not
  // overlap. Both start kShadowSize in, which sets the shadow off from the box.
  fb.bar(r.left + kShadowSize, r.bottom() + 1, r.right() + kShadowSize, r.bottom() + kShadowSize, colour);
  fb.bar(r.right() + 1, r.top + kShadowSize, r.right() + kShadowSize, r.bottom(), colour);
}

Rect with_shadow(const Rect& r) { return Rect{r.left, r.top, r.width + kShadowSize, r.height + kShadowSize}; }

bool contains(const Rect& r, int x, int y) {
  return !r.empty() && x >= r.left && x <= r.right() && y >= r.top && y <= r.bottom();
}

}  // namespace tangra::ui
