// The message box: a small modal window with one or two lines of text and
// one or two buttons at a fixed place, through which everything that has
// something to tell the user, or a yes/no question to ask, does it. A
// variant draws a line from the box to the character at fault.
#pragma once

#include <string>
#include <string_view>

#include "app/shell_constants.h"
#include "platform/text_screen.h"
#include "ui/screen.h"

namespace tangra::app {

// The one or two lines of a message.
struct MessageLines {
  std::string first;
  std::string second;  // empty: one line
};

// Lines of a message: texts of more than 40 characters are split at the
// first blank after the middle, else at the last blank before it (the blank
// begins the second line). Root openers show as '|'; each line holds at
// most 159 characters.
MessageLines split_message(std::string_view text);
// Lines of a question: split only at the first blank after the middle.
MessageLines split_question(std::string_view text);

class MessageBox {
 public:
  // bell: where the bell sounds when a box cannot be opened.
  MessageBox(ui::Screen& screen, platform::TextScreen& bell);

  // A box with the text and an OK button (O; Enter and Esc close it too).
  void show(std::string_view text);
  void show(std::string_view text, std::string_view appended);
  void show(std::string_view text, long number);
  // Yes (Y) and No (N; Esc too); true only for Yes.
  bool ask(std::string_view question);
  // As show, with a line from the box to (x, y) while the box is shown.
  void point_at(std::string_view text, int x, int y);
  // The pointing box starts from x 20 again (each confirmed expression).
  void reset_pointing_x() { pointing_x_ = kMessageX; }
  int pointing_x() const { return pointing_x_; }

  // The text of the box on the screen, for snapshots ("" when none).
  const std::string& shown() const { return shown_; }
  // How many boxes have been opened so far.
  long count() const { return count_; }

 private:
  // Opens the box at (x, y) and runs it; false when it could not be opened.
  bool run(const MessageLines& lines, bool question, int x, int y, bool& yes);
  void show_at(std::string_view text, int x, int y);

  ui::Screen& screen_;
  platform::TextScreen& bell_;
  int pointing_x_ = kMessageX;
  std::string shown_;
  long count_ = 0;
};

}  // namespace tangra::app
