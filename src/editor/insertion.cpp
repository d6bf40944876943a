/*
 * Decides whether the pending text of an action may go into the string, and puts it in.
 * insert_pending first asks room_for, which checks the whole string and then, through limit_place,
 * the integral limit around the cursor; a refusal shows its message and leaves string, cursor and
 * changed flag alone. s.pending must be set beforehand, since room_for searches it for an integral
 * sign.
 */
#include "editor/insertion.h"

#include "editor/editor_keys.h"
#include "editor/editor_limits.h"
#include "editor/editor_messages.h"
#include "editor/editor_text.h"
#include "notation/editor_notation.h"

namespace tangra::editor {

namespace {

constexpr std::string_view kPowerTail = "^&?";
constexpr std::string_view kQuotientTail = "_&!";

}  // namespace

LimitPlace limit_place(std::string_view text, int cursor, UserChannel& channel) {
  LimitPlace place;
  int opens = 0, closes = 0, separators = 0;
  // Counting starts after the cursor. In "Z[1,2]xd" a cursor on the 1 has one ',' and one ']'
  // ahead, so the limit is the lower one; on the 2 just the ']' remains, opens equals separators,
  // and it is the upper.
  for (int p = cursor + 1; p <= length(text); ++p) {
    const char c = at(text, p);
    opens += c == kLimitsOpen;
    closes += c == kLimitsClose;
    separators += c == kLimitsSeparator;
  }
  if (opens == closes) return place;
  place.upper = opens == separators;
  // The limit's length: from its '[' (lower) or ',' (upper), found scanning
  // back from the cursor, to the marker that ends it.
  const char start_marker = place.upper ? kLimitsSeparator : kLimitsOpen;
  const char end_marker = place.upper ? kLimitsClose : kLimitsSeparator;
  int start = cursor - 1;
  while (start >= 1 && at(text, start) != start_marker) --start;
  if (start < 1) {
    channel.show_message(kInLimitError, 1L);
    return {};
  }
  int end = start + 1;
  while (end <= length(text) && at(text, end) != end_marker) ++end;
  place.inside = true;
  place.length = end - start - 1;
  return place;
}

bool room_for(const EditorState& s, int n, UserChannel& channel) {
  if (n + length(s.text) >= kMaxLength) {
    channel.show_message(kTooManyCharacters);
    return false;
  }
  const LimitPlace place = limit_place(s.text, s.cursor, channel);
  if (!place.inside) return true;
  if (s.pending.find(kIntegralSign) != std::string::npos) {
    channel.show_message(kIntegralInLimit);
    return false;
  }
  if (n + place.length >= kMaxLimitInsert) {
    channel.show_message(kLimitTooLong);
    return false;
  }
  return true;
}

bool ordinary_insertion_due(const EditorState& s) {
  // Tested first because the keys '_' and kKeyQuotientButton (16) would both fail the test below.
  if (s.pending == kQuotientTail) return true;
  return s.key != 0 && s.key >= kFirstTypedKey && s.key != '_' && s.key != ' ' &&
         s.key != kKeyEnter && s.key != kKeyEsc;
}

void insert_pending(EditorState& s, UserChannel& channel) {
  if (s.pending.empty()) return;
  if (!room_for(s, length(s.pending) + 1, channel)) return;
  if (s.cursor == 1 && s.key == kBlank) {
    channel.show_message(kScrollRight);
    return;
  }
  if (s.pending.front() == kQuotientOpen && at(s.text, s.cursor - 1) == kQuotientClose) {
    channel.show_message(kTwoQuotients);
    return;
  }
  insert_at(s.text, s.cursor, s.pending);
  s.changed = true;
  // With the cursor at 5, "^&?" moves it to 6, onto the gap, ready for the exponent. "Z[,]" moves
  // it to 9, past the ']'; close_gaps steps back by one for that text.
  const bool one_step = s.pending.size() == 1 || s.pending == kPowerTail ||
                        s.pending == kQuotientTail || is_root_opener(s.pending.front());
  s.cursor += one_step ? 1 : length(s.pending);
}

}  // namespace tangra::editor
