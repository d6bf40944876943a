// Messages shown on the toolkit the way the message box shows them: a
// dialog with the text and OK, which a script closes with Enter. Every text
// is recorded too.
#pragma once

#include <string>

#include "support/recording_channel.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace tangra::print::test {

class DialogChannel : public tangra::test::RecordingChannel {
 public:
  explicit DialogChannel(ui::Screen& screen) : screen_(screen) {}
  using RecordingChannel::show_message;
  void show_message(std::string_view text) override {
    RecordingChannel::show_message(text);
    ui::DialogSpec d;
    d.kind = "message";
    d.lines = {std::string(text)};
    d.buttons = {{'O', 1, "OK"}};
    d.keys = {ui::enter_key(1), ui::esc_key(1)};
    ui::run_dialog(screen_, d);
  }

 private:
  ui::Screen& screen_;
};

}  // namespace tangra::print::test
