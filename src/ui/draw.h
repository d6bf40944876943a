// Drawing helpers of the toolkit over the framebuffer and a bitmap font:
// labels placed by the top of their cell, hotkey letters underlined, boxes,
// frames and shadows. Everything is clipped to the framebuffer's view.
#pragma once

#include <string_view>

#include "ui/font.h"
#include "ui/framebuffer.h"

namespace tangra::ui {

// The width of a text in the font (glyphs outside the font add nothing).
int text_width(const Font& font, std::string_view text);

// Draws text with its cell's top row at top; returns the x after it.
int draw_label(Framebuffer& fb, const Font& font, int x, int top, int colour, std::string_view text);

// The index in label of its hotkey letter: the first capital that is the
// hotkey, else the first letter that matches it without case; npos when
// the label does not hold it.
std::size_t hotkey_index(std::string_view label, char hotkey);

// Draws a label with its hotkey letter underlined.
void draw_hotkey_label(Framebuffer& fb, const Font& font, int x, int top, int colour,
                       std::string_view label, char hotkey);

// Whether two letters are the same without regard to case.
bool same_letter(int a, int b);

void fill_rect(Framebuffer& fb, const Rect& r, int colour);
// A frame of the given thickness just inside r.
void frame_rect(Framebuffer& fb, const Rect& r, int colour, int thickness = 1);
// A shadow of kShadowSize pixels right of and below r.
void draw_shadow(Framebuffer& fb, const Rect& r, int colour);
// r grown by its shadow: the area a window covers.
Rect with_shadow(const Rect& r);

bool contains(const Rect& r, int x, int y);

// Opens the framebuffer's view to the whole screen for the toolkit's
// drawing and gives the caller's view back afterwards.
class FullView {
 public:
  explicit FullView(Framebuffer& fb) : fb_(fb), kept_(fb.view()) { fb.reset_view(); }
  ~FullView() { fb_.set_view(kept_); }
  FullView(const FullView&) = delete;
  FullView& operator=(const FullView&) = delete;

 private:
  Framebuffer& fb_;
  Rect kept_;
};

}  // namespace tangra::ui
