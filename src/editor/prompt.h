// The prompt window of the expression editor: the prompt as its title line,
// the edit box where the expression is drawn in two dimensions, and the
// button bar (Help, Symbols, Fonts, Clear, Quotient, Power, Left, righT,
// READY, open Gaps, Up, Down). edit_problem runs the editing loop until the
// student confirms an expression that passes the checks, or leaves with Esc.
//
//   editor::EditRequest r{screen, cx, display, fonts, main, power};
//   r.mode = editor::EditMode::Differentiate;
//   r.prompt = "Enter an expression to differentiate. ESC key to quit.";
//   if (editor::edit_problem(r, problem, hints) == editor::EditOutcome::Confirmed) ...
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/context.h"
#include "editor/editor_state.h"
#include "input/display_settings.h"
#include "ui/font.h"
#include "ui/screen.h"

namespace tangra::editor {

enum class EditOutcome { Confirmed, Abandoned };

// What the layers above lend the editor: the help viewer for the Help
// button, and the font chooser for the Fonts button (it changes main or
// power in place and returns true when one was replaced).
struct EditorServices {
  std::function<void()> show_help;
  std::function<bool(int& main, int& power)> change_fonts;
};

struct EditRequest {
  ui::Screen& screen;
  Context& cx;
  const DisplaySettings& display;
  const FontTable& fonts;
  int main_font;
  int power_font;
  EditMode mode = EditMode::Differentiate;
  std::string_view prompt{};
  EditorServices services{};
};

// Opens the prompt window on the problem (expression notation) and edits
// it. On Confirmed the problem holds the checked, translated expression
// (empty when the student confirmed an empty one) and cx.variables its
// variables; on Abandoned the problem is as it was. hints carries the
// one-time hints from one call to the next. The fonts chosen with the Fonts
// button are handed back in the request's main_font and power_font.
EditOutcome edit_problem(EditRequest& request, std::string& problem, EditorHints& hints);

}  // namespace tangra::editor
