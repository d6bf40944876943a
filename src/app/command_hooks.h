// The parts of the solving commands that other subsystems provide: the
// expression editor, the solution viewer and the main menu's Help. Each is
// one entry of a small table; standard_hooks() fills it with what is built
// into this program, and each subsystem takes its place there with one
// assignment when it lands:
//
//   CommandHooks h = fallback_hooks();
//   h.edit_problem = editor::edit_for_command;   // the expression editor
//   h.view_solution = viewer::run_for_command;   // the solution viewer
//
// Until then the fallbacks do the job plainly and say what they are: the
// problem is typed on one line (docs/typed-input.md), the solution is
// listed as text.
#pragma once

#include <functional>
#include <string_view>

namespace tangra::app {

struct Shell;

enum class EditMode { Differentiate, Find };
enum class EditResult { Confirmed, Abandoned };

struct CommandHooks {
  // Runs the editor on the problem buffer with the prompt. On Confirmed
  // shell.problem holds the checked and translated problem (empty when the
  // user confirmed nothing) and shell.cx.variables its variable list.
  std::function<EditResult(Shell&, EditMode, std::string_view prompt)> edit_problem;
  // Shows the solution in shell.cx.record until the user leaves it.
  std::function<void(Shell&)> view_solution;
  // The main menu's Help: GENERAL.HLP through its topic list.
  std::function<void(Shell&)> show_help;
};

// The table with every entry this program has built in.
CommandHooks standard_hooks();
// The table with the plain fallbacks only.
CommandHooks fallback_hooks();

}  // namespace tangra::app
