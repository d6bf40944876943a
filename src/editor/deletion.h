// Removing characters from the editor string: Backspace deletes before the
// cursor, Delete at it. The student deletes symbols, never markers: taking
// away a structure's opener takes its closer too, and a deletion that would
// leave markers the layout cannot draw is put back with a message saying
// what to delete first.
#pragma once

#include <functional>

#include "editor/editor_state.h"

namespace tangra::editor {

// The left x of a position in the layout of the string as it was before the
// action; Delete uses it to put the cursor back into a numerator. May be
// empty, then every position counts as being left of the cursor.
using LeftOf = std::function<int(int pos)>;

// The Backspace and Del keys: the deletion, the root closer when a root
// opener went, and the repair check.
void delete_backward(EditorState& s, UserChannel& channel);
void delete_forward(EditorState& s, UserChannel& channel, const LeftOf& left_of);

// The single steps, for the tests.
void backspace_deletion(EditorState& s);
void delete_deletion(EditorState& s, const LeftOf& left_of);
void remove_end_of_root(EditorState& s, UserChannel& channel);
void repair_check(EditorState& s, UserChannel& channel);

}  // namespace tangra::editor
