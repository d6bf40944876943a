// The user channel of the interactive program: the solver's messages and
// questions go to the message box, and its stop request (Esc or C pressed
// during a solve) is read from the presenter's events.
//
// The stop poll runs inside every string search of a solve, millions of
// times, so it is rate-limited: it counts calls and looks at the clock
// every kStopPollCalls of them, and asks the presenter for events at most
// every kStopPollMs milliseconds. Keys other than Esc and C read by the
// poll are kept, in order, for after the solve.
#pragma once

#include <chrono>

#include "app/message_box.h"
#include "core/user_channel.h"
#include "ui/screen.h"

namespace tangra::app {

class MessageChannel : public UserChannel {
 public:
  MessageChannel(MessageBox& box, ui::Screen& screen) : box_(box), screen_(screen) {}

  void show_message(std::string_view text) override { box_.show(text); }
  using UserChannel::show_message;
  bool ask_yes_no(std::string_view question) override { return box_.ask(question); }
  void point_at(std::string_view text, int x, int y) override { box_.point_at(text, x, y); }
  bool stop_requested() override;

  // Counts of the polls, for the benchmark and tests.
  long calls() const { return calls_; }
  long pumps() const { return pumps_; }

 private:
  bool pump();

  MessageBox& box_;
  ui::Screen& screen_;
  long calls_ = 0;
  long pumps_ = 0;
  int countdown_ = 0;
  std::chrono::steady_clock::time_point last_pump_{};
};

// Whether a key stops a solve: Esc, or C in either case.
bool is_stop_key(const ui::Event& e);

}  // namespace tangra::app
