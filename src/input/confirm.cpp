#include "input/confirm.h"

#include "input/checks.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

// The bracket check of the checking-mode drawing: every ')' needs a '(' and
// the other way round.
bool brackets_match(Context& cx, std::string_view text) {
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) {
      cx.channel->show_message(kUnmatchedRightBracket);
      return false;
    }
  }
  if (depth > 0) {
    cx.channel->show_message(kUnmatchedLeftBracket);
    return false;
  }
  return true;
}

}  // namespace

bool confirm_editor_string(Context& cx, std::string_view editor_text, std::string& problem) {
  if (!brackets_match(cx, editor_text)) return false;
  std::string text = clean_for_confirm(cx, editor_text);
  if (!check_and_translate(cx, text)) return false;
  cx.root_display = root_display_from(editor_text);
  problem = text;
  return true;
}

}  // namespace tangra
