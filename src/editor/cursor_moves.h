// Moving the cursor through the picture of the expression: the arrow keys
// probe the layout around the cursor character for the nearest other
// character in that direction, and a mouse click takes the character under
// the pointer.
#pragma once

#include "editor/editor_state.h"

namespace tangra {
class MathLayout;
}

namespace tangra::editor {

// An arrow key (its scan code) moves the cursor geometrically through the
// layout of the current string. Returns true when the cursor moved; else
// cursor and pixel position stay as they were.
bool move_by_arrow(EditorState& s, const MathLayout& layout, int scan);

// A click at (x, y): the cursor pixel position becomes the point, and the
// character there, when there is one other than the cursor, becomes the
// cursor. Returns true when the cursor moved.
bool move_by_click(EditorState& s, const MathLayout& layout, int x, int y);

// After a redraw the cursor pixel position is the left and top of the
// cursor character.
void place_pixel_on_cursor(EditorState& s, const MathLayout& layout);

}  // namespace tangra::editor
