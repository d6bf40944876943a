// The one event record that flows from a presenter (window or script)
// through the screen toolkit's queue to the program. Key and mouse events
// come from the presenter; timer, menu, command and scroll events are made
// by the toolkit.
#pragma once

namespace tangra::platform {

enum class EventKind {
  None,
  Key,         // character, scan, shift
  MouseDown,   // button pressed at (x, y); buttons holds the buttons down
  MouseUp,     // button released at (x, y)
  MouseMove,   // pointer moved to (x, y)
  Timer,       // a timer of the toolkit ran out
  Menu,        // a pull-down entry was chosen: menu, item (and sub in a submenu)
  Command,     // a menu bar item without pull-down was chosen: code = its index
  Scroll,      // a scroll bar was used: code = ScrollAction, value = offset
  Close,       // the program window's close control (asks Quit's question)
  CloseBox,    // the close control of a toolkit window (a scroll box)
};

// Buttons of the mouse, as bits.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;

// What a scroll bar reports.
enum ScrollAction { kScrollPageUp = 1, kScrollPageDown = 2, kScrollThumb = 3, kScrollLineUp = 4,
                    kScrollLineDown = 5 };

struct Event {
  EventKind kind = EventKind::None;
  int character = 0;  // key: character code, 0 for extended keys
  int scan = 0;       // key: PC scan code
  int shift = 0;      // shift state at the time of the event (every event)
  int x = 0, y = 0;   // pointer position at the time of the event (every event)
  int buttons = 0;    // mouse buttons down
  int menu = -1;      // Menu: bar item
  int item = -1;      // Menu: entry of its pull-down
  int sub = -1;       // Menu: entry of the submenu, -1 when not in one
  int code = 0;       // Command: bar item; Scroll: ScrollAction
  int value = 0;      // Scroll thumb: pointer offset within the bar
  int extent = 0;     // Scroll thumb: length of the bar
  bool from_keyboard = false;  // Menu/Command: chosen by a key rather than the mouse
};

inline bool is_key(const Event& e) { return e.kind == EventKind::Key; }

}  // namespace tangra::platform
