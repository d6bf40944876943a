// A presenter puts the framebuffer in front of a person or a test and
// brings their input back as events. The toolkit and the shell talk to it
// through these few calls only; nothing above it knows which one runs (the
// headless presenter of the tests and of scripted pictures, or the SDL2
// window).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/event.h"
#include "platform/mouse.h"
#include "ui/framebuffer.h"

namespace tangra::ui {

using platform::Event;
using platform::EventKind;
using platform::MouseState;

enum class WaitResult {
  Event,      // an event was read
  Timeout,    // the time given ran out first
  InputEnded  // no more input will come (a headless script ran out)
};

class Presenter {
 public:
  virtual ~Presenter() = default;

  // Opens a screen of the mode's size; false with the reason when it cannot
  // (no display for a window).
  virtual bool open(const VideoMode& mode, std::string& error) = 0;
  // Shows the framebuffer, with the pointer drawn over it when it is visible.
  virtual void present(const Framebuffer& fb, const MouseState& mouse) = 0;
  // Waits for the next key, mouse or close event; timeout_ms < 0 waits for
  // ever. The mouse state's position and buttons follow the events read.
  virtual WaitResult wait_event(Event& e, int timeout_ms, MouseState& mouse) = 0;
  // Returns at once: true with an event when one is waiting.
  virtual bool poll_event(Event& e, MouseState& mouse) = 0;
  // Milliseconds since the presenter opened.
  virtual std::uint64_t now_ms() = 0;
  // Whether there is a mouse; moving the pointer on request.
  virtual bool has_mouse() const = 0;
  virtual void place_pointer(int x, int y) = 0;
  virtual void close() = 0;

  // Where a headless run's "state" command gets its snapshot (JSON text).
  // Presenters without scripts ignore it.
  virtual void set_snapshot_source(std::function<std::string()> source) {}
  // A line telling where the input stands, for the message of an ended run.
  virtual std::string input_position() const { return {}; }
};

// Draws the mouse pointer's arrow into fb with its tip at (x, y).
void draw_pointer(Framebuffer& fb, int x, int y);

}  // namespace tangra::ui

namespace tangra::ui {

// Thrown by the toolkit when the presenter says no more input will come
// while the program waits for it: the run ends (exit code 4).
struct InputEnded {
  std::string where;  // the presenter's input position
};

// A presenter that cannot go on (a picture or snapshot that cannot be
// written): the run ends with the message.
struct PresenterFailure {
  std::string message;
};

}  // namespace tangra::ui
