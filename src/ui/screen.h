// The screen toolkit's run state: the framebuffer everything draws into,
// the presenter that shows it and brings input back, the toolkit font, the
// event queue with its pending keystrokes, the mouse pointer, the windows
// open on the screen and the snapshot fields. One Screen lives for the run
// of the interactive program; every toolkit call takes it first.
//
// Events are read in this order: events put back into the queue, then the
// pending keystrokes (each as a key press), then the presenter's input.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ui/constants.h"
#include "ui/font.h"
#include "ui/framebuffer.h"
#include "ui/presenter.h"
#include "ui/snapshot.h"

namespace tangra::ui {

class Window;
class MenuBar;

class Screen {
 public:
  // font: the toolkit's labels and symbols (the symbol font ICON2).
  Screen(Presenter& presenter, Framebuffer& fb, const Font& font);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Framebuffer& fb() { return fb_; }
  const Framebuffer& fb() const { return fb_; }
  const Font& font() const { return font_; }
  int font_height() const { return font_.height; }
  // Height of one line of toolkit text.
  int line_height() const { return font_.height + kLineGap; }
  const Theme& theme() const { return theme_; }
  Presenter& presenter() { return presenter_; }
  Rect bounds() const { return Rect{0, 0, fb_.width(), fb_.height()}; }

  // ---- events ------------------------------------------------------------------------
  // Shows the screen and waits for the next event; a Timer event comes back
  // when a timer started with start_timer runs out first. Throws InputEnded
  // when the presenter has no more input (a headless script ran out).
  Event wait_event();
  // Returns at once: true with an event when one is waiting (queued events
  // and pending keystrokes included).
  bool poll_event(Event& e);
  // Puts an event back: it is read before anything else.
  void push_event(const Event& e);
  // Empties the queue of put-back events (not the pending keystrokes).
  void flush_events();
  // Keystrokes delivered as key presses before any real input ("SD" opens
  // the Solve pull-down and chooses Differentiate).
  void type_ahead(std::string_view keys);
  const std::string& pending_keys() const { return pending_; }
  void clear_pending_keys() { pending_.clear(); }
  // The shift state of the last event read.
  int shift_state() const { return shift_; }
  std::uint64_t now_ms() { return presenter_.now_ms(); }
  // A Timer event is delivered once, ms milliseconds from now; a second
  // call moves it.
  void start_timer(int ms);
  void stop_timer() { timer_running_ = false; }

  // ---- mouse pointer -----------------------------------------------------------------
  bool mouse_present() const { return mouse_.present; }
  const MouseState& mouse() const { return mouse_; }
  void show_pointer() { mouse_.show(); }
  void hide_pointer() { mouse_.hide(); }
  void place_pointer(int x, int y);
  // 1 shown, 0 hidden, below 0 hidden by nested hides.
  int pointer_level() const { return mouse_.show_level; }

  // ---- windows and menu bar ----------------------------------------------------------
  // Open windows from the bottom up; Window registers itself.
  const std::vector<const Window*>& windows() const { return windows_; }
  void attach(const Window* w) { windows_.push_back(w); }
  void detach(const Window* w);
  const Window* top_window() const { return windows_.empty() ? nullptr : windows_.back(); }
  // The menu bar on the screen, if any (MenuBar::show sets it).
  const MenuBar* menu_bar() const { return menu_bar_; }
  void set_menu_bar(const MenuBar* bar) { menu_bar_ = bar; }

  // ---- snapshots -----------------------------------------------------------------------
  SnapshotRegistry& snapshots() { return snapshots_; }
  // The whole snapshot: screen, menu, windows, pointer, pending keys, and
  // the registered fields.
  std::string snapshot_json() const;

  // Draws the screen through the presenter now (wait_event does it too).
  void present();

 private:
  // A put-back event or a pending keystroke, when there is one.
  bool poll_queued(Event& e);

  Presenter& presenter_;
  Framebuffer& fb_;
  const Font& font_;
  const Theme& theme_;
  MouseState mouse_;
  std::deque<Event> queue_;
  std::string pending_;
  int shift_ = 0;
  bool timer_running_ = false;
  std::uint64_t timer_due_ = 0;
  std::vector<const Window*> windows_;
  const MenuBar* menu_bar_ = nullptr;
  SnapshotRegistry snapshots_;
};

}  // namespace tangra::ui
