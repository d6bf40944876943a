// What drawing maths and descriptions needs, owned by the program for the
// whole run: the fonts (changed by the Fonts choosers) and the display
// settings (changed by the Options menu).
#pragma once

#include "core/context.h"
#include "input/display_settings.h"
#include "typeset/word_layout.h"
#include "ui/font.h"

namespace tangra {

struct ViewerFonts {
  FontTable* table = nullptr;
  int main = 0;         // main font of the maths layout
  int power = 0;        // power font
  int description = 0;  // the words of descriptions and explanation files
};

// A word layout over the fonts, converting maths words with the display
// settings. It keeps references: fonts and settings must outlive it.
WordLayout make_word_layout(Context& cx, const DisplaySettings& display, const ViewerFonts& fonts);

}  // namespace tangra
