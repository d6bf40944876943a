// The confirm path of the editor: what happens to the editor string when the
// student confirms it.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// The confirm path of the editor: checks the brackets as the checking-mode
// drawing does, cleans, checks and translates. On success problem holds the
// expression notation, cx.root_display and cx.variables are set and the
// result is true; otherwise a message was shown and problem is unchanged.
bool confirm_editor_string(Context& cx, std::string_view editor_text, std::string& problem);

}  // namespace tangra
