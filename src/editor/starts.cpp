/*
 * Begins a quotient, a power or a root at the cursor, each after its own checks. start_quotient
 * picks the numerator on a copy, so a refusal leaves s.text alone, then puts in the opener and
 * leaves the rest in s.pending. start_power leaves its whole tail in s.pending and does not touch
 * the text. start_root writes opener and closer into the text itself. Positions count from 1 and
 * an insertion shifts those behind it, so the order of insertions matters.
 */
#include "editor/starts.h"

#include <string>

#include "editor/editor_keys.h"
#include "editor/editor_limits.h"
#include "editor/editor_messages.h"
#include "editor/editor_text.h"
#include "editor/insertion.h"
#include "notation/editor_notation.h"

namespace tangra::editor {

namespace {

constexpr std::string_view kPlaceholders = "xx";

// Clearing key and pending leaves the rest of the action nothing to insert for the refused key.
void refuse(EditorState& s, UserChannel& channel, std::string_view message) {
  channel.show_message(message);
  s.key = 0;
  s.pending.clear();
}

// Drops blanks from both ends of the stretch [start, end] (routine adjust_quot).
void drop_edge_blanks(std::string_view t, int& start, int& end, UserChannel& channel) {
  while (start <= end && at(t, start) == kBlank) ++start;
  // The message does not stop the work. A stretch of blanks alone leaves start one past end, which
  // step 8 refuses unless step 7 finds a later end.
  if (start > length(t)) channel.show_message(kAdjustQuotEnd);
  while (end >= start && at(t, end) == kBlank) --end;
  if (end < 1) channel.show_message(kAdjustQuotStart);
}

// The first position of the numerator for a cursor at cur (routine backpedal).
// 0 refuses.
int numerator_start(std::string_view t, const StructureMap& map, int cur) {
  if (at(t, cur) == ')') {
    if (cur == 1) return 0;
    int start = term_start(t, map, cur);
    if (at(t, start) == kLimitsClose) ++start;
    return start;
  }
  int start = term_start(t, map, cur - 1);
  // Widen until the stretch up to the cursor closes no structure opened
  // before it.
  for (bool widened = true; widened;) {
    // A closer whose partner lies before start would split a structure. With start 5 and a closer
    // at 6 paired with 2, start is taken again from 6, and the scan begins anew because the wider
    // stretch can hold further closers.
    widened = false;
    for (int i = start; i <= cur && i <= length(t); ++i) {
      const int partner = map.partner[static_cast<std::size_t>(i)];
      if (partner != 0 && partner < start && one_of(at(t, i), "?!#]d")) {
        start = term_start(t, map, i);
        widened = true;
        break;
      }
    }
  }
  return start;
}

}  // namespace

void start_quotient(EditorState& s, UserChannel& channel) {
  // 1. Placement.
  if (at(s.text, s.cursor) == kGap) {
    const char before = at(s.text, s.cursor - 1);
    if (before == kPowerOpen) return refuse(s, channel, kQuotientAfterPowerGap);
    if (before == kQuotientDivider) return refuse(s, channel, kQuotientAfterDenominatorGap);
    if (before == '(') return refuse(s, channel, kQuotientAfterBracket);
  }
  if (one_of(at(s.text, s.cursor), "+-")) return refuse(s, channel, kQuotientOnSign);
  // 2. Room.
  if (!room_for(s, kQuotientRoom, channel)) {
    // room_for has shown its own message, so refuse, which would show another, is not used.
    s.key = 0;
    s.pending.clear();
    return;
  }
  s.keep_gaps = true;

  // 3. The numerator is chosen on a copy.
  std::string t = s.text;
  int cur = s.cursor;
  bool after_structure = false;
  int remembered = 0;
  if (t == "@") return refuse(s, channel, kQuotientNotAllowed);
  while (!t.empty() && t.back() == kBlank) {
    // A cursor on the last blank moves back with the end: for x@ and cursor 2, cur becomes 1 and t
    // becomes x.
    if (cur == length(t)) {
      const char before = at(t, cur - 1);
      if (one_of(before, "#!")) {
        after_structure = true;
        remembered = cur - 1;
      } else if (one_of(before, "%_^Q[]")) {
        return refuse(s, channel, kQuotientNotAllowed);
      }
      --cur;
    }
    t.pop_back();
  }
  if (t.empty()) return refuse(s, channel, kQuotientNotAllowed);
  if (after_structure) {
    // The placeholders give the cursor a character to stand on behind the structure. For %1_2!@
    // with the cursor at 6, remembered is 5, t becomes %1_2!xx and cur is 6.
    t += kPlaceholders;
    cur = remembered + 1;
  }
  // Made once blanks and placeholders are settled, since partner is indexed by positions in t.
  const StructureMap map = map_structure(t);

  // 4. Where the numerator starts.
  int start = numerator_start(t, map, cur);
  if (start == 0) return refuse(s, channel, kQuotientNotAllowed);

  // 5. Where it ends.
  int end = 0;
  if (after_structure) {
    end = remembered;
    cur = remembered;
    while (start <= end && at(t, start) == kBlank) ++start;
  } else {
    end = term_end(t, map, start);
    drop_edge_blanks(t, start, end, channel);
  }
  // 6. Length.
  if (end - start + 6 >= kMaxQuotientSpan) return refuse(s, channel, kQuotientTooLong);
  // 7. A numerator that ends before the cursor ends with the term at the cursor.
  if (end < cur) {
    // With start 1, a first term ending at 2 and the cursor at 4, the end is taken from the term
    // at 4, so the numerator spans more than one term.
    end = term_end(t, map, cur);
    drop_edge_blanks(t, start, end, channel);
  }
  // 8. The cursor must lie in it. A numerator of gaps alone would be empty
  //    once the gaps close.
  if (cur < start || cur > end || end < start) return refuse(s, channel, kQuotientNotAllowed);
  bool only_gaps = true;
  for (int i = start; i <= end; ++i) only_gaps = only_gaps && at(t, i) == kGap;
  if (only_gaps) return refuse(s, channel, kQuotientNotAllowed);

  // 9. Open the quotient; the ordinary insertion adds "_&!".
  insert_at(t, start, std::string(1, kQuotientOpen));
  // The placeholders are still the last two characters, as the opener went in before them.
  if (after_structure) t.erase(t.size() - kPlaceholders.size());
  s.text = t;
  // One for the opener and one to stand behind the numerator: a numerator at position 1 is now at
  // 2, and the cursor goes to 3, where the tail belongs.
  s.cursor = end + 2;
  s.pending = "_&!";
  s.key = '_';
  s.started_quotient = true;
}

void start_power(EditorState& s, UserChannel& channel) {
  const char before = at(s.text, s.cursor - 1);
  // The cases with messages of their own come first; the last test gathers the others.
  if (at(s.text, s.cursor) == kGap) {
    if (before == kPowerOpen) return refuse(s, channel, kPowerAfterPowerGap);
    if (before == kQuotientDivider) return refuse(s, channel, kPowerAfterDenominatorGap);
  }
  if (before == kPowerClose) return refuse(s, channel, kPowerAfterPower);
  if (before == kRootClose) return refuse(s, channel, kPowerAfterRoot);
  if (before == kQuotientClose) return refuse(s, channel, kPowerAfterQuotient);
  if (s.cursor == 1 || one_of(before, "[,]+-*(@%_^") || is_root_opener(before))
    return refuse(s, channel, kPowerNotAllowed);
  s.pending = "^&?";
  s.keep_gaps = true;
  s.started_power = true;
}

void start_root(EditorState& s, UserChannel& channel) {
  // The root goes straight into the text, so pending must be empty, also when room_for refuses.
  s.pending.clear();
  if (!room_for(s, kRootRoom, channel)) return;
  const StructureMap map = map_structure(s.text);
  const int e = term_end(s.text, map, s.cursor);
  int p = e + 1;
  // Keeps the closer in front of the final blank: for x@, cursor 1 and a term end of 2, p drops
  // from 3 to 2.
  if (p >= length(s.text) && s.text.back() == kBlank) p = e;
  if (p <= s.cursor) {
    insert_at(s.text, s.cursor, "&#");
  } else {
    // The closer goes in before the opener, because an opener at the cursor would shift p by one.
    insert_at(s.text, p, "#");
  }
  const char opener = s.key == kKeySquareRoot ? kRootSquare : kRootCube;
  insert_at(s.text, s.cursor, std::string(1, opener));
  // Keeps the cursor on the character it was on, or on the gap of an empty root.
  ++s.cursor;
  s.keep_gaps = true;
  s.changed = true;
}

}  // namespace tangra::editor
