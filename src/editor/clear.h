// The Clear button: the expression becomes a single blank, after a question
// when a long expression would be lost.
#pragma once

#include "editor/editor_state.h"

namespace tangra::editor {

// Asks "Are you sure you want to clear this?" when the string differs from
// the one the editor opened on and has 9 or more characters. Returns true
// when it cleared (string "@", cursor 1, row line and scroll origin back at
// their start values).
bool clear_expression(EditorState& s, UserChannel& channel);

}  // namespace tangra::editor
