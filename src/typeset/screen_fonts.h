// One font size rule per screen. The expressions of a screen (the upper and
// the lower one, or the single one) and the words of its description are
// drawn in one pair of fonts: the usual main and power fonts, unless some
// expression, or some maths word of the description, cannot fit its area;
// then all of them together in the next smaller pair, never a mixture
// within one screen. The plain words of the description go in the chosen
// pair's description font, so that a maths word is never smaller than the
// words around it. When even the smallest pair does not fit, the area clips
// what stands outside it.
#pragma once

#include <string_view>
#include <vector>

#include "core/context.h"
#include "typeset/word_layout.h"
#include "ui/font.h"

namespace tangra {

// A main font, its power font and the font of the plain words beside them.
struct FontPair {
  int main = 0;
  int power = 0;
  int description = 0;
};

// One text of a screen and the area it is drawn in.
struct ScreenText {
  std::string_view text;  // expression notation, or a description
  ui::Rect area;
  bool expression = true;  // an expression (drawn from the indent) or a description
  bool root_display = true;
  int indent = 0;          // where an expression starts in its area
};

// Whether every text of the screen fits its area in the pair.
bool screen_fits(Context& cx, const FontTable& fonts, const FontPair& pair,
                 const std::vector<ScreenText>& texts, const WordConverter& converter);

// The index of the first pair (largest first) in which the whole screen
// fits; the last pair when none does. pairs must not be empty.
std::size_t choose_font_pair(Context& cx, const FontTable& fonts,
                             const std::vector<FontPair>& pairs,
                             const std::vector<ScreenText>& texts, const WordConverter& converter);

}  // namespace tangra
