// The problem typed on one line, as the solving commands take it while the
// program has no expression editor: a form with one field, opened on the
// line typed last, whose text goes through the editor's confirm path (the
// same checks and messages as the editor's). The syntax is that of
// docs/typed-input.md ("3x^2 + sin x", "d/dx(x^2)", "int(x, 0, 1)").
#pragma once

#include <string_view>

#include "app/command_hooks.h"

namespace tangra::app {

inline constexpr int kTypedProblemLength = 60;  // characters the field holds at most
inline constexpr int kTypedProblemMargin = 80;  // pixels of the screen width the form keeps round its field
inline constexpr std::string_view kTypedProblemLabel = "Type it:";
inline constexpr std::string_view kTypedProblemTooWide =
    "The problem form does not fit on this screen: use V5.";

// Opens the form until a problem passes the checks, the user confirms an
// empty line (shell.problem becomes empty) or abandons it with Esc.
EditResult edit_typed_problem(Shell& shell, EditMode mode, std::string_view prompt);

}  // namespace tangra::app
