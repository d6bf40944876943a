// The main loop: waits for events for the rest of the run, shows the Num
// Lock note once, and runs the commands of the menu bar until the user
// quits.
#pragma once

#include <string_view>
#include <vector>

#include "app/command_hooks.h"
#include "ui/menu_bar.h"

namespace tangra::app {

struct Shell;

inline constexpr std::string_view kNumLockNote = "Note: it is recommended that 'Num Lock' should be off.";

// Bar items of the main menu and the entries of its Solve pull-down.
inline constexpr int kHelpItem = 0;
inline constexpr int kSolveItem = 1;
inline constexpr int kQuitItem = 2;

std::vector<ui::MenuItem> main_menu_items();
std::vector<ui::MenuItem> solving_menu_items();

// Runs until Quit is answered Yes; returns then. Throws ui::InputEnded when
// a headless script runs out.
void run_main_loop(Shell& shell, const CommandHooks& hooks);

}  // namespace tangra::app
