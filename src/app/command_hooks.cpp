// The table of command parts: what is built in, and the plain fallbacks.
#include "app/command_hooks.h"

#include "app/plain_solution.h"
#include "app/shell.h"
#include "app/typed_problem.h"
#include "viewer/help_viewer.h"

namespace tangra::app {

CommandHooks fallback_hooks() {
  CommandHooks h;
  h.edit_problem = edit_typed_problem;
  h.view_solution = show_plain_solution;
  h.show_help = [](Shell& shell) { show_help(shell.screen, *shell.cx.channel, kGeneralHelp); };
  return h;
}

CommandHooks standard_hooks() {
  CommandHooks h = fallback_hooks();
  // The expression editor and the solution viewer take their places here.
  return h;
}

}  // namespace tangra::app
