// The web presenter: the framebuffer drawn into the page's canvas, and the
// page's keyboard and mouse brought back as the same event records the
// other presenters give (character, PC scan code, shift state).
//
// The page (web/tangra_shell.html) keeps a queue of the browser's input
// events; this presenter takes them from it. While the queue is empty, a
// wait gives the browser its turn (emscripten_sleep, which Asyncify turns
// into a return to the browser's event loop and a resumption later), so the
// modal loops keep their shape. A poll during a solve gives the browser a
// turn now and then too, so that Esc reaches the solve's stop poll.
//
// At every wait the presenter hands the page the run's state snapshot (the
// same JSON a headless run's "state" command writes), for tests.
#pragma once

#include <memory>

#include "ui/presenter.h"

namespace tangra::app {

// How the page hands over one input event (the numbers the page's queue
// holds, in this order).
struct WebInput {
  int type = 0;       // kWebKey, kWebMouseDown, kWebMouseUp, kWebMouseMove
  int character = 0;  // key: the character the key gives (with Shift), 0 for a named key
  int base = 0;       // key: the key's unshifted character on a US keyboard (for Ctrl, Alt)
  int name = 0;       // key: 1.. in kWebKeyNames, 0 for a character key
  int mods = 0;       // kWebShift | kWebCtrl | ...
  int x = 0, y = 0;   // mouse: screen pixel
  int button = 0;     // mouse: 0 left, 2 right (the browser's numbers)
};

inline constexpr int kWebKey = 1;
inline constexpr int kWebMouseDown = 2;
inline constexpr int kWebMouseUp = 3;
inline constexpr int kWebMouseMove = 4;

inline constexpr int kWebShift = 1;
inline constexpr int kWebCtrl = 2;
inline constexpr int kWebAlt = 4;
inline constexpr int kWebNumLock = 8;
inline constexpr int kWebCapsLock = 16;

// Turns one of the page's events into the event record; false for input the
// program has no use for. mouse follows the pointer and buttons.
bool event_of_web_input(const WebInput& in, ui::Event& out, ui::MouseState& mouse);

std::unique_ptr<ui::Presenter> make_web_presenter();

}  // namespace tangra::app
