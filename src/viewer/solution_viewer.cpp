/*
 * Runs the event loop of the viewer over one solution record. Each event goes first to the
 * viewer's own keys and then to the menu bar, whose choices become either commands (moves, help,
 * explanation, leaving) or options. Moves change the shared viewer state, and the screen object,
 * which holds that state by reference, draws from it. Changes of settings, layout or fonts end in
 * a full redraw of the current step.
 */
#include "viewer/solution_viewer.h"

#include "platform/keyboard.h"
#include "print/printer_menu.h"
#include "ui/menu_bar.h"
#include "viewer/explain.h"
#include "viewer/font_choice.h"
#include "viewer/help_viewer.h"
#include "viewer/viewer_menu.h"
#include "viewer/viewer_screen.h"
#include "viewer/viewer_walk.h"

namespace tangra {

namespace {

namespace scan = platform::scan;

// Below this far under the bar's bottom row, the pointer may stand on the
// bar, which Home and End then draw again.
constexpr int kPointerNearBar = 4;

// Members are initialised in the order they are declared, and the constructor depends on it:
// form_feed() reads env_ while bar_ is built, and out_ takes a reference to st_ and the bottom row
// of bar_. The snapshot callback captures this, so the object must stay where it was built.
class SolutionViewer {
 public:
  explicit SolutionViewer(ViewerEnv& env)
      : env_(env),
        r_(env.cx.record),
        bar_(env.screen, viewer_menu(env.display, form_feed())),
        out_(env.screen, env.cx, env.display, env.fonts, st_, bar_.bottom()),
        field_(env.screen.snapshots().add("viewer", [this](ui::JsonWriter& j) { describe(j); })) {}

  void run();

 private:
  // Without a print context there are no printer settings to read, and the menu then shows form
  // feed as on.
  bool form_feed() const { return env_.print ? env_.print->settings.automatic_form_feed : true; }
  bool viewer_key(const ui::Event& e);
  void redraw();
  void home_or_end(bool end);
  // Returns false when the viewer ends.
  bool command(const ui::Event& chosen);
  void option(const ui::Event& chosen);
  void printer_option(int entry);
  void toggle(bool& setting, int entry);
  void describe(ui::JsonWriter& j) const;

  ViewerEnv& env_;
  const SolutionRecord& r_;
  ViewerState st_;
  ui::MenuBar bar_;
  ViewerScreen out_;
  ui::SnapshotField field_;
};

// The state must be started before the first drawing, because show_step reads the depth from it
// and the label reads the screen number and total.
void SolutionViewer::run() {
  bar_.show();
  start_viewer(r_, st_);
  out_.show_step(0);
  out_.draw_screen_label();
  ui::Screen& screen = env_.screen;
  for (;;) {
    const ui::Event e = screen.wait_event();
    if (e.kind == ui::EventKind::Close) {
      screen.push_event(e);
      return;
    }
    // A key used here never reaches the bar; one that is declined goes on to it like any other
    // event.
    if (e.kind == ui::EventKind::Key && viewer_key(e)) continue;
    ui::Event chosen;
    if (bar_.handle(e, chosen) != ui::BarResult::Chosen) continue;
    if (chosen.kind == ui::EventKind::Command) {
      if (!command(chosen)) return;
    } else if (chosen.kind == ui::EventKind::Menu) {
      option(chosen);
    }
  }
}

// Answers true when the key has been dealt with. Esc counts only while a pull-down is open;
// otherwise it is left to the bar.
bool SolutionViewer::viewer_key(const ui::Event& e) {
  if (e.character == platform::kCharEsc) {
    if (!bar_.pulldown_open()) return false;
    bar_.close_pulldown();
    return true;
  }
  // With a pull-down open, the keys move in it.
  if (e.character != 0 || bar_.pulldown_open()) return false;
  switch (e.scan) {
    case scan::kHome: home_or_end(false); return true;
    case scan::kEnd: home_or_end(true); return true;
    // The paging keys type the bar's own letters, so they take the same path as a typed F or B and
    // end in command(). The letters must match those given to Forward and Backward in viewer_menu.
    case scan::kPgDn:
    case scan::kDown: env_.screen.type_ahead("F"); return true;
    case scan::kPgUp:
    case scan::kUp: env_.screen.type_ahead("B"); return true;
    default: return false;
  }
}

void SolutionViewer::home_or_end(bool end) {
  if (end) move_end(r_, st_);
  else move_home(r_, st_);
  redraw();
  // The new picture can be drawn with the pointer close to the bar. With the bar's bottom row at
  // 20, a pointer at y 24 still brings the bar back, and one at 25 does not.
  if (env_.screen.mouse().y <= bar_.bottom() + kPointerNearBar) bar_.show();
}

// The order matters: the areas are computed first because the layout mode may have changed, the
// stop depth is restored before show_step plans with the depth, and the label comes last because
// drawing a step clears everything below the bar.
void SolutionViewer::redraw() {
  env_.screen.hide_pointer();
  bar_.close_pulldown();
  out_.compute_areas();
  env_.screen.show_pointer();
  restore_stop_depth(st_);
  out_.show_step(st_.current);
  out_.draw_screen_label();
}

// Where the screen has not moved on, a choice made by key has the bar shown again; one made with
// the mouse does not. Only New answers false, which ends run().
bool SolutionViewer::command(const ui::Event& chosen) {
  const bool by_key = chosen.from_keyboard;
  switch (chosen.code) {
    case kBarHelp:
      show_help(env_.screen, *env_.cx.channel, kSolverHelp);
      if (by_key) bar_.show();
      break;
    case kBarForward:
      if (move_forward(r_, st_, &out_)) bar_.close_pulldown();
      else if (by_key) bar_.show();
      break;
    case kBarBackward:
      move_backward(r_, st_, &out_);
      bar_.close_pulldown();
      break;
    case kBarExplain:
      if (explain(r_, st_, out_) == ExplainResult::moved) bar_.close_pulldown();
      else if (by_key) bar_.show();
      break;
    case kBarNew:
      return false;
    default:
      break;
  }
  return true;
}

// The setting is a reference into env_.display, so the change outlasts this viewer. The check mark
// is set from the new value, which keeps menu and picture in step.
void SolutionViewer::toggle(bool& setting, int entry) {
  setting = !setting;
  bar_.set_checked(kBarOptions, entry, setting);
  redraw();
}

// A choice is narrowed by menu, then by item, then by sub; a negative sub means the entry itself
// was chosen and not a line of its submenu.
void SolutionViewer::option(const ui::Event& chosen) {
  if (chosen.menu == kBarPrinter) {
    if (chosen.item != kPrinterDump) return;
    if (!env_.print) {
      bar_.close_pulldown();
      out_.show_message(kPrintingNotAvailable);
      return;
    }
    print::menu_screen_dump(*env_.print, env_.screen, bar_, viewer_colours(env_.screen).background);
    return;
  }
  if (chosen.menu != kBarOptions) return;
  DisplaySettings& d = env_.display;
  if (chosen.sub < 0) {
    switch (chosen.item) {
      case kOptUpperCase: toggle(d.upper_case_names, chosen.item); break;
      case kOptAllBrackets: toggle(d.all_function_brackets, chosen.item); break;
      case kOptArcNames: toggle(d.arc_names, chosen.item); break;
      case kOptSpaceTerms: toggle(d.spaced_terms, chosen.item); break;
      case kOptSpaceTrig: toggle(d.spaced_functions, chosen.item); break;
      default:
        // An entry whose submenu the bar did not open itself: closes the
        // menus and opens it by keystrokes.
        if (const std::string_view keys = submenu_keys(chosen.item); !keys.empty()) {
          bar_.close_pulldown();
          env_.screen.type_ahead(keys);
        }
        break;
    }
    return;
  }
  switch (chosen.item) {
    case kOptPrinterOptions:
      printer_option(chosen.sub);
      break;
    case kOptLayout:
      for (int i = 0; i < 4; ++i) bar_.set_checked(kBarOptions, kOptLayout, i == chosen.sub, i);
      d.layout_mode = chosen.sub + 1;
      redraw();
      break;
    case kOptFonts: {
      const bool changed =
          chosen.sub == kFontMaths
              ? choose_maths_font(env_.screen, *env_.cx.channel, env_.fonts)
              : choose_description_font(env_.screen, *env_.cx.channel, env_.fonts);
      // A chooser that reports no change leaves the picture as it is.
      if (changed) redraw();
      break;
    }
    default:
      break;
  }
}

void SolutionViewer::printer_option(int entry) {
  if (!env_.print) {
    bar_.close_pulldown();
    out_.show_message(kPrintingNotAvailable);
    return;
  }
  print::run_printer_option(*env_.print, env_.screen, bar_, kBarOptions, kOptPrinterOptions, entry);
}

// The screen object adds its keys to the object opened here, so its describe must be called before
// end_object.
void SolutionViewer::describe(ui::JsonWriter& j) const {
  const DisplaySettings& d = env_.display;
  j.begin_object();
  j.key("step").value(st_.current);
  j.key("depth").value(st_.depth);
  j.key("screen").value(st_.screen);
  j.key("total").value(st_.total);
  j.key("last_step").value(last_step(r_));
  j.key("file_shown").value(st_.file_shown);
  j.key("maths_indent").value(st_.maths_indent);
  j.key("layout").value(d.layout_mode);
  j.key("settings").begin_object();
  j.key("upper_case").value(d.upper_case_names);
  j.key("all_brackets").value(d.all_function_brackets);
  j.key("arc").value(d.arc_names);
  j.key("spaced_terms").value(d.spaced_terms);
  j.key("spaced_trig").value(d.spaced_functions);
  j.key("form_feed").value(form_feed());
  j.end_object();
  out_.describe(j);
  j.end_object();
}

}  // namespace

void run_solution_viewer(ViewerEnv& env) {
  SolutionViewer viewer(env);
  viewer.run();
}

}  // namespace tangra
