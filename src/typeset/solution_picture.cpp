/*
 * Draws the steps of a solution as screens and saves them as numbered PNG files.
 * write_solution_pictures loads the fonts, fixes one indent for the whole solution and then, for
 * each shown step, fills a SolutionScreen and passes it to draw_solution_screen. That function
 * computes the areas first, since the choice of font pair depends on them, and then draws
 * description and expressions with one WordLayout. cx.root_display is shared state: it is set for
 * each text from its step's flag and restored when the scope ends.
 */
#include "typeset/solution_picture.h"

#include "core/scope_exit.h"
#include "record/visibility.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "typeset/display_areas.h"
#include "typeset/screen_fonts.h"

namespace tangra {

namespace {

constexpr std::string_view kNowUndefined = "< prob_now undefined >";
constexpr std::string_view kPartnerUndefined = "< undefined >";
// The pictures have no menu bar; the areas start just below the top.
constexpr int kNoMenuBottom = 0;

const Step& step(const Context& cx, int i) { return cx.record.at(i); }

int last_step(const Context& cx) { return cx.record.size() - 1; }

// Draws one expression, or the stand-in text when it is empty.
void show_maths(ui::Framebuffer& fb, Context& cx, WordLayout& words, std::string_view expr,
                std::string_view undefined, bool root, const ui::Rect& area, int placement,
                const PictureColours& colours) {
  const ScopedValue root_display(cx.root_display, root);
  if (expr.empty()) {
    words.show_text(fb, undefined, area, placement, colours.maths, colours.background);
  } else {
    words.show_expression(fb, expr, area, placement, colours.maths, colours.background);
  }
}

// The fonts of the screen, by the one rule of screen_fonts.h: the usual
// pair, or the narrow pair (its main font for the plain words too) when
// something of the screen does not fit otherwise.
FontPair screen_pair(Context& cx, const PictureFonts& fonts, const SolutionScreen& screen,
                     const DisplayAreas& areas, const WordConverter& converter) {
  const FontPair usual{fonts.main, fonts.power, fonts.description};
  // Without both narrow handles there is nothing to fall back on, so the usual pair is returned
  // unmeasured.
  if (!fonts.narrow_main || !fonts.narrow_power) return usual;
  const FontPair narrow{fonts.narrow_main, fonts.narrow_power, fonts.narrow_main};
  std::vector<ScreenText> texts;
  // The description is measured at indent 0 because it is drawn centred over the full width, while
  // expressions give up maths_indent pixels. The texts are views into screen, which must outlive
  // this list.
  texts.push_back({screen.description, areas.description, false, screen.current_root, 0});
  if (screen.initial) {
    texts.push_back({screen.current, areas.single, true, screen.current_root, screen.maths_indent});
  } else {
    texts.push_back({screen.previous, areas.upper, true, screen.previous_root, screen.maths_indent});
    texts.push_back({screen.current, areas.lower, true, screen.current_root, screen.maths_indent});
  }
  const std::vector<FontPair> pairs{usual, narrow};
  return pairs[choose_font_pair(cx, *fonts.table, pairs, texts, converter)];
}

}  // namespace

void draw_solution_screen(ui::Framebuffer& fb, Context& cx, const PictureFonts& fonts,
                          const SolutionScreen& screen, const WordConverter& converter,
                          const PictureColours& colours) {
  fb.reset_view();
  fb.clear(colours.background);
  const DisplayAreas areas = compute_display_areas(
      kLayoutMathsAndDescription, {0, 0, fb.width(), fb.height()}, kNoMenuBottom);
  draw_separator(fb, areas, colours.rule);

  const FontPair pair = screen_pair(cx, fonts, screen, areas, converter);
  WordLayout words(cx, *fonts.table, pair.description, pair.main, pair.power, converter);
  words.set_indent(screen.maths_indent);

  {
    // Maths words in the description are converted under the current step's flag. The scope ends
    // before the expressions, which set their own.
    const ScopedValue root_display(cx.root_display, screen.current_root);
    words.show_text(fb, screen.description, areas.description, kPlaceDescription, colours.text,
                    colours.background);
  }
  if (screen.initial) {
    show_maths(fb, cx, words, screen.current, kNowUndefined, screen.current_root, areas.single,
               kPlaceSingle, colours);
  } else {
    show_maths(fb, cx, words, screen.previous, kPartnerUndefined, screen.previous_root,
               areas.upper, kPlaceBefore, colours);
    show_maths(fb, cx, words, screen.current, kNowUndefined, screen.current_root, areas.lower,
               kPlaceAfter, colours);
  }
  fb.reset_view();
}

namespace {

// Loads MEDIUM.FNT, SMALL.FNT and TINY.FNT into pf; on failure releases
// what was loaded and says which font failed and how.
bool load_picture_fonts(FontTable& fonts, PictureFonts& pf, std::string& error) {
  pf.table = &fonts;
  for (auto [name, handle] : {std::pair{"MEDIUM.FNT", &pf.main}, std::pair{"SMALL.FNT", &pf.power},
                              std::pair{"TINY.FNT", &pf.narrow_power}}) {
    FontFault fault;
    *handle = fonts.load(data_path(name), fault);
    if (*handle == 0) {
      error = fault == FontFault::Corrupt
                  ? "The font file '" + std::string(name) +
                        "' is missing from the current directory, or is corrupted."
                  : "Can't open font " + data_path(name);
      // Handles start at 0, so this skips the font that failed and those not yet tried: if
      // TINY.FNT fails, main and power are released.
      for (int h : {pf.main, pf.power, pf.narrow_power})
        if (h) fonts.release(h);
      return false;
    }
  }
  // Three loaded fonts fill five fields. Since description and narrow_main only share handles, the
  // caller releases main, power and narrow_power and nothing else.
  pf.description = pf.main;
  pf.narrow_main = pf.power;
  return true;
}

}  // namespace

bool picture_fonts_load(std::string& error) {
  // The fonts go into a table local to this call, so no caller's table changes.
  FontTable fonts;
  PictureFonts pf;
  return load_picture_fonts(fonts, pf, error);
}

bool write_solution_pictures(Context& cx, FontTable& fonts, const std::string& dir, int depth,
                             const WordConverter& converter, std::string& error) {
  if (cx.record.size() < 1) {
    error = "there is no solution to draw";
    return false;
  }
  PictureFonts pf;
  if (!load_picture_fonts(fonts, pf, error)) return false;

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir + ": " + ec.message();
    return false;
  }

  int indent = kMathsIndent;
  // Length is counted in characters of the notation, over steps hidden at this depth too: 29
  // characters keep indent 100, 30 give 20. One value for all keeps expressions starting at the
  // same place from picture to picture.
  for (int i = 0; i <= last_step(cx); ++i)
    if (static_cast<int>(step(cx, i).expression.size()) > kLongExpression)
      indent = kNarrowMathsIndent;

  ui::Framebuffer fb(kPictureWidth, kPictureHeight);
  int number = 0;
  bool ok = true;
  for (int a : shown_steps(cx.record, depth)) {
    SolutionScreen screen;
    const Step& s = step(cx, a);
    screen.description = s.description;
    screen.current = s.expression;
    screen.current_root = s.root_display;
    // Step 0 is the problem itself: it gets no partner and takes the single area.
    screen.initial = a == 0;
    screen.maths_indent = indent;
    if (a > 0) {
      const Step& p = step(cx, partner_step(cx.record, a, depth));
      screen.previous = p.expression;
      screen.previous_root = p.root_display;
    }
    draw_solution_screen(fb, cx, pf, screen, converter);
    char name[32];
    // The number counts pictures, not record indexes: shown steps 0, 3 and 7 become step-001,
    // step-002 and step-003.
    std::snprintf(name, sizeof name, "step-%03d.png", ++number);
    // A failed write ends the walk but still reaches the releases below; pictures already written
    // stay in dir.
    if (!ui::write_png(fb, (std::filesystem::path(dir) / name).string(), error)) {
      ok = false;
      break;
    }
  }
  fonts.release(pf.narrow_power);
  fonts.release(pf.power);
  fonts.release(pf.main);
  return ok;
}

}  // namespace tangra
