/*
 * Replaces the editor string with one blank and restarts cursor and scroll, unless the user
 * declines the question, which leaves the state untouched.
 */
#include "editor/clear.h"

#include "editor/editor_limits.h"
#include "editor/editor_messages.h"

namespace tangra::editor {

bool clear_expression(EditorState& s, UserChannel& channel) {
  const bool ask = s.text != s.opening && static_cast<int>(s.text.size()) >= kClearAskLength;
  if (ask && !channel.ask_yes_no(kClearQuestion)) return false;
  s.text = "@";
  s.cursor = 1;
  s.changed = true;
  reset_scroll(s);
  return true;
}

}  // namespace tangra::editor
