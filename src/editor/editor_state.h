// The state of the expression editor: the string being edited and its
// cursor, the current action, the display state of the edit box and the
// one-time hints. One editor exists at a time; its operations are free
// functions over this record.
#pragma once

#include <string>

#include "core/user_channel.h"

namespace tangra {
class MathLayout;
}

namespace tangra::editor {

enum class EditMode { Differentiate, Find };

// Hints for beginners: each is shown at most once per run; the start-up
// option M marks them all as shown.
struct EditorHints {
  bool edit_buttons_shown = false;
  bool power_shown = false;
  bool quotient_shown = false;
  bool mouse_shown = false;
  void suppress_all() { edit_buttons_shown = power_shown = quotient_shown = mouse_shown = true; }
};

// The drawing area inside the prompt window.
struct EditBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int start_row_line() const { return top + (bottom - top) / 2; }
  int start_x() const { return left + 20; }
};

enum class DeletionKind { Backspace, Delete };

struct EditorState {
  // The string in editor notation and the cursor (1-based; the character the
  // cursor stands on; insertions go before it).
  std::string text = "@";
  int cursor = 1;
  int previous_cursor = 1;  // the cursor at the start of the current action

  EditMode mode = EditMode::Differentiate;
  std::string opening;  // the string as the command opened the editor

  // ---- the current action ----
  int key = 0;           // character; 0 for a special key
  int scan = 0;          // scan code of a special key, else 0
  std::string pending;   // what the ordinary insertion puts in
  bool ctrl = false;
  bool alt = false;
  bool keep_gaps = false;
  bool insertion_due = false;   // the ordinary insertion was due (even if it refused)
  bool started_power = false;   // the power or quotient hint follows this action
  bool started_quotient = false;
  bool changed = false;         // the string must be redrawn
  bool no_erase = false;        // the old cursor highlight need not be removed
  char deleted = ' ';           // the character a deletion removed last
  DeletionKind deletion = DeletionKind::Backspace;

  // ---- the edit box ----
  bool gaps_open = false;  // gaps drawn as the gap box
  EditBox box;
  int row_line = 0;        // where the layout starts: row line and x
  int scroll_x = 0;
  int pixel_x = 0;         // cursor pixel position: arrows and Delete use it,
  int pixel_y = 0;         // clicks and probes set it
  bool mouse_present = false;
  EditorHints hints;
};

// Puts the row line and scroll origin at their start values for the box.
inline void reset_scroll(EditorState& s) {
  s.row_line = s.box.start_row_line();
  s.scroll_x = s.box.start_x();
}

}  // namespace tangra::editor
