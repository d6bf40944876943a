// The headless presenter: script in, pictures and snapshots out.
#include "ui/headless_presenter.h"

#include <fstream>

#include "platform/keyboard.h"

namespace tangra::ui {

using platform::ScriptCommand;
using platform::ScriptOp;

// has_mouse_ is worked out from script_, since the parameter has been moved from by then. This
// relies on script_ being declared before has_mouse_ in the class.
HeadlessPresenter::HeadlessPresenter(std::vector<ScriptCommand> script)
    : script_(std::move(script)), has_mouse_(platform::script_uses_mouse(script_)) {}

bool HeadlessPresenter::open(const VideoMode&, std::string&) { return true; }

void HeadlessPresenter::present(const Framebuffer& fb, const MouseState& mouse) {
  // Only the address is kept, so a later Snap shows the pixels as they are at that moment; fb must
  // still exist then.
  shown_ = &fb;
  mouse_ = mouse;
}

std::string HeadlessPresenter::input_position() const {
  if (last_line_ == 0) return "the script gave no input";
  return "the script ended after line " + std::to_string(last_line_);
}

// Stamps the script's current Num Lock state on the event; key commands add their own shift bits
// to it.
Event HeadlessPresenter::make_event(platform::EventKind kind, int x, int y, int buttons) const {
  Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.buttons = buttons;
  e.shift = num_lock_ ? platform::kShiftNumLock : 0;
  return e;
}

void HeadlessPresenter::write_snap(const std::string& path, int line) {
  if (!shown_) throw PresenterFailure{"script line " + std::to_string(line) + ": nothing is on the screen yet"};
  // The pointer is drawn on a copy, so it never gets into the framebuffer the program draws on.
  Framebuffer copy = *shown_;
  if (mouse_.visible()) draw_pointer(copy, mouse_.x, mouse_.y);
  std::string error;
  if (!write_png(copy, path, error))
    throw PresenterFailure{"script line " + std::to_string(line) + ": cannot write " + path + ": " + error};
}

void HeadlessPresenter::write_state(const std::string& path, int line) {
  std::ofstream out(path, std::ios::binary);
  if (out) out << (snapshot_ ? snapshot_() : std::string("{}")) << "\n";
  // Catches both a failed open, where the write above is skipped, and a write that failed.
  if (!out)
    throw PresenterFailure{"script line " + std::to_string(line) + ": cannot write " + path};
}

// Carries out commands until one queues input or a Wait reaches the deadline; both return true,
// and timed_out tells them apart. Snap, State and NumLock act at once and the loop goes on.
bool HeadlessPresenter::expand_next(int timeout_ms, bool& timed_out) {
  // The clock moves only through Wait commands, not real time. A negative timeout_ms means no
  // deadline.
  const std::uint64_t deadline = timeout_ms >= 0 ? clock_ms_ + static_cast<std::uint64_t>(timeout_ms) : 0;
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_++];
    last_line_ = c.line;
    const int left = platform::kButtonLeft;
    switch (c.op) {
      case ScriptOp::Snap: write_snap(c.text, c.line); break;
      case ScriptOp::State: write_state(c.text, c.line); break;
      case ScriptOp::NumLock: num_lock_ = c.on; break;
      case ScriptOp::Wait:
        clock_ms_ += static_cast<std::uint64_t>(c.ms);
        // The whole Wait is spent even when it passes the deadline: with a timeout of 100, a Wait
        // of 300 gives one Timeout and moves the clock on by 300.
        if (timeout_ms >= 0 && clock_ms_ >= deadline) {
          timed_out = true;
          return true;
        }
        break;
      case ScriptOp::Key: {
        Event e = make_event(platform::EventKind::Key, mouse_.x, mouse_.y, 0);
        e.character = c.key.character;
        e.scan = c.key.scan;
        e.shift |= c.key.shift;
        ready_.push_back(e);
        return true;
      }
      case ScriptOp::Type:
        // The whole text is queued at once, so a Snap after it runs only when the program has
        // taken every key and waits again.
        for (char ch : c.text) {
          const auto key = platform::character_key(ch);
          Event e = make_event(platform::EventKind::Key, mouse_.x, mouse_.y, 0);
          e.character = key->character;
          e.scan = key->scan;
          e.shift |= key->shift;
          ready_.push_back(e);
        }
        return true;
      case ScriptOp::Move:
        ready_.push_back(make_event(platform::EventKind::MouseMove, c.x, c.y, 0));
        return true;
      case ScriptOp::Click:
        // The move comes first, so the program sees the pointer in place before the button goes
        // down.
        ready_.push_back(make_event(platform::EventKind::MouseMove, c.x, c.y, 0));
        ready_.push_back(make_event(platform::EventKind::MouseDown, c.x, c.y, left));
        ready_.push_back(make_event(platform::EventKind::MouseUp, c.x, c.y, 0));
        return true;
      case ScriptOp::Drag:
        ready_.push_back(make_event(platform::EventKind::MouseMove, c.x, c.y, 0));
        ready_.push_back(make_event(platform::EventKind::MouseDown, c.x, c.y, left));
        ready_.push_back(make_event(platform::EventKind::MouseMove, c.x2, c.y2, left));
        ready_.push_back(make_event(platform::EventKind::MouseUp, c.x2, c.y2, 0));
        return true;
      case ScriptOp::Close:
        ready_.push_back(make_event(platform::EventKind::Close, mouse_.x, mouse_.y, 0));
        return true;
    }
  }
  return false;
}

WaitResult HeadlessPresenter::wait_event(Event& e, int timeout_ms, MouseState& mouse) {
  // Leftover events of the last command go out first; the script and its clock advance only when
  // none remain.
  if (ready_.empty()) {
    bool timed_out = false;
    if (!expand_next(timeout_ms, timed_out)) return WaitResult::InputEnded;
    if (timed_out) return WaitResult::Timeout;
  }
  e = ready_.front();
  ready_.pop_front();
  if (e.kind == platform::EventKind::MouseMove || e.kind == platform::EventKind::MouseDown ||
      e.kind == platform::EventKind::MouseUp) {
    mouse.x = e.x;
    mouse.y = e.y;
    mouse.buttons = e.buttons;
    // The presenter's own copy is updated too, as later key events and the pointer in a Snap take
    // their position from it.
    mouse_.x = e.x;
    mouse_.y = e.y;
  } else {
    // Other events get the caller's pointer position in place of the one set when they were
    // queued.
    e.x = mouse.x;
    e.y = mouse.y;
  }
  return WaitResult::Event;
}

}  // namespace tangra::ui
