/*
 * Carries out Backspace and Del on the editor string in stages that share the editor state: a
 * character or a whole limits group is erased, a root whose opener went loses its closer, and
 * marker pairs left without content are repaired. The erased character is kept in the deleted
 * field, where a space means that nothing went and the repair is skipped. A repair puts that
 * character back and returns the cursor to previous_cursor, which begin_action must have set
 * beforehand. The text helpers count positions from 1, while the repairs index the string from 0.
 */
#include "editor/deletion.h"

#include <string>

#include "editor/editor_keys.h"
#include "editor/editor_messages.h"
#include "editor/editor_text.h"
#include "notation/editor_notation.h"

namespace tangra::editor {

namespace {

// The 'Z' or 'Q' that owns the limits group around or ending at pos (a
// ',' or ']'): the character before its '['. 0 when none.
int limits_owner(std::string_view t, int pos) {
  // A ']' met on the way left closes an inner group, whose '[' must be passed over. The one at pos
  // is the group's own and isn't counted: in "Z[1,2]" from position 6, the '[' at 2 is met at
  // depth 0, giving 1.
  int depth = 0;
  for (int i = pos; i >= 1; --i) {
    const char c = at(t, i);
    if (c == kLimitsClose && i != pos) {
      ++depth;
    } else if (c == kLimitsOpen) {
      if (depth == 0) return i > 1 && one_of(at(t, i - 1), "ZQ") ? i - 1 : 0;
      --depth;
    }
  }
  return 0;
}

void begin_deletion(EditorState& s, DeletionKind kind) {
  s.deletion = kind;
  s.deleted = ' ';
  s.key = 0;
  s.pending.clear();
  s.scan = kScanDeletion;
  s.no_erase = true;
}

int clamp_cursor(const EditorState& s, int c) {
  if (c > length(s.text)) c = length(s.text);
  return c < 1 ? 1 : c;
}

}  // namespace

void backspace_deletion(EditorState& s) {
  int i = s.cursor - 1;
  // Directly after the ',' Backspace acts on what stands before the whole group: in "x+Z[1,2]"
  // with the cursor at 7, i goes from 6 to the Z at 3, the loop passes it, and the '+' at 2 is
  // erased.
  if (at(s.text, i) == kLimitsSeparator) {
    const int owner = limits_owner(s.text, i);
    if (owner != 0) i = owner;
  }
  while (i >= 1 && one_of(at(s.text, i), "_%^?!Z,#Q[")) --i;
  if (i < 1) return;
  if (at(s.text, i) == kLimitsClose) {
    const int owner = limits_owner(s.text, i);
    if (owner == 0) return;
    s.deleted = at(s.text, owner);
    // Sign and limits go together: for "Z[1,2]" with owner 1 and i 6 that is 6 characters.
    erase_at(s.text, owner, i - owner + 1);
    s.cursor = skip_forward(s.text, clamp_cursor(s, owner), "%_!^?#Q[]", length(s.text));
    s.changed = true;
    return;
  }
  s.deleted = at(s.text, i);
  erase_at(s.text, i);
  --s.cursor;
  s.changed = true;
}

void delete_deletion(EditorState& s, const LeftOf& left_of) {
  const int n = length(s.text);
  // The closing blank stays. The deleted field then keeps its space, so no repair runs.
  if (s.cursor == n && s.text.back() == kBlank) return;
  // Read before anything is erased, since step 4 needs to know whether the upper limit held more
  // than the character now going.
  const bool in_long_upper_limit = at(s.text, s.cursor + 1) == kLimitsClose &&
                                   at(s.text, s.cursor - 1) != kLimitsSeparator;
  int i = s.cursor;
  while (i <= n && one_of(at(s.text, i), "_%^?![],#Q")) ++i;
  if (i > n) return;
  s.changed = true;
  if (at(s.text, i) == kIntegralSign) {
    int close = i + 1;
    if (at(s.text, close) == kLimitsOpen) {
      const int separator = limits_separator(s.text, close);
      const int end = separator ? limits_close(s.text, separator) : 0;
      // Without a complete limits group only the sign itself is erased.
      close = end ? end : i;
    } else {
      close = i;
    }
    erase_at(s.text, i, close - i + 1);
    s.deleted = kIntegralSign;
    int c = skip_backward(s.text, clamp_cursor(s, i), "%_!^?,[#Q", 1);
    if (at(s.text, c) == kLimitsClose) {
      const int owner = limits_owner(s.text, c);
      if (owner) c = owner;
    }
    s.cursor = skip_forward(s.text, c, "%_!^?,[#Q", length(s.text));
    return;
  }
  s.deleted = at(s.text, i);
  erase_at(s.text, i);
  // 1. Not beyond the end.
  int c = clamp_cursor(s, s.cursor);
  // 2. Out of an emptied denominator into the numerator above.
  if (at(s.text, c) == kQuotientClose && at(s.text, c - 1) == kQuotientDivider) {
    const int pixel_x = s.pixel_x;
    --c;
    while (c > 1) {
      const bool left_enough = !left_of || (left_of(c) != 0 && left_of(c) <= pixel_x);
      if (left_enough && !one_of(at(s.text, c), kCursorSkipMarkers)) break;
      --c;
    }
  }
  // 3. Back off markers.
  c = skip_backward(s.text, c, "%_!^?,[#Q", 1);
  // 4. Off a limits close: into the upper limit when it still holds
  //    something, else to the sign that owns the group.
  if (at(s.text, c) == kLimitsClose) {
    if (in_long_upper_limit) {
      c = skip_backward(s.text, c, "%_!^?Q[,]#", 1);
    } else {
      const int owner = limits_owner(s.text, c);
      if (owner) c = owner;
    }
  }
  // 5. Forward off markers.
  s.cursor = skip_forward(s.text, c, "%_!^?,[]#Q", length(s.text));
}

void remove_end_of_root(EditorState& s, UserChannel& channel) {
  if (s.text == "#@" && s.cursor == 2 && s.deletion == DeletionKind::Delete) {
    s.text = "@";
    s.cursor = 1;
    return;
  }
  int start = s.cursor;
  if (s.deletion == DeletionKind::Backspace)
    start = skip_backward(s.text, s.cursor - 1 < 1 ? 1 : s.cursor - 1, "%_!^?#Q[]", 1);
  int opened = 0, closed = 0, removed = 0;
  for (int i = start < 1 ? 1 : start; i <= length(s.text); ++i) {
    const char c = at(s.text, i);
    if (is_root_opener(c)) {
      ++opened;
    } else if (c == kRootClose) {
      // The erased opener is no longer counted, so its closer is the first one met when each
      // opener seen so far already has its own.
      if (opened == closed) {
        removed = i;
        break;
      }
      ++closed;
    }
  }
  if (removed == 0) {
    channel.show_message(kRootEndError);
    return;
  }
  erase_at(s.text, removed);
  if (s.deletion == DeletionKind::Backspace && s.cursor > 1 && s.cursor >= removed) --s.cursor;
  s.cursor = clamp_cursor(s, s.cursor);
  s.cursor = skip_forward(s.text, s.cursor, "#]^?[%_!,Q", length(s.text));
}

namespace {

struct Repair {
  std::string_view pattern;
  std::string_view message;
};

// Patterns whose repair puts the deleted character between their two
// characters, in the order they are searched for.
constexpr Repair kSplitRepairs[] = {
    {"!%", kJoinQuotients},           {"%_", kDeleteDenominatorFirst},
    {"_^", kPowerFrontOfDenominator}, {"%^", kPowerFrontOfNumerator},
    {"^^", kDeleteHigherPower},       {"?^", kMergePowers},
};

// Characters before a power that leave it without a base.
constexpr std::string_view kNoBaseBefore = "]+-*(@[,#\x80\x81";

// Searching on after the inserted text ends the loop even if the replacement contains the pattern.
bool replace_every(std::string& t, std::string_view pattern, std::string_view with) {
  bool any = false;
  for (std::size_t p = t.find(pattern); p != std::string::npos;
       p = t.find(pattern, p + with.size())) {
    t.replace(p, pattern.size(), with);
    any = true;
  }
  return any;
}

}  // namespace

void repair_check(EditorState& s, UserChannel& channel) {
  const std::string d(1, s.deleted);
  auto repaired = [&](std::string_view message) {
    channel.show_message(message);
    s.cursor = s.previous_cursor;
  };
  if (!has_gap(s.text) && replace_every(s.text, "!^", "!)^"))
    repaired(kDeletePowerFirst);
  for (const Repair& r : kSplitRepairs) {
    // With '5' deleted from "%5_" the string holds "%_", and this rebuilds "%5_".
    const std::string with = std::string(1, r.pattern[0]) + d + r.pattern[1];
    if (replace_every(s.text, r.pattern, with)) repaired(r.message);
  }
  if (!s.text.empty() && s.text.front() == kPowerOpen) {
    s.text.insert(0, d);
    repaired(kPowerInvalidPosition);
  }
  bool any = false;
  for (std::size_t p = 1; p < s.text.size(); ++p) {
    if (s.text[p] == kPowerOpen && kNoBaseBefore.find(s.text[p - 1]) != std::string_view::npos) {
      s.text.insert(p, d);
      any = true;
      // The insertion moved the opener to p + 1; this step lands on it and the loop then goes
      // past. Otherwise a put-back character that is itself in kNoBaseBefore would be inserted
      // again without end.
      ++p;
    }
  }
  if (any) repaired(kPowerInvalidPosition);
}

void delete_backward(EditorState& s, UserChannel& channel) {
  begin_deletion(s, DeletionKind::Backspace);
  backspace_deletion(s);
  if (is_root_opener(s.deleted)) remove_end_of_root(s, channel);
  if (s.deleted != ' ') repair_check(s, channel);
}

void delete_forward(EditorState& s, UserChannel& channel, const LeftOf& left_of) {
  // On the position before the final blank Del acts as Backspace.
  if (s.cursor == length(s.text) - 1) return delete_backward(s, channel);
  begin_deletion(s, DeletionKind::Delete);
  delete_deletion(s, left_of);
  if (is_root_opener(s.deleted)) remove_end_of_root(s, channel);
  if (s.deleted != ' ') repair_check(s, channel);
}

}  // namespace tangra::editor
