// The one interface through which the solver talks to the user. Each front
// end implements it: the interactive program with its message box, the
// command-line solver on the terminal, the tests with a recorder.
#pragma once

#include <string>
#include <string_view>

namespace tangra {

class UserChannel {
 public:
  virtual ~UserChannel() = default;
  // Shows a message and waits until the user has read it.
  virtual void show_message(std::string_view text) = 0;
  // Asks a yes/no question; true only for yes.
  virtual bool ask_yes_no(std::string_view question) = 0;
  // Shows a message with a line to a place on the screen (x, y in pixels).
  // Off screen this is an ordinary message.
  virtual void point_at(std::string_view text, int x, int y) { show_message(text); }
  // Polled inside every string search while a solve runs; true abandons it.
  virtual bool stop_requested() { return false; }

  // Short forms with a text or a number appended.
  void show_message(std::string_view text, std::string_view appended) {
    std::string joined(text);
    joined += appended;
    show_message(joined);
  }
  void show_message(std::string_view text, long number) {
    show_message(text, std::to_string(number));
  }
};

// A channel that says nothing and answers yes; for callers without a user.
class SilentChannel : public UserChannel {
 public:
  void show_message(std::string_view) override {}
  bool ask_yes_no(std::string_view) override { return true; }
};

}  // namespace tangra
