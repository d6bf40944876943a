// The table of command parts: what is built in, and the plain fallbacks.
#include "app/command_hooks.h"

#include "app/editor_command.h"
#include "app/plain_solution.h"
#include "app/shell.h"
#include "app/typed_problem.h"
#include "viewer/help_viewer.h"
#include "viewer/solution_viewer.h"

namespace tangra::app {

namespace {

// The solution viewer on the shell's screen, display settings, fonts and
// printing; a font the viewer's Fonts menu changes stays changed for the run.
void view_in_viewer(Shell& shell) {
  ViewerFonts fonts{shell.fonts.table, shell.fonts.main, shell.fonts.power, shell.fonts.description};
  ViewerEnv env{shell.screen, shell.cx, shell.display, fonts, shell.printing};
  run_solution_viewer(env);
  shell.fonts.main = fonts.main;
  shell.fonts.power = fonts.power;
  shell.fonts.description = fonts.description;
}

}  // namespace

CommandHooks fallback_hooks() {
  CommandHooks h;
  h.edit_problem = edit_typed_problem;
  h.view_solution = show_plain_solution;
  h.show_help = [](Shell& shell) { show_help(shell.screen, *shell.cx.channel, kGeneralHelp); };
  return h;
}

CommandHooks standard_hooks() {
  CommandHooks h = fallback_hooks();
  h.edit_problem = edit_with_editor;
  h.view_solution = view_in_viewer;
  return h;
}

}  // namespace tangra::app
