// The main loop and the menu bar's commands.
#include "app/main_loop.h"

#include "app/commands.h"
#include "app/shell.h"
#include "app/shell_constants.h"
#include "platform/keyboard.h"

namespace tangra::app {

// The order matters: bar positions must match kHelpItem, kSolveItem and kQuitItem, and the
// pull-down's entries must match kSolveRoutines, which is indexed by the chosen item.
std::vector<ui::MenuItem> main_menu_items() {
  return {{"Help", 'H'},
          {"Solve", 'S', {{"Differentiate", 'D'}, {"Integrate", 'I'}, {"Find", 'F'}}},
          {"Quit", 'Q'}};
}

std::vector<ui::MenuItem> solving_menu_items() { return {{std::string(kSolvingBarLabel), 0}}; }

namespace {

// The flag is set before the box opens, and the same flag silences the note in later calls.
void num_lock_note(Shell& shell, const ui::Event& e) {
  if (!(e.shift & platform::kShiftNumLock) || shell.beginner.num_lock_shown) return;
  shell.beginner.num_lock_shown = true;
  shell.box.show(kNumLockNote);
}

}  // namespace

// main_bar must be set before this is called, since it is dereferenced at once.
void run_main_loop(Shell& shell, const CommandHooks& hooks) {
  ui::MenuBar& bar = *shell.main_bar;
  for (;;) {
    const ui::Event e = shell.screen.wait_event();
    // The event that brought up the note is still handled afterwards.
    num_lock_note(shell, e);
    if (e.kind == ui::EventKind::Close) {
      if (quit_command(shell)) return;
      continue;
    }
    ui::Event chosen;
    if (bar.handle(e, chosen) != ui::BarResult::Chosen) continue;
    // The range test guards the index into kSolveRoutines.
    if (chosen.kind == ui::EventKind::Menu && chosen.menu == kSolveItem && chosen.item >= 0 &&
        chosen.item < static_cast<int>(std::size(kSolveRoutines))) {
      kSolveRoutines[chosen.item](shell, hooks);
      continue;
    }
    if (chosen.kind != ui::EventKind::Command) continue;
    if (chosen.code == kHelpItem) {
      help_command(shell, hooks);
    } else if (chosen.code == kQuitItem) {
      if (quit_command(shell)) return;
    } else {
      continue;
    }
    // Reached only after Help or a Quit answered No; a choice made with the mouse leaves the bar
    // as it is.
    if (chosen.from_keyboard) bar.show();
  }
}

}  // namespace tangra::app
