// Adding to the editor string: the capacity rule every insertion passes,
// and the ordinary insertion of the pending text at the cursor.
#pragma once

#include "editor/editor_state.h"

namespace tangra::editor {

// Where the cursor stands with respect to an integral's or evaluation's
// limits group.
struct LimitPlace {
  bool inside = false;
  bool upper = false;
  int length = 0;  // characters of the limit the cursor is in
};
LimitPlace limit_place(std::string_view text, int cursor, UserChannel& channel);

// Whether n more characters fit at the cursor; shows the refusal when not.
bool room_for(const EditorState& s, int n, UserChannel& channel);

// The ordinary insertion runs in this action: after a quotient start, or for
// a typed character.
bool ordinary_insertion_due(const EditorState& s);
// Inserts s.pending before the character at the cursor and moves the cursor
// on, or shows why it does not.
void insert_pending(EditorState& s, UserChannel& channel);

}  // namespace tangra::editor
