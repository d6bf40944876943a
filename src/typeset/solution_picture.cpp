#include "typeset/solution_picture.h"

#include "core/scope_exit.h"
#include "record/visibility.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "typeset/display_areas.h"

namespace tangra {

namespace {

constexpr std::string_view kNowUndefined = "< prob_now undefined >";
constexpr std::string_view kPartnerUndefined = "< undefined >";
// The pictures have no menu bar; the areas start just below the top.
constexpr int kNoMenuBottom = 0;

const Step& step(const Context& cx, int i) { return cx.record.at(i); }

int last_step(const Context& cx) { return cx.record.size() - 1; }

// The layouts of the expressions: the usual fonts, and the narrow ones for
// an expression that would not fit its area.
struct MathsLayouts {
  WordLayout& usual;
  WordLayout* narrow;
};

// Draws one expression, or the stand-in text when it is empty.
void show_maths(ui::Framebuffer& fb, Context& cx, MathsLayouts& layouts, std::string_view expr,
                std::string_view undefined, bool root, const ui::Rect& area, int placement,
                const PictureColours& colours) {
  const ScopedValue root_display(cx.root_display, root);
  if (expr.empty()) {
    layouts.usual.show_text(fb, undefined, area, placement, colours.maths, colours.background);
  } else {
    WordLayout* words = &layouts.usual;
    if (layouts.narrow && words->expression_width(expr) > area.width - words->indent())
      words = layouts.narrow;
    words->show_expression(fb, expr, area, placement, colours.maths, colours.background);
  }
}

// The width of the widest line of a text laid out for area.
int widest_line(WordLayout& words, std::string_view text, const ui::Rect& area) {
  TextLayout t;
  if (!words.lay_out_text(text, area.width, area.height, t)) return 0;
  int widest = 0;
  for (const Line& l : t.lines) widest = std::max(widest, l.width);
  return widest;
}

// Draws the description of the screen, in the narrow fonts when a line would
// not fit the area otherwise.
void show_description(ui::Framebuffer& fb, Context& cx, MathsLayouts& layouts,
                      const SolutionScreen& screen, const ui::Rect& area,
                      const PictureColours& colours) {
  const ScopedValue root_display(cx.root_display, screen.current_root);
  WordLayout* words = &layouts.usual;
  if (layouts.narrow && widest_line(*words, screen.description, area) > area.width)
    words = layouts.narrow;
  words->show_text(fb, screen.description, area, kPlaceDescription, colours.text,
                   colours.background);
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

  WordLayout words(cx, *fonts.table, fonts.description, fonts.main, fonts.power, converter);
  words.set_indent(screen.maths_indent);
  WordLayout narrow(cx, *fonts.table, fonts.description, fonts.narrow_main, fonts.narrow_power,
                    converter);
  narrow.set_indent(screen.maths_indent);
  MathsLayouts layouts{words, fonts.narrow_main && fonts.narrow_power ? &narrow : nullptr};

  show_description(fb, cx, layouts, screen, areas.description, colours);

  if (screen.initial) {
    show_maths(fb, cx, layouts, screen.current, kNowUndefined, screen.current_root, areas.single,
               kPlaceSingle, colours);
  } else {
    show_maths(fb, cx, layouts, screen.previous, kPartnerUndefined, screen.previous_root,
               areas.upper, kPlaceBefore, colours);
    show_maths(fb, cx, layouts, screen.current, kNowUndefined, screen.current_root, areas.lower,
               kPlaceAfter, colours);
  }
  fb.reset_view();
}

bool write_solution_pictures(Context& cx, FontTable& fonts, const std::string& dir, int depth,
                             const WordConverter& converter, std::string& error) {
  if (cx.record.size() < 1) {
    error = "there is no solution to draw";
    return false;
  }
  PictureFonts pf;
  pf.table = &fonts;
  for (auto [name, handle] : {std::pair{"MEDIUM.FNT", &pf.main}, std::pair{"SMALL.FNT", &pf.power}}) {
    *handle = fonts.load(data_path(name));
    if (*handle == 0) {
      error = "Can't open font " + data_path(name);
      return false;
    }
  }
  pf.description = pf.main;
  pf.narrow_main = pf.power;
  pf.narrow_power = fonts.load(data_path("TINY.FNT"));

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir + ": " + ec.message();
    return false;
  }

  int indent = kMathsIndent;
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
    screen.initial = a == 0;
    screen.maths_indent = indent;
    if (a > 0) {
      const Step& p = step(cx, partner_step(cx.record, a, depth));
      screen.previous = p.expression;
      screen.previous_root = p.root_display;
    }
    draw_solution_screen(fb, cx, pf, screen, converter);
    char name[32];
    std::snprintf(name, sizeof name, "step-%03d.png", ++number);
    if (!ui::write_png(fb, (std::filesystem::path(dir) / name).string(), error)) {
      ok = false;
      break;
    }
  }
  if (pf.narrow_power) fonts.release(pf.narrow_power);
  fonts.release(pf.power);
  fonts.release(pf.main);
  return ok;
}

}  // namespace tangra
