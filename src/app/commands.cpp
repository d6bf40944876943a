// The solving commands and the other commands of the main menu.
#include "app/commands.h"

#include "app/instructions.h"
#include "app/shell.h"
#include "app/shell_constants.h"
#include "input/command_checks.h"
#include "record/steps.h"
#include "solver/drivers.h"
#include <algorithm>

#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/text_window.h"

namespace tangra::app {

namespace {

// The mouse position as it was before the editor opened, kept so that solve_and_view can put the
// pointer back once the viewer has closed.
struct PointerPlace {
  int x = 0, y = 0;
};

// Called first in each solving command, because the user may move the mouse while in the editor or
// the viewer.
PointerPlace remember_pointer(const Shell& shell) { return {shell.screen.mouse().x, shell.screen.mouse().y}; }

// A window with the two lines "Working ...." and "Please wait.", open while
// the solver runs. It has no buttons: the solve closes it.
class WorkingWindow : public ui::Window {
 public:
  // The lines are drawn once, here, one line height apart from the padded top of the window.
  // Nothing is redrawn during the solve.
  explicit WorkingWindow(ui::Screen& screen) : ui::Window(screen, "working", frame_for(screen)) {
    const ui::Rect in = inside();
    const ui::FullView full(screen.fb());
    int y = in.top + ui::kWindowPad;
    for (std::string_view line : kWorkingLines) {
      ui::draw_label(screen.fb(), screen.font(), in.left + ui::kWindowPad, y, screen.theme().window_text, line);
      y += screen.line_height();
    }
  }

 protected:
  void describe_contents(ui::JsonWriter& j) const override {
    j.key("lines").begin_array();
    for (std::string_view line : kWorkingLines) j.value(line);
    j.end_array();
  }

 private:
  // The width is that of the longest line plus padding and frame on both sides. The height allows
  // for exactly two lines, so a third entry in kWorkingLines would need a change here.
  static ui::Rect frame_for(const ui::Screen& screen) {
    int width = 0;
    for (std::string_view line : kWorkingLines) width = std::max(width, ui::text_width(screen.font(), line));
    width += 2 * ui::kWindowPad + 2 * ui::kFrameWidth;
    const int height = 2 * screen.line_height() + 2 * ui::kWindowPad + 2 * ui::kFrameWidth;
    return place(screen, kMessageX, kMessageY, width, height);
  }
};

// Chooses the solver call in solve_and_view; only Differentiate also needs shell.variable.
enum class Driver { Differentiate, Find };

// Steps 8 to 11 of a solving command: the solving bar, the working window,
// the solve behind its return point, the viewer, and the screen put back.
void solve_and_view(Shell& shell, const CommandHooks& hooks, Driver driver, PointerPlace pointer) {
  ui::Screen& screen = shell.screen;
  clear_work_area(shell);
  if (shell.solving_bar) shell.solving_bar->show();
  SolveOutcome outcome;
  {
    // The inner block ends the window's life as soon as the solver returns, so it is gone before
    // the viewer opens.
    WorkingWindow working(screen);
    // The solver runs inside the next call, so the window is presented before it starts.
    screen.present();
    outcome = driver == Driver::Differentiate ? run_differentiate(shell.cx, shell.problem, shell.variable)
                                              : run_find(shell.cx, shell.problem);
  }
  // An abandoned solve shows nothing, and neither does one that leaves the record without a
  // current entry (a negative index).
  if (outcome.status != SolveStatus::Abandoned && shell.cx.record.current >= 0) hooks.view_solution(shell);
  // The steps are freed only after the viewer returns, since the viewer shows the solution in
  // shell.cx.record. An abandoned solve frees its steps here too.
  free_steps(shell.cx);
  // The pointer stays hidden until the bar and instructions are drawn and it is back in its
  // remembered place.
  screen.hide_pointer();
  if (shell.main_bar) shell.main_bar->show();
  draw_instructions(shell);
  screen.place_pointer(pointer.x, pointer.y);
  screen.show_pointer();
}

}  // namespace

// Edit, check, solve and view, in that order. An early return leaves out the solve and the
// redrawing that solve_and_view does.
void differentiate_command(Shell& shell, const CommandHooks& hooks) {
  const PointerPlace pointer = remember_pointer(shell);
  if (hooks.edit_problem(shell, EditMode::Differentiate, kDifferentiatePrompt) == EditResult::Abandoned) return;
  // Confirming an empty problem ends the command without a message or typed-ahead keys.
  if (shell.problem.empty()) return;
  std::string variable;
  // The check fills a local variable, so shell.variable keeps its earlier value when the check
  // fails. The typed-ahead D is the letter of Differentiate in the Solve pull-down.
  if (!check_differentiate_command(shell.cx, shell.problem, variable)) {
    shell.screen.type_ahead("D");
    return;
  }
  // Must be set before solve_and_view, which passes shell.variable to the solver.
  shell.variable = variable;
  solve_and_view(shell, hooks, Driver::Differentiate, pointer);
  // Here the main bar has been shown anew, so S for Solve is queued ahead of D.
  shell.screen.type_ahead("SD");
}

// Follows the same path as differentiate_command, but the check yields no variable and the queued
// letters are F and SF.
void find_command(Shell& shell, const CommandHooks& hooks) {
  const PointerPlace pointer = remember_pointer(shell);
  if (hooks.edit_problem(shell, EditMode::Find, kFindPrompt) == EditResult::Abandoned) return;
  if (shell.problem.empty()) return;
  if (!check_find_command(shell.cx, shell.problem)) {
    shell.screen.type_ahead("F");
    return;
  }
  solve_and_view(shell, hooks, Driver::Find, pointer);
  shell.screen.type_ahead("SF");
}

// The hooks go unused; the parameter is there so that the function fits the SolveRoutine table.
void integrate_notice(Shell& shell, const CommandHooks&) {
  ui::TextWindowSpec w;
  w.kind = "integrate_notice";
  w.title = std::string(kIntegrateTitle);
  for (std::string_view line : kIntegrateLines) w.lines.emplace_back(line);
  ui::run_text_window(shell.screen, w);
}

void help_command(Shell& shell, const CommandHooks& hooks) { hooks.show_help(shell); }

// A question box that cannot be opened counts as No, so the run goes on.
bool quit_command(Shell& shell) { return shell.box.ask(kQuitQuestion); }

}  // namespace tangra::app
