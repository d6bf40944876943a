#include "editor/cursor_moves.h"

#include "editor/editor_limits.h"
#include "platform/keyboard.h"
#include "typeset/mathp3.h"

namespace tangra::editor {

namespace {

// One probe: the pixel position moves to the point, and the probe succeeds
// when a character other than the cursor's lies there.
struct Prober {
  EditorState& s;
  const MathLayout& layout;
  int found = 0;
  bool at(int x, int y) {
    s.pixel_x = x;
    s.pixel_y = y;
    const int pos = layout.character_at(x, y);
    if (pos != 0 && pos != s.cursor) found = pos;
    return found != 0;
  }
};

bool opens_sideways(unsigned char c, bool left) {
  return c == 'Z' || c == kSquareRoot || c == kCubeRoot || c == (left ? '(' : ')');
}

}  // namespace

bool move_by_arrow(EditorState& s, const MathLayout& layout, int scan) {
  namespace sc = platform::scan;
  if (s.cursor < 1 || s.cursor > layout.length()) return false;
  const LayoutRecord& r = layout.record(s.cursor);
  if (r.character == 0) return false;
  const int saved_x = s.pixel_x, saved_y = s.pixel_y;
  const int h2 = (r.centre - r.top) / 2;
  const bool left = scan == sc::kLeft, right = scan == sc::kRight;
  Prober probe{s, layout};

  bool done = false;
  // 1. Beside a bracket, integral or root sign: along its whole height.
  if ((left || right) && opens_sideways(r.character, left)) {
    const ui::Rect box = layout.cursor_box(s.cursor);
    const int from = box.top - 1, to = box.top + box.height - 2;
    const int x = left ? r.left - kEdgeProbeOffset : r.right + kEdgeProbeOffset;
    for (int y = from; y <= to && !done; y += kEdgeProbeStepY) done = probe.at(x, y);
  }
  // 2. Up and Down: rows of three probes moving away from the character.
  if (!done && (scan == sc::kUp || scan == sc::kDown)) {
    const bool up = scan == sc::kUp;
    int y = up ? r.top + h2 - 2 : r.centre + h2 + 2;
    for (int i = 0; i < kProbeSteps && !done; ++i) {
      y += up ? -kProbeStep : kProbeStep;
      done = probe.at(r.right - 1, y) || probe.at(r.left + 1, y) ||
             probe.at((r.left + r.right) / 2, y);
    }
  }
  // 3. Left and Right: columns of four probes moving away.
  if (!done && (left || right)) {
    const int y1 = r.top + h2 - 6;
    const int y2 = r.centre + h2 + 6;
    const int ym = (r.top + h2 + y2 - 6) / 2;
    const int y0 = r.top + h2 - 2;
    int x = left ? r.left : r.right;
    for (int i = 0; i < kProbeSteps && !done; ++i) {
      x += left ? -kProbeStep : kProbeStep;
      done = probe.at(x, y0) || probe.at(x, y2) || probe.at(x, y1) || probe.at(x, ym);
    }
  }
  if (!done) {
    s.pixel_x = saved_x;
    s.pixel_y = saved_y;
    return false;
  }
  s.cursor = probe.found;
  return true;
}

bool move_by_click(EditorState& s, const MathLayout& layout, int x, int y) {
  s.pixel_x = x;
  s.pixel_y = y;
  const int pos = layout.character_at(x, y);
  if (pos == 0 || pos == s.cursor) return false;
  s.cursor = pos;
  return true;
}

void place_pixel_on_cursor(EditorState& s, const MathLayout& layout) {
  if (s.cursor < 1 || s.cursor > layout.length()) return;
  const LayoutRecord& r = layout.record(s.cursor);
  s.pixel_x = r.left;
  s.pixel_y = r.top;
}

}  // namespace tangra::editor
