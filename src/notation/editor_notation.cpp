/*
 * Finds the partner of a structural marker by scanning outward from it and counting nested
 * structures, and repairs the string after an edit. The finders work on the text alone and keep
 * nothing between calls, so a position they return is stale once the text changes. The removers
 * change text and cursor together, so the cursor stays with its character. On each edit
 * restore_invariants moves the cursor, then removes, then settles the trailing blanks;
 * clean_for_confirm repeats the removals until neither finds work.
 */
#include "notation/editor_notation.h"


namespace tangra {

namespace {

// 1-based character access; 0 outside the text.
char at(std::string_view text, int pos) {
  return pos >= 1 && pos <= static_cast<int>(text.size()) ? text[pos - 1] : '\0';
}

int length(std::string_view text) { return static_cast<int>(text.size()); }

// First position after from at which opener/closer counting returns to zero.
template <typename IsOpen, typename IsClose>
int matching_close(std::string_view text, int from, IsOpen is_open, IsClose is_close) {
  // The opener at from is already counted, so the scan starts one past it.
  int depth = 1;
  for (int i = from + 1; i <= length(text); ++i) {
    char c = at(text, i);
    if (is_open(c)) {
      ++depth;
    } else if (is_close(c) && --depth == 0) {
      return i;
    }
  }
  return 0;
}

}  // namespace

// A divider belongs to pos when the quotients opened since then are all closed: in "%%1_2!_3!"
// from 1, the '_' at 4 is nested and 7 is returned.
int quotient_divider(std::string_view text, int pos) {
  int opened = 0, closed = 0;
  for (int i = pos + 1; i <= length(text); ++i) {
    char c = at(text, i);
    if (c == kQuotientDivider && opened == closed) return i;
    if (c == kQuotientOpen) ++opened;
    if (c == kQuotientClose) ++closed;
  }
  return 0;
}

int quotient_close(std::string_view text, int divider) {
  int opened = 0, closed = 0;
  for (int i = divider + 1; i <= length(text); ++i) {
    char c = at(text, i);
    if (c == kQuotientClose && opened == closed) return i;
    if (c == kQuotientOpen) ++opened;
    if (c == kQuotientClose) ++closed;
  }
  return 0;
}

// Scanning leftwards swaps the roles: a '!' enters a nested quotient and a '%' leaves it.
int quotient_open(std::string_view text, int divider) {
  int depth = 0;
  for (int i = divider - 1; i >= 1; --i) {
    char c = at(text, i);
    if (c == kQuotientClose) {
      ++depth;
    } else if (c == kQuotientOpen) {
      if (depth == 0) return i;
      --depth;
    }
  }
  return 0;
}

int power_close(std::string_view text, int pos) {
  return matching_close(text, pos, [](char c) { return c == kPowerOpen; },
                        [](char c) { return c == kPowerClose; });
}

int root_close(std::string_view text, int pos) {
  return matching_close(text, pos, is_root_opener, [](char c) { return c == kRootClose; });
}

// A nested group brings one ',' for its '[', so commas can act as closers: in "[[1,2],3]" from 1
// the answer is 7.
int limits_separator(std::string_view text, int pos) {
  return matching_close(text, pos, [](char c) { return c == kLimitsOpen; },
                        [](char c) { return c == kLimitsSeparator; });
}

int limits_close(std::string_view text, int separator) {
  return matching_close(text, separator, [](char c) { return c == kLimitsSeparator; },
                        [](char c) { return c == kLimitsClose; });
}

int find_outside_powers(std::string_view text, int from, int to, char target) {
  int powers = 0, limits = 0;
  for (int i = from; i <= to && i <= length(text); ++i) {
    const char c = at(text, i);
    // Tested before counting, so target may itself be an opening marker.
    if (c == target && powers == 0 && limits == 0) return i;
    if (c == kPowerOpen) ++powers;
    else if (c == kPowerClose) --powers;
    else if (c == kLimitsOpen) ++limits;
    else if (c == kLimitsClose) --limits;
  }
  return 0;
}

int integral_close(std::string_view text, int pos) {
  int depth = 1;
  int limits = 0;
  for (int i = pos + 1; i <= length(text); ++i) {
    char c = at(text, i);
    if (c == kLimitsOpen) ++limits;
    if (c == kLimitsClose && limits > 0) --limits;
    // A 'd' or 'Z' inside limits must not change the depth.
    if (limits > 0) continue;
    if (c == kIntegralSign) ++depth;
    if (c == 'd' && --depth == 0) return i;
  }
  return 0;
}

bool remove_empty_powers(std::string& text, int& cursor) {
  bool changed = false;
  std::size_t hit;
  while ((hit = text.find("^?")) != std::string::npos) {
    int pos = static_cast<int>(hit) + 1;
    text.erase(hit, 2);
    // In "a^?b" a cursor on b goes from 4 to 2, and one on '?' from 3 to 2.
    if (cursor >= pos + 2) {
      cursor -= 2;
    } else if (cursor > pos) {
      cursor = pos;
    }
    changed = true;
  }
  if (cursor < 1) cursor = 1;
  return changed;
}

bool remove_empty_quotients(Context& cx, std::string& text, int& cursor) {
  bool changed = false;
  std::size_t from = 0;
  std::size_t hit;
  while ((hit = text.find("_!", from)) != std::string::npos) {
    int divider = static_cast<int>(hit) + 1;
    int open = quotient_open(text, divider);
    if (open == 0) {
      cx.channel->show_message(kNullQuotMessage);
      // Steps past the unmatched pair, or the loop would find it forever.
      from = hit + 2;
      continue;
    }
    text.erase(hit, 2);
    // The '%' lies left of the erased pair, so open is still valid here.
    text.erase(static_cast<std::size_t>(open - 1), 1);
    // One step back for each erased character before the cursor: in "%a_!b" a cursor on b goes
    // from 5 to 2.
    int removed_before = (cursor > open ? 1 : 0) + (cursor > divider ? 1 : 0) +
                         (cursor > divider + 1 ? 1 : 0);
    cursor -= removed_before;
    from = 0;
    changed = true;
  }
  if (cursor < 1) cursor = 1;
  return changed;
}

void restore_invariants(Context& cx, std::string& text, int& cursor) {
  if (cursor < 1) cursor = 1;
  while (cursor <= length(text) && kCursorSkipMarkers.find(at(text, cursor)) != std::string_view::npos)
    ++cursor;
  remove_empty_powers(text, cursor);
  remove_empty_quotients(cx, text, cursor);
  // The blank is added before trimming, which stops at the cursor: "x@@@" with cursor 2 becomes
  // "x@", with cursor 4 it stays.
  if (text.empty() || text.back() != kBlank) text += kBlank;
  while (length(text) > 2 && cursor < length(text) && text.ends_with("@@")) text.pop_back();
}

std::string clean_for_confirm(Context& cx, std::string_view editor_text) {
  std::string text;
  for (char c : editor_text)
    if (c != kGap) text += c;
  // The removers need a cursor; its value is not used afterwards.
  int cursor = 1;
  // Removing an empty power can empty a denominator and the other way round.
  for (std::size_t round = 0; round <= editor_text.size(); ++round) {
    // Both run in each round: "%a_^?!" becomes "%a_!", then "a".
    bool powers = remove_empty_powers(text, cursor);
    bool quotients = remove_empty_quotients(cx, text, cursor);
    if (!powers && !quotients) break;
  }
  return text;
}

// Blanks and gaps are dropped first so that spacing cannot hide a match. The closing '?' is part
// of each pattern, so "^%1_2!+1?" does not count as a power one half.
bool root_display_from(std::string_view editor_text) {
  std::string bare;
  for (char c : editor_text)
    if (c != kGap && c != kBlank) bare += c;
  for (std::string_view typed_fraction : {"^(%1_2!)?", "^(%1_3!)?", "^%1_2!?", "^%1_3!?"})
    if (bare.find(typed_fraction) != std::string::npos) return false;
  return true;
}

}  // namespace tangra
