/*
 * Runs the expression editor for one solving command and carries the shell's state into it and
 * back. The beginner's flags are copied into the editor's hints before the call and out again
 * after it. The editor works on shell.problem directly, while its Help and Fonts services call
 * back into the shell.
 */
#include "app/editor_command.h"

#include "app/shell.h"
#include "editor/prompt.h"
#include "viewer/font_choice.h"
#include "viewer/help_viewer.h"

namespace tangra::app {

EditResult edit_with_editor(Shell& shell, EditMode mode, std::string_view prompt) {
  editor::EditorHints hints;
  hints.power_shown = shell.beginner.power_hint_off;
  hints.quotient_shown = shell.beginner.quotient_hint_off;
  hints.edit_buttons_shown = shell.beginner.edit_button_hint_off;
  hints.mouse_shown = shell.beginner.mouse_hint_off;

  editor::EditRequest request{shell.screen, shell.cx, shell.display, *shell.fonts.table,
                              shell.fonts.main, shell.fonts.power};
  request.mode = mode == EditMode::Find ? editor::EditMode::Find : editor::EditMode::Differentiate;
  request.prompt = prompt;
  // The services capture the shell by reference, and the request holding them lives only for this
  // call.
  request.services.show_help = [&shell] {
    show_help(shell.screen, *shell.cx.channel, kEditorHelp);
  };
  request.services.change_fonts = [&shell](int& main, int& power) {
    ViewerFonts fonts{shell.fonts.table, main, power, shell.fonts.description};
    if (!choose_maths_font(shell.screen, *shell.cx.channel, fonts)) return false;
    // Both the editor's values and the shell's are set, so the choice outlasts this edit. A
    // refused choice changes neither.
    main = shell.fonts.main = fonts.main;
    power = shell.fonts.power = fonts.power;
    return true;
  };
  shell.box.reset_pointing_x();
  const editor::EditOutcome outcome = editor::edit_problem(request, shell.problem, hints);

  // Copied back whatever the outcome, so an abandoned edit also keeps its hint flags.
  shell.beginner.power_hint_off = hints.power_shown;
  shell.beginner.quotient_hint_off = hints.quotient_shown;
  shell.beginner.edit_button_hint_off = hints.edit_buttons_shown;
  shell.beginner.mouse_hint_off = hints.mouse_shown;
  return outcome == editor::EditOutcome::Confirmed ? EditResult::Confirmed : EditResult::Abandoned;
}

}  // namespace tangra::app
