// The toolkit's run state: event reading, pointer, window list, snapshots.
#include "ui/screen.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "ui/menu_bar.h"
#include "ui/window.h"

namespace tangra::ui {

// Merges put-back events, typed-ahead keys and presenter input into one stream. wait_event and
// poll_event both ask poll_queued first and turn to the presenter only when it has nothing. The
// presenter updates mouse_ as it reads, and shift_ keeps the shift state of its last event, so the
// Key and Timer events made here can carry both. The presenter, framebuffer and font are held by
// reference and must outlive the Screen.
Screen::Screen(Presenter& presenter, Framebuffer& fb, const Font& font)
    : presenter_(presenter), fb_(fb), font_(font), theme_(theme_for(fb.colours())) {
  mouse_.present = presenter.has_mouse();
}

void Screen::present() { presenter_.present(fb_, mouse_); }

Event Screen::wait_event() {
  Event e;
  // A queued event returns before present, so a run of typed-ahead keys is handled without
  // redrawing between them.
  if (poll_queued(e)) return e;
  present();
  for (;;) {
    int timeout = -1;
    if (timer_running_) {
      const std::uint64_t now = presenter_.now_ms();
      // The test comes first because the unsigned difference would wrap once the timer is overdue.
      // Due at 1500, a time of 1200 gives 300 and 1600 gives 0.
      timeout = now >= timer_due_ ? 0 : static_cast<int>(timer_due_ - now);
    }
    switch (presenter_.wait_event(e, timeout, mouse_)) {
      case WaitResult::Event:
        shift_ = e.shift;
        return e;
      case WaitResult::Timeout:
        if (!timer_running_) continue;
        // Cleared before delivery, so the timer fires once per start_timer.
        timer_running_ = false;
        e = Event{};
        e.kind = EventKind::Timer;
        e.shift = shift_;
        e.x = mouse_.x;
        e.y = mouse_.y;
        return e;
      case WaitResult::InputEnded:
        throw InputEnded{presenter_.input_position()};
    }
  }
}

bool Screen::poll_queued(Event& e) {
  if (!queue_.empty()) {
    e = queue_.front();
    queue_.pop_front();
    return true;
  }
  if (pending_.empty()) return false;
  const char c = pending_.front();
  pending_.erase(0, 1);
  e = Event{};
  e.kind = EventKind::Key;
  e.character = static_cast<unsigned char>(c);
  e.scan = platform::scan_code_of(c);
  e.shift = shift_;
  e.x = mouse_.x;
  e.y = mouse_.y;
  return true;
}

bool Screen::poll_event(Event& e) {
  if (poll_queued(e)) return true;
  if (!presenter_.poll_event(e, mouse_)) return false;
  shift_ = e.shift;
  return true;
}

// The last event pushed is read first: after pushing A, then B, B comes back before A. When the
// queue is full the new event is dropped.
void Screen::push_event(const Event& e) {
  if (static_cast<int>(queue_.size()) < kMaxQueuedEvents) queue_.push_front(e);
}

void Screen::flush_events() { queue_.clear(); }

// Keys beyond the limit are dropped from the end: with room for 3, "ABCDE" adds "ABC".
void Screen::type_ahead(std::string_view keys) {
  const std::size_t room = kMaxPendingKeys > static_cast<int>(pending_.size())
                               ? kMaxPendingKeys - pending_.size()
                               : 0;
  pending_ += keys.substr(0, std::min(room, keys.size()));
}

// A negative time counts as 0, so the timer is due at once, though queued events still come before
// it.
void Screen::start_timer(int ms) {
  timer_running_ = true;
  timer_due_ = presenter_.now_ms() + static_cast<std::uint64_t>(std::max(ms, 0));
}

void Screen::place_pointer(int x, int y) {
  // The inner max keeps the upper bound from falling below 0 on an empty framebuffer, which
  // std::clamp does not allow.
  mouse_.x = std::clamp(x, 0, std::max(fb_.width() - 1, 0));
  mouse_.y = std::clamp(y, 0, std::max(fb_.height() - 1, 0));
  presenter_.place_pointer(mouse_.x, mouse_.y);
}

void Screen::detach(const Window* w) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
}

std::string Screen::snapshot_json() const {
  JsonWriter j;
  j.begin_object();
  j.key("screen").begin_object();
  j.key("width").value(fb_.width());
  j.key("height").value(fb_.height());
  j.key("colours").value(fb_.colours());
  j.end_object();
  j.key("menu");
  if (menu_bar_) menu_bar_->describe(j);
  else j.null();
  j.key("windows").begin_array();
  for (const Window* w : windows_) w->describe(j);
  j.end_array();
  j.key("pointer").begin_object();
  j.key("present").value(mouse_.present);
  j.key("shown").value(mouse_.visible());
  j.key("level").value(mouse_.show_level);
  j.key("x").value(mouse_.x);
  j.key("y").value(mouse_.y);
  j.end_object();
  j.key("pending_keys").value(pending_);
  // Registered fields go into the same top-level object as "screen" and "windows", so their names
  // share one set of keys.
  snapshots_.write_fields(j);
  j.end_object();
  return j.str();
}

}  // namespace tangra::ui
