// The solving commands' editor: the expression editor's prompt window over
// the shell's screen, fonts, display settings and beginner's flags, with
// the help viewer behind its Help button and the maths-font chooser behind
// its Fonts button.
#pragma once

#include <string_view>

#include "app/command_hooks.h"

namespace tangra::app {

EditResult edit_with_editor(Shell& shell, EditMode mode, std::string_view prompt);

}  // namespace tangra::app
