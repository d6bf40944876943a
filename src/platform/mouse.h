// The mouse as a mouse driver reports it: whether there is one, where the
// pointer is, which buttons are down, and the pointer's show level.
//
// The show level counts show and hide calls as a mouse driver does: 1 is
// shown, 0 hidden, below 0 hidden by nested hides; showing never raises it
// above 1, so "hide, draw, show" leaves a hidden pointer hidden.
#pragma once

namespace tangra::platform {

struct MouseState {
  bool present = false;
  int x = 0, y = 0;
  int buttons = 0;
  int show_level = 0;

  bool visible() const { return present && show_level >= 1; }
  void show() {
    if (show_level < 1) ++show_level;
  }
  void hide() { --show_level; }
};

}  // namespace tangra::platform
