// The command line of tangra: a font-file argument (a name, a full stop
// and an at sign) and the options V (video mode), P (default printer) and
// M (no beginner's messages), each a letter in either case followed by a
// number.
#pragma once

#include <string>
#include <vector>

#include "platform/text_screen.h"

namespace tangra::app {

struct StartupOptions {
  int video = -1;             // -1: none given
  int default_printer = -1;   // both default printer settings
  bool no_beginner_messages = false;
  std::string description_font = "MEDIUM.FNT";
};

inline constexpr std::size_t kMaxFontArgument = 12;

// Reads the arguments (without the program name). On an unrecognised
// option letter prints its message and the valid options on the text
// screen and returns false: the run ends with exit code 1.
bool read_options(const std::vector<std::string>& args, StartupOptions& out, platform::TextScreen& text);

// Whether an argument names the description font: at most 12 characters
// ending in ".@" with at least one character before the full stop.
bool is_font_argument(const std::string& arg);

}  // namespace tangra::app
