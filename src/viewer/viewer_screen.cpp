/*
 * Draws planned screens below the menu bar and remembers what was drawn for the snapshot. A step
 * number becomes a plan, and the plan is painted area by area through a word layout made for that
 * drawing. The areas depend on the layout mode, so compute_areas must run again after the mode
 * changes and before the next step is drawn. The label is drawn separately, after the step.
 */
#include "viewer/viewer_screen.h"

#include "core/scope_exit.h"
#include "ui/constants.h"
#include "ui/draw.h"
#include "viewer/explanation_box.h"

namespace tangra {

namespace {

bool is_stand_in(std::string_view text) {
  return text == kNowUndefined || text == kLastUndefined || text == kPartnerUndefined;
}

void describe_rect(ui::JsonWriter& j, const ui::Rect& r) {
  j.begin_array().value(r.left).value(r.top).value(r.width).value(r.height).end_array();
}

void describe_text(ui::JsonWriter& j, const AreaText& t) {
  if (!t.drawn) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("text").value(t.text);
  j.key("placement").value(t.placement);
  j.key("root_display").value(t.root_display);
  j.end_object();
}

}  // namespace

ViewerColours viewer_colours(const ui::Screen& screen) {
  const ui::Theme& t = screen.theme();
  ViewerColours c;
  c.background = t.desk;
  c.text = t.desk_text;
  c.rule = t.desk_text;
  // Maths gets its own colour only when the framebuffer has enough colours; otherwise it shares
  // the text colour.
  c.maths = screen.fb().colours() >= ui::kColoursForColourTheme ? ui::kBlue : t.desk_text;
  return c;
}

ViewerScreen::ViewerScreen(ui::Screen& screen, Context& cx, const DisplaySettings& display,
                           const ViewerFonts& fonts, const ViewerState& state, int menu_bottom)
    : screen_(screen),
      cx_(cx),
      display_(display),
      fonts_(fonts),
      state_(state),
      menu_bottom_(menu_bottom) {
  compute_areas();
}

void ViewerScreen::compute_areas() {
  areas_ = compute_display_areas(display_.layout_mode, screen_.bounds(), menu_bottom_);
}

void ViewerScreen::show_message(std::string_view text) { cx_.channel->show_message(text); }

// A step that cannot be planned gives a message and leaves the present picture and shown_
// untouched.
void ViewerScreen::show_step(int a) {
  StepScreen plan;
  std::string message;
  if (!plan_step_screen(cx_.record, a, state_.depth, display_.layout_mode, plan, message)) {
    show_message(message);
    return;
  }
  draw(plan);
}

void ViewerScreen::show_2_steps(int first, int last) {
  StepScreen plan;
  std::string message;
  if (!plan_two_step_screen(cx_.record, first, last, display_.layout_mode, plan, message)) {
    show_message(message);
    return;
  }
  draw(plan);
}

void ViewerScreen::draw_area(const AreaText& t, const ui::Rect& area, WordLayout& words) {
  if (!t.drawn || area_is_empty(area)) return;
  const ViewerColours c = viewer_colours(screen_);
  // The root display flag belongs to the step the text came from, so it is set in the shared
  // context for this one text and put back on return. The upper and lower areas can thus differ.
  const ScopedValue<bool> root(cx_.root_display, t.root_display);
  if (t.maths && !is_stand_in(t.text))
    words.show_expression(screen_.fb(), t.text, area, t.placement, c.maths, c.background);
  else
    words.show_text(screen_.fb(), t.text, area, t.placement, t.maths ? c.maths : c.text,
                    c.background);
}

void ViewerScreen::draw(const StepScreen& plan) {
  ui::Framebuffer& fb = screen_.fb();
  const ui::FullView full(fb);
  const ViewerColours c = viewer_colours(screen_);
  screen_.hide_pointer();
  // Starts one row under the bar: with a menu bottom of 20 and a height of 480, it begins at row
  // 21 and is 459 rows high.
  const ui::Rect below{0, menu_bottom_ + 1, fb.width(), fb.height() - menu_bottom_ - 1};
  fb.bar(below.left, below.top, below.right(), below.bottom(), c.background);
  // The fill has wiped the label too. Were its rectangle kept, the next draw_screen_label would
  // blank that patch of the new picture.
  label_rect_ = {};
  draw_separator(fb, areas_, c.rule);
  WordLayout words = make_word_layout(cx_, display_, fonts_);
  words.set_indent(state_.maths_indent);
  draw_area(plan.description, areas_.description, words);
  draw_area(plan.upper, areas_.upper, words);
  draw_area(plan.lower, areas_.lower, words);
  draw_area(plan.single, areas_.single, words);
  shown_ = plan;
  screen_.show_pointer();
}

void ViewerScreen::draw_screen_label() {
  ui::Framebuffer& fb = screen_.fb();
  const ui::FullView full(fb);
  const ViewerColours c = viewer_colours(screen_);
  // The label is aligned on the right, so a shorter one starts further right: going from "Screen
  // 10 of 12" to "Screen 9 of 12" would leave old letters on the left without this fill.
  if (!label_rect_.empty())
    fb.bar(label_rect_.left, label_rect_.top, label_rect_.right(), label_rect_.bottom(),
           c.background);
  label_ = screen_label(state_.screen, state_.total);
  const int width = ui::text_width(screen_.font(), label_);
  const LabelPlace at = screen_label_place(width, fb.width() - 1, menu_bottom_);
  ui::draw_label(fb, screen_.font(), at.x, at.top, c.text, label_);
  label_rect_ = {at.x, at.top, width, screen_.font_height()};
}

bool ViewerScreen::show_explanation_file(const std::string& name) {
  return show_explanation_box(screen_, cx_, display_, fonts_, name);
}

// Writes bare keys, so the caller must have an object open; areas that were not drawn come out as
// null under "shown".
void ViewerScreen::describe(ui::JsonWriter& j) const {
  j.key("label").value(label_);
  j.key("areas").begin_object();
  j.key("description");
  describe_rect(j, areas_.description);
  j.key("upper");
  describe_rect(j, areas_.upper);
  j.key("lower");
  describe_rect(j, areas_.lower);
  j.key("single");
  describe_rect(j, areas_.single);
  j.end_object();
  j.key("shown").begin_object();
  j.key("description");
  describe_text(j, shown_.description);
  j.key("upper");
  describe_text(j, shown_.upper);
  j.key("lower");
  describe_text(j, shown_.lower);
  j.key("single");
  describe_text(j, shown_.single);
  j.end_object();
}

}  // namespace tangra
