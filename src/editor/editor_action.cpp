#include "editor/editor_action.h"

#include "editor/cursor_moves.h"
#include "editor/deletion.h"
#include "editor/editor_keys.h"
#include "editor/editor_messages.h"
#include "editor/editor_text.h"
#include "editor/gaps.h"
#include "editor/insertion.h"
#include "editor/key_translation.h"
#include "editor/starts.h"
#include "notation/editor_notation.h"
#include "typeset/mathp3.h"

namespace tangra::editor {

namespace {

void move_off_markers(EditorState& s) {
  if (s.cursor < 1) s.cursor = 1;
  while (s.cursor < length(s.text) && one_of(at(s.text, s.cursor), kCursorSkipMarkers))
    ++s.cursor;
}

}  // namespace

bool drawable(std::string_view text) {
  if (text.find("%_") != std::string_view::npos) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] == kIntegralSign || text[i] == kEvaluationLimits) &&
        (i + 1 == text.size() || text[i + 1] != kLimitsOpen))
      return false;
  return map_structure(text).well_formed;
}

void begin_action(EditorState& s, UserChannel& channel) {
  move_off_markers(s);
  s.previous_cursor = s.cursor;
  s.keep_gaps = false;
  s.changed = false;
  s.no_erase = false;
  s.insertion_due = false;
  s.pending.clear();
  s.deleted = ' ';
  if (s.started_power && !s.hints.power_shown) {
    channel.show_message(kPowerHint);
    s.hints.power_shown = true;
  }
  if (s.started_quotient && !s.hints.quotient_shown) {
    channel.show_message(kQuotientHint);
    s.hints.quotient_shown = true;
  }
  s.started_power = s.started_quotient = false;
}

void take_key(EditorState& s, const platform::Key& key) {
  s.key = key.character;
  s.scan = key.character == 0 ? key.scan : 0;
  s.ctrl = (key.shift & platform::kShiftCtrl) != 0;
  s.alt = (key.shift & platform::kShiftAlt) != 0;
}

void tab_forward(EditorState& s) {
  const int next = next_free_position(s.text, s.cursor);
  s.cursor = next ? next : first_free_position(s.text);
}

void tab_backward(EditorState& s) {
  const int before = previous_free_position(s.text, s.cursor);
  s.cursor = before ? before : previous_free_position(s.text, length(s.text) + 1);
}

void cursor_home(EditorState& s) {
  const int first = first_free_position(s.text);
  s.cursor = first ? first : 1;
}

void cursor_end(EditorState& s) {
  s.cursor = skip_backward(s.text, length(s.text), kCursorSkipMarkers, 1);
}

void run_action(EditorState& s, Context& cx, const MathLayout* layout) {
  UserChannel& channel = *cx.channel;
  namespace scan = platform::scan;
  const std::string text_before = s.text;
  const int cursor_before = s.cursor;
  // 3. Gaps stay when the cursor is on one and the key types into it.
  decide_keep_gaps(s);
  // 4. Home and End.
  if (s.key == 0 && s.scan == scan::kHome) cursor_home(s);
  if (s.key == 0 && s.scan == scan::kEnd) cursor_end(s);
  // 5. Deletions, then the starts and the ordinary insertion.
  if (s.key == kKeyBackspace) {
    delete_backward(s, channel);
  } else if (s.key == 0 && s.scan == scan::kDelete) {
    LeftOf left_of;
    if (layout != nullptr && layout->text() == s.text)
      left_of = [layout](int pos) {
        return pos <= layout->length() ? layout->record(pos).left : 0;
      };
    delete_forward(s, channel, left_of);
  }
  if (s.key == '_') start_quotient(s, channel);
  if (s.key == '^') start_power(s, channel);
  if (s.key == kKeySquareRoot || s.key == kKeyCubeRoot) start_root(s, channel);
  if (ordinary_insertion_due(s)) {
    s.insertion_due = true;
    insert_pending(s, channel);
  }
  // 6. Arrow keys.
  if (s.key == 0 && is_arrow_scan(s.scan) && layout != nullptr) {
    if (move_by_arrow(s, *layout, s.scan)) {
      if (at(s.text, s.cursor) == kGap) s.keep_gaps = true;
    }
    if (s.mouse_present && !s.hints.mouse_shown) {
      channel.show_message(kMouseHint);
      s.hints.mouse_shown = true;
    }
  }
  // 7. Gaps, then the invariants.
  if (!s.keep_gaps) close_gaps(s);
  const std::string before = s.text;
  // A repair puts the cursor back where the action began, which a removed
  // root close can have left past the end.
  if (s.cursor > length(s.text)) s.cursor = length(s.text);
  // Removing an empty denominator can leave an empty power and the other
  // way round: the invariants are restored until they hold.
  for (std::string last; last != s.text;) {
    last = s.text;
    restore_invariants(cx, s.text, s.cursor);
  }
  if (s.text != before) s.changed = true;
  // Closing gaps can empty a numerator, and a repair can meet markers a
  // deletion broke elsewhere; such an action is taken back whole, so the
  // string always stays one the layout can draw.
  if (!drawable(s.text)) {
    channel.show_message(kDeleteDenominatorFirst);
    s.text = text_before;
    s.cursor = cursor_before;
    restore_invariants(cx, s.text, s.cursor);
  }
}

bool press_key(EditorState& s, Context& cx, const platform::Key& key, const MathLayout* layout) {
  begin_action(s, *cx.channel);
  take_key(s, key);
  if (s.ctrl) return false;
  if (is_tab(s.key, s.scan)) {
    if (s.key == kKeyTab) tab_forward(s);
    else tab_backward(s);
    return false;
  }
  if (!translate_key(s, *cx.channel)) return false;
  run_action(s, cx, layout);
  return true;
}

bool pure_cursor_move(const EditorState& s, int key, int scan) {
  (void)s;
  if (key == kKeyEnter || key == kKeyEsc) return true;
  return key == 0 && (is_arrow_scan(scan) || scan == platform::scan::kHome ||
                      scan == platform::scan::kEnd);
}

}  // namespace tangra::editor
