// The window presenter: the framebuffer in an SDL2 window, scaled to the
// screen's 4:3 shape with sharp pixels, resizable; SDL's keys become PC key
// events (character, scan code, shift state), the mouse is mapped to screen
// pixels, and the window's close control becomes a Close event.
//
// SDL2 is optional at build time: without it make_window_presenter says so
// and returns nothing, and the program runs with the headless presenter
// only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/presenter.h"

namespace tangra::ui {

inline constexpr std::string_view kWindowTitle = "Tangra";

// Whether this build has the window presenter.
bool window_presenter_built();
// A window presenter whose first size is scale times 640 x 480 (the mode's
// width by three quarters of it); nullptr with the reason in error when this
// build has none.
std::unique_ptr<Presenter> make_window_presenter(int scale, std::string& error);

// How a key of the window becomes a PC key, apart from SDL so that it is
// tested without a display: the key's unshifted character (what SDL's key
// code is for printable keys: 'a', '1', '/') or its name (platform
// named_key: "Enter", "Up", "F1" ...), with the modifiers held. False for
// keys the program has no use for (Shift alone, ...).
struct WindowKey {
  int character = 0;      // 32 to 126, unshifted; 0 for a named key
  std::string_view name;  // empty for a character key
  bool shift = false, ctrl = false, alt = false, num_lock = false, caps_lock = false;
};
bool pc_key_of(const WindowKey& k, Event& out);

}  // namespace tangra::ui
