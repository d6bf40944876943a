// The commands of the main menu: Differentiate, Integrate (a notice), Find,
// Help and Quit, each with its checks and messages in their order.
#pragma once

#include <string_view>

#include "app/command_hooks.h"

namespace tangra::app {

struct Shell;

inline constexpr std::string_view kDifferentiatePrompt = "Enter an expression to differentiate. ESC key to quit.";
inline constexpr std::string_view kFindPrompt = "Enter an expression with differentials/integrals. ESC to quit.";
inline constexpr std::string_view kQuitQuestion = "Are you SURE you want to quit?";
inline constexpr std::string_view kWorkingLines[] = {"Working ....", "Please wait."};

void differentiate_command(Shell& shell, const CommandHooks& hooks);
void integrate_notice(Shell& shell, const CommandHooks& hooks);
void find_command(Shell& shell, const CommandHooks& hooks);
void help_command(Shell& shell, const CommandHooks& hooks);
// True when the user answers Yes: the run ends.
bool quit_command(Shell& shell);

// The Solve pull-down's routines, by the index of the entry.
using SolveRoutine = void (*)(Shell&, const CommandHooks&);
inline constexpr SolveRoutine kSolveRoutines[] = {differentiate_command, integrate_notice, find_command};

}  // namespace tangra::app
