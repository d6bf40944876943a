// The text screen: what the program prints before the graphics screen is
// set up and after it is shut down (option messages, the usage text, the
// disk prompts, "Run aborted."), and the one key a disk prompt waits for.
#pragma once

#include <string>
#include <string_view>

namespace tangra::platform {

class TextScreen {
 public:
  virtual ~TextScreen() = default;
  // Writes text exactly as given.
  virtual void write(std::string_view text) = 0;
  // Waits for one key and returns its character; the end of input counts as
  // Esc.
  virtual int read_key() = 0;

  void line(std::string_view text) {
    write(text);
    write("\n");
  }
};

// Standard output, and one key from the terminal (without waiting for
// Enter when standard input is a terminal).
class TerminalTextScreen : public TextScreen {
 public:
  void write(std::string_view text) override;
  int read_key() override;
};

// A text screen in memory, for tests: what was written, and the keys to
// hand out (Esc when they run out).
class RecordedTextScreen : public TextScreen {
 public:
  explicit RecordedTextScreen(std::string keys = {}) : keys_(std::move(keys)) {}
  void write(std::string_view text) override { output += text; }
  int read_key() override;

  std::string output;
  int keys_read = 0;

 private:
  std::string keys_;
};

}  // namespace tangra::platform
