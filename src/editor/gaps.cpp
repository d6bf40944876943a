#include "editor/gaps.h"

#include <string>

#include "editor/editor_keys.h"
#include "editor/editor_limits.h"
#include "editor/editor_messages.h"
#include "editor/editor_text.h"
#include "notation/editor_notation.h"

namespace tangra::editor {

namespace {

struct GapPlace {
  char marker;
  bool after;  // the gap goes after the marker instead of before it
};
// In this order: before an opening quotient, before and after its close,
// before the close of a power and of a root, before a divider, a limits
// separator and a limits close, and before a power.
constexpr GapPlace kGapPlaces[] = {
    {kQuotientOpen, false},   {kQuotientClose, false}, {kQuotientClose, true},
    {kPowerClose, false},     {kRootClose, false},     {kQuotientDivider, false},
    {kLimitsSeparator, false}, {kLimitsClose, false},  {kPowerOpen, false},
};

}  // namespace

void open_gaps(EditorState& s, UserChannel& channel) {
  bool any = false;
  bool full = false;
  for (const GapPlace& place : kGapPlaces) {
    for (int p = 1; p <= length(s.text) && !full; ++p) {
      if (at(s.text, p) != place.marker) continue;
      if (length(s.text) + 1 > kMaxGapsLength) {
        channel.show_message(kNoRoomForGaps);
        full = true;
        break;
      }
      const int gap_at = place.after ? p + 1 : p;
      insert_at(s.text, gap_at, std::string(1, kGap));
      if (s.cursor >= p) ++s.cursor;
      any = true;
      ++p;  // past the marker's new place
    }
    if (full) break;
  }
  for (std::size_t twice = s.text.find("&&"); twice != std::string::npos;
       twice = s.text.find("&&")) {
    s.text.erase(twice, 1);
    if (s.cursor >= static_cast<int>(twice) + 1) --s.cursor;
  }
  if (!any) channel.show_message(kNothingToOpen);
  s.gaps_open = true;
  s.keep_gaps = true;
  s.changed = true;
}

void decide_keep_gaps(EditorState& s) {
  // Home and End close the gaps after moving, like the arrows.
  const bool cursor_key = s.key == 0 && (is_arrow_scan(s.scan) || s.scan == platform::scan::kHome ||
                                         s.scan == platform::scan::kEnd);
  if (at(s.text, s.cursor) == kGap && !cursor_key &&
      s.key != kKeyEnter && s.key != kKeyEsc)
    s.keep_gaps = true;
  if (s.key == kKeyEnter || s.key == kKeyEsc) s.keep_gaps = true;
}

void close_gaps(EditorState& s) {
  if (!has_gap(s.text)) return;
  if (s.pending == "Z[,]" && s.insertion_due) --s.cursor;
  const bool right = s.key == 0 && s.scan == platform::scan::kRight;
  for (std::size_t gap = s.text.find(kGap); gap != std::string::npos; gap = s.text.find(kGap)) {
    const int pos = static_cast<int>(gap) + 1;
    s.text.erase(gap, 1);
    if (s.cursor >= pos) {
      --s.cursor;
      if (right) {
        while (s.cursor < length(s.text) && one_of(at(s.text, s.cursor), kCursorSkipMarkers))
          ++s.cursor;
      } else {
        while (s.cursor > 0 && one_of(at(s.text, s.cursor), kCursorSkipMarkers)) --s.cursor;
      }
    }
  }
  s.changed = true;
  if (s.key != kKeyEnter && s.key != kKeyEsc) {
    s.key = 0;
    s.scan = 0;
  }
}

}  // namespace tangra::editor
