/*
 * Builds a word layout whose converter keeps the display settings by reference, so words converted
 * later follow later changes. The font table must be set.
 */
#include "viewer/viewer_look.h"

#include "input/translate.h"

namespace tangra {

WordLayout make_word_layout(Context& cx, const DisplaySettings& display, const ViewerFonts& fonts) {
  return WordLayout(cx, *fonts.table, fonts.description, fonts.main, fonts.power,
                    [&display](Context& c, std::string_view word) {
                      return maths_word_form(c, display, word);
                    });
}

}  // namespace tangra
