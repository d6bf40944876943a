// Reading the command line.
#include "app/options.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace tangra::app {

namespace {

// The rest of an argument as a decimal number: optional sign, then digits
// up to the first other character; 0 when there are none.
int number_after_letter(const std::string& arg) {
  // Starts after the option letter: "P27" gives 27, "V-1" gives -1, "V2x" gives 2 and a bare "V"
  // gives 0.
  std::size_t i = 1;
  bool negative = false;
  if (i < arg.size() && (arg[i] == '-' || arg[i] == '+')) negative = arg[i++] == '-';
  long value = 0;
  for (; i < arg.size() && std::isdigit(static_cast<unsigned char>(arg[i])); ++i) {
    value = value * 10 + (arg[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

// Prints the letter as the user typed it, not in upper case.
void unrecognised(char letter, platform::TextScreen& text) {
  text.line(std::string("Note; unrecognised startup option '") + letter + "'.");
  text.line("Valid options are:");
  text.line("\tP to set a default printer,");
  text.line("\tV to set the video mode,");
  text.line("\tM to disable beginner's messages,");
  text.line("\txxxxxxxx.@ for a font file.");
  text.line("");
  text.line("e.g. TANGRA V0 P27");
  text.line("Look inside the file TANGRUN.BAT for details.");
  text.line("");
  text.line("Run ends.");
}

}  // namespace

bool is_font_argument(const std::string& arg) {
  const std::size_t n = arg.size();
  return n >= 3 && n <= kMaxFontArgument && arg[n - 1] == '@' && arg[n - 2] == '.';
}

// Arguments are read from left to right, so a repeated option or font takes its last value. On
// failure, out keeps what was read before the bad letter.
bool read_options(const std::vector<std::string>& args, StartupOptions& out, platform::TextScreen& text) {
  for (const std::string& arg : args) {
    // Tested before the option letters, because a font name such as "P.@" would otherwise be read
    // as the P option.
    if (is_font_argument(arg)) {
      out.description_font = arg;
      continue;
    }
    // Arguments that do not begin with a letter, such as "27" or "/V0", are passed over without a
    // message.
    if (arg.empty() || !std::isalpha(static_cast<unsigned char>(arg[0]))) continue;
    switch (std::toupper(static_cast<unsigned char>(arg[0]))) {
      case 'V': out.video = number_after_letter(arg); break;
      case 'P': out.default_printer = number_after_letter(arg); break;
      // Whatever follows the M is ignored, so "M0" also turns the messages off.
      case 'M': out.no_beginner_messages = true; break;
      default:
        unrecognised(arg[0], text);
        return false;
    }
  }
  return true;
}

}  // namespace tangra::app
