// One editing action: a key (already read and accepted) turned into the
// change of the string and cursor, the gap closing and the invariants. The
// prompt window reads the events and draws; everything between is here, so
// the tests drive it with keys alone.
#pragma once

#include "core/context.h"
#include "editor/editor_state.h"
#include "platform/keyboard.h"

namespace tangra::editor {

// Step 1 of an action: cursor kept on the string and off markers, flags
// cleared, the power or quotient hint when the action before started one.
void begin_action(EditorState& s, UserChannel& channel);

// Sets key, scan code and shift state from a key press. The key of an event
// without character has its scan code, else scan 0.
void take_key(EditorState& s, const platform::Key& key);

// Tab and Shift-Tab, Home and End: the cursor moves to the next, previous,
// first and last position that is not a marker.
void tab_forward(EditorState& s);
void tab_backward(EditorState& s);
void cursor_home(EditorState& s);
void cursor_end(EditorState& s);

// Steps 3 to 7 for a key that the key translation accepted: keep-gaps
// decision, Home and End, deletions, starts and the ordinary insertion,
// arrow moves (through the layout, when one is given), gap closing and the
// invariants. layout holds the string as it was when the action began.
void run_action(EditorState& s, Context& cx, const MathLayout* layout);

// A whole action for one key press: begin, Tab handling, translation, run.
// Returns false when the key was not accepted (Tab, Ctrl, dropped keys).
bool press_key(EditorState& s, Context& cx, const platform::Key& key,
               const MathLayout* layout = nullptr);

// Every marker has its partner and no numerator is empty.
bool drawable(std::string_view text);

// Whether the action was only a cursor move (its redraw moves the highlight).
bool pure_cursor_move(const EditorState& s, int key, int scan);

}  // namespace tangra::editor
