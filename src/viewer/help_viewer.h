// Help: the topic list of a help file and the window of the chosen topic.
// The file is loaded afresh every time and released when the help closes.
#pragma once

#include <string_view>
#include <vector>

#include "core/user_channel.h"
#include "ui/screen.h"
#include "viewer/help_file.h"

namespace tangra {

inline constexpr std::string_view kHelpListHeading = "TO CHOOSE A HELP TOPIC";
inline constexpr std::string_view kHelpListHint = "Use cursor keys & ENTER";
inline constexpr std::string_view kGeneralHelp = "GENERAL.HLP";
inline constexpr std::string_view kEditorHelp = "EDITOR.HLP";
inline constexpr std::string_view kSolverHelp = "SOLVER.HLP";

// The whole help for one file (found through data_path): load it, offer its
// topics at (20, 40), show the chosen one; load errors go to channel.
void show_help(ui::Screen& screen, UserChannel& channel, std::string_view name);

// Shows the lines of one topic in a text window, paged when a line begins
// with the page mark. Answers the code that closed the window, 0 when
// nothing was shown (no lines, or more than a window takes).
int show_help_topic(ui::Screen& screen, const std::vector<std::string_view>& lines);

}  // namespace tangra
