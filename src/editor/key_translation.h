// Translating a key into the text the editor inserts.
#pragma once

#include "editor/editor_keys.h"
#include "editor/editor_state.h"

namespace tangra::editor {

// Translates s.key (and s.scan) in place and sets s.pending. Returns false
// when the key is refused: dropped without a message, or a symbol that
// Differentiate does not allow (its message is shown).
bool translate_key(EditorState& s, UserChannel& channel);

// Tab and Shift-Tab move the cursor at once and are no action of their own.
inline bool is_tab(int key, int scan_code) {
  return key == kKeyTab || (key == 0 && scan_code == platform::scan::kTab);
}

}  // namespace tangra::editor
