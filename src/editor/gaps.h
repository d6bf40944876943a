// Gaps: the empty slots '&' inside structures on which the cursor can stand
// where it otherwise could not (the end of a numerator, of an exponent, of a
// limit). The open Gaps button puts them everywhere; every action that does
// not keep them closes them again.
#pragma once

#include "editor/editor_state.h"

namespace tangra::editor {

// The open Gaps button: a gap at every place inside a structure that the
// cursor could not reach; sets the gaps-open flag and keeps the gaps.
void open_gaps(EditorState& s, UserChannel& channel);

// Step 3 of an action: the cursor on a gap and a key that may type into it
// keeps the gaps (the starts and open Gaps set the flag themselves).
void decide_keep_gaps(EditorState& s);

// Removes every gap (after an action that does not keep them).
void close_gaps(EditorState& s);

}  // namespace tangra::editor
