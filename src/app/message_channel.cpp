// The interactive program's user channel and its rate-limited stop poll.
#include "app/message_channel.h"

#include <vector>

#include "app/shell_constants.h"
#include "platform/keyboard.h"

namespace tangra::app {

bool is_stop_key(const ui::Event& e) {
  return e.kind == ui::EventKind::Key &&
         (e.character == platform::kCharEsc || e.character == 'c' || e.character == 'C');
}

bool MessageChannel::stop_requested() {
  ++calls_;
  if (--countdown_ > 0) return false;
  countdown_ = kStopPollCalls;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_pump_ < std::chrono::milliseconds(kStopPollMs)) return false;
  last_pump_ = now;
  return pump();
}

bool MessageChannel::pump() {
  ++pumps_;
  std::vector<ui::Event> kept;
  ui::Event e;
  bool stop = false;
  while (screen_.poll_event(e)) {
    if (is_stop_key(e)) {
      stop = true;
      break;
    }
    if (e.kind == ui::EventKind::Key || e.kind == ui::EventKind::Close) kept.push_back(e);
  }
  // Put back what was read, in the order it came, in front of anything
  // still waiting.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) screen_.push_event(*it);
  return stop;
}

}  // namespace tangra::app
