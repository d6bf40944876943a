// Conventional one-line notation for a terminal, built from the display
// conversion: lower-case function names, no '*' where juxtaposition says it
// (2x·sin x), roots as √(...) and ∛(...), simple powers as superscripts,
// quotients as a/b with brackets where needed, π, and d/dx.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "input/display_settings.h"

namespace tangra {

std::string to_linear(Context& cx, const DisplaySettings& display, std::string_view expr);

// The same for text already in editor notation.
std::string editor_to_linear(std::string_view editor);

// The editor notation that the terminal's notation is written from: the
// display conversion with the display settings, lower-case names, and one
// bracket style for all functions of the expression.
std::string terminal_editor_form(Context& cx, const DisplaySettings& display,
                                 std::string_view expr);

// The terminal's notation of a terminal editor form: to_linear is
// linear_of_editor_form(terminal_editor_form(...)), for callers that keep
// the editor form for other notations too.
std::string linear_of_editor_form(std::string_view form);

}  // namespace tangra
