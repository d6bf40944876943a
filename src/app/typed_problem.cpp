// The typed-problem form.
#include "app/typed_problem.h"

#include <algorithm>

#include "app/cli/cli_hooks.h"
#include "app/shell.h"
#include "ui/draw.h"
#include "ui/form.h"

namespace tangra::app {

namespace {

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The longest field that fits on the screen beside its label, at most
// kTypedProblemLength characters.
int field_length(const ui::Screen& screen) {
  const int room = screen.fb().width() - kTypedProblemMargin - ui::text_width(screen.font(), kTypedProblemLabel);
  const int letter = std::max(screen.font().glyph_width('M'), 1);
  return std::clamp(room / letter, 1, kTypedProblemLength);
}

}  // namespace

EditResult edit_typed_problem(Shell& shell, EditMode mode, std::string_view prompt) {
  for (;;) {
    ui::FormSpec f;
    f.kind = "typed_problem";
    f.title = std::string(prompt);
    f.fields = {{std::string(kTypedProblemLabel), shell.typed_problem, field_length(shell.screen)}};
    const ui::FormResult r = ui::run_form(shell.screen, f);
    if (r == ui::FormResult::NotOpened) {
      shell.box.show(kTypedProblemTooWide);
      return EditResult::Abandoned;
    }
    if (r == ui::FormResult::Cancelled) return EditResult::Abandoned;
    shell.typed_problem = f.fields[0].text;
    if (blank(shell.typed_problem)) {
      shell.problem.clear();
      return EditResult::Confirmed;
    }
    const long shown_before = shell.box.count();
    std::string problem, error;
    if (cli::read_typed_problem(shell.cx, shell.typed_problem, problem, error)) {
      shell.problem = problem;
      return EditResult::Confirmed;
    }
    // The checks have said what is wrong; a line that could not be read at
    // all has only its reader's message.
    if (shell.box.count() == shown_before && !error.empty()) shell.box.show(error);
  }
}

}  // namespace tangra::app
