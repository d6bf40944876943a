// The text screen on the terminal.
#include "platform/text_screen.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "platform/keyboard.h"

namespace tangra::platform {

// Prints through stdio but reads keys straight from the descriptor, with a recorded variant that
// hands out stored keys.
void TerminalTextScreen::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int TerminalTextScreen::read_key() {
  // The read below bypasses stdio, so a prompt still in the buffer would not be seen before the
  // wait.
  std::fflush(stdout);
  termios saved{};
  const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    // Without ICANON a key arrives before Enter is pressed.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  unsigned char c = 0;
  const ssize_t got = ::read(STDIN_FILENO, &c, 1);
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return got == 1 ? c : kCharEsc;
}

int RecordedTextScreen::read_key() {
  if (static_cast<std::size_t>(keys_read) >= keys_.size()) return kCharEsc;
  return static_cast<unsigned char>(keys_[keys_read++]);
}

}  // namespace tangra::platform
