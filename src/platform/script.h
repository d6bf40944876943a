// The script of a headless run: one command a line, read whole and checked
// before anything runs, so that a mistake on line 40 is reported before the
// program has done the first 39.
//
//   key NAME        a key (Enter, Esc, Tab, ShiftTab, Backspace, Delete,
//                   Insert, Space, Up, Down, Left, Right, Home, End, PgUp,
//                   PgDn, F1 to F10, or one printable character)
//   type TEXT       each character of TEXT as a key press
//   alt X, ctrl X   X with Alt (letter or digit) or Ctrl (letter) held
//   numlock on|off  the Num Lock state of the events that follow
//   move X Y        the pointer to screen pixel (X, Y)
//   click X Y       left button pressed and released at (X, Y)
//   drag X Y X2 Y2  left button pressed at (X, Y), moved, released at (X2, Y2)
//   close           the window's close control
//   wait MS         lets MS milliseconds pass (for the toolkit's timers)
//   snap FILE.png   writes a picture of the screen as it stands
//   state FILE.json writes a snapshot of what is on the screen
//   # ...           a comment; blank lines are skipped
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace tangra::platform {

inline constexpr std::size_t kMaxScriptLineLength = 1000;
inline constexpr std::size_t kMaxScriptLines = 100000;
inline constexpr int kMaxScriptCoordinate = 4095;
inline constexpr int kMaxScriptWait = 3600000;  // one hour, in milliseconds

enum class ScriptOp { Key, Type, NumLock, Move, Click, Drag, Close, Wait, Snap, State };

struct ScriptCommand {
  ScriptOp op = ScriptOp::Key;
  int line = 0;      // 1-based line of the script
  Key key;           // Key
  std::string text;  // Type: the characters; Snap, State: the file name
  bool on = false;   // NumLock
  int x = 0, y = 0, x2 = 0, y2 = 0;  // Move, Click, Drag
  int ms = 0;        // Wait
};

struct ScriptError {
  int line = 0;
  std::string message;
  // "line 3: unknown command 'kee'"
  std::string text() const;
};

// Reads a whole script. On the first malformed line returns false with its
// line number and what is wrong; out then holds nothing.
bool parse_script(std::string_view text, std::vector<ScriptCommand>& out, ScriptError& error);

// Whether the script uses the mouse (move, click, drag): a headless run has
// a mouse only then.
bool script_uses_mouse(const std::vector<ScriptCommand>& script);

}  // namespace tangra::platform
