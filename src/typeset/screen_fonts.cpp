/*
 * Finds the first font pair in which a whole screen fits, by measuring its texts without drawing
 * them. Each pair gets a fresh WordLayout, and the first text that fails rules the pair out. Only
 * widths are compared, not heights.
 */
#include "typeset/screen_fonts.h"

#include <algorithm>

#include "core/scope_exit.h"

namespace tangra {

namespace {

bool text_fits(WordLayout& words, const ScreenText& t) {
  if (t.text.empty()) return true;  // an empty expression shows a short stand-in
  if (t.expression) return words.expression_width(t.text) <= t.area.width - t.indent;
  TextLayout laid_out;
  // A refused text counts as fitting, because its length would be refused in smaller fonts too.
  if (!words.lay_out_text(t.text, t.area.width, t.area.height, laid_out, true)) return true;
  for (const Line& l : laid_out.lines)
    if (l.width > t.area.width) return false;
  return true;
}

}  // namespace

bool screen_fits(Context& cx, const FontTable& fonts, const FontPair& pair,
                 const std::vector<ScreenText>& texts, const WordConverter& converter) {
  WordLayout words(cx, fonts, pair.description, pair.main, pair.power, converter);
  for (const ScreenText& t : texts) {
    const ScopedValue root(cx.root_display, t.root_display);
    words.set_indent(t.indent);
    if (!text_fits(words, t)) return false;
  }
  return true;
}

std::size_t choose_font_pair(Context& cx, const FontTable& fonts,
                             const std::vector<FontPair>& pairs,
                             const std::vector<ScreenText>& texts, const WordConverter& converter) {
  // The last pair is returned unmeasured, so with two pairs only the first is tested.
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
    if (screen_fits(cx, fonts, pairs[i], texts, converter)) return i;
  return pairs.size() - 1;
}

}  // namespace tangra
