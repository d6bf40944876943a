// Starting a quotient, a power or a root at the cursor. Each start first
// checks that the new structure may stand there; a refusal shows its
// message, clears the key and leaves string and cursor as they were.
#pragma once

#include "editor/editor_state.h"

namespace tangra::editor {

// Key '_': makes the term at the cursor the numerator of a new quotient and
// leaves the quotient tail "_&!" pending for the ordinary insertion.
void start_quotient(EditorState& s, UserChannel& channel);

// Key '^': leaves the power tail "^&?" pending when a power may follow the
// character before the cursor.
void start_power(EditorState& s, UserChannel& channel);

// Keys 4 and 5: wraps the term that begins at the cursor in a square or
// cube root, or opens an empty root when none begins there.
void start_root(EditorState& s, UserChannel& channel);

}  // namespace tangra::editor
