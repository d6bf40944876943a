// The script reader: splits lines, names the command, checks its operands.
#include "platform/script.h"

#include <charconv>

namespace tangra::platform {

namespace {

// Turns the text of a script into a list of commands, or into one line number and a message.
// parse_script cuts the text at line feeds, applies the limits, skips blank and comment lines and
// hands each remaining line, trimmed, to read_command. That splits off the first word, picks the
// operation by it and checks the operands, answering an empty string for a good line. The commands
// reach the caller only once the whole text has passed.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first word of s and the rest after one run of blanks.
std::string_view split_word(std::string_view s, std::string_view& rest) {
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  // When s is a single word, end equals s.size(); substr then gives an empty view, so rest is
  // empty and not an error.
  rest = trim(s.substr(end));
  return word;
}

// from_chars takes no leading blanks and no plus sign, and stops at the first character that is no
// digit. The test p == end therefore refuses "12x", where it stops at the x, and ec refuses a
// number too large for an int. A number outside low..high is still stored in out, so out counts
// only after true.
bool read_int(std::string_view word, int low, int high, int& out) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end && out >= low && out <= high;
}

// Reads exactly n integers in 0..high from the operands.
bool read_ints(std::string_view operands, int n, int high, int* out) {
  // Each turn takes one word off the front. With n = 2, "10" fails on the empty second word, and
  // "10 20 30" fails at the end because "30" is left over.
  for (int i = 0; i < n; ++i) {
    std::string_view rest;
    const std::string_view word = split_word(operands, rest);
    if (!read_int(word, 0, high, out[i])) return false;
    operands = rest;
  }
  return operands.empty();
}

// Tabs and bytes above 126 are refused, but an empty text passes, so callers test for emptiness
// first.
bool printable(std::string_view s) {
  for (unsigned char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

// Checks one command line; an empty message means it is good.
std::string read_command(std::string_view line, ScriptCommand& c) {
  std::string_view operands;
  const std::string_view name = split_word(line, operands);
  const std::string coordinates =
      "needs " + std::string(name == "drag" ? "four" : "two") + " whole numbers from 0 to " +
      std::to_string(kMaxScriptCoordinate);
  if (name == "key") {
    c.op = ScriptOp::Key;
    if (operands.empty()) return "key needs a key name (Enter, Esc, Tab, ..., or one character)";
    const auto key = named_key(operands);
    if (!key) return "unknown key '" + std::string(operands) + "'";
    c.key = *key;
  } else if (name == "type") {
    c.op = ScriptOp::Type;
    // The text is everything after "type ", inner blanks included.
    std::string_view text = line.substr(name.size());
    // Only the one separator after the name goes: "type" followed by two blanks and "x" types a
    // blank and then x.
    if (!text.empty()) text.remove_prefix(1);
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty()) return "type needs a text";
    if (!printable(text)) return "type takes printable characters only";
    c.text = std::string(text);
  } else if (name == "alt" || name == "ctrl") {
    c.op = ScriptOp::Key;
    // The size test comes first because operands[0] must not be read from an empty view.
    const auto key = operands.size() == 1 ? (name == "alt" ? alt_key(operands[0]) : ctrl_key(operands[0]))
                                          : std::nullopt;
    if (!key)
      return name == "alt" ? "alt needs one letter or digit" : "ctrl needs one letter";
    c.key = *key;
  } else if (name == "numlock") {
    c.op = ScriptOp::NumLock;
    if (operands != "on" && operands != "off") return "numlock needs 'on' or 'off'";
    c.on = operands == "on";
  } else if (name == "move" || name == "click") {
    c.op = name == "move" ? ScriptOp::Move : ScriptOp::Click;
    int v[2];
    if (!read_ints(operands, 2, kMaxScriptCoordinate, v)) return std::string(name) + " " + coordinates;
    c.x = v[0];
    c.y = v[1];
  } else if (name == "drag") {
    c.op = ScriptOp::Drag;
    int v[4];
    if (!read_ints(operands, 4, kMaxScriptCoordinate, v)) return "drag " + coordinates;
    c.x = v[0];
    c.y = v[1];
    c.x2 = v[2];
    c.y2 = v[3];
  } else if (name == "close") {
    c.op = ScriptOp::Close;
    if (!operands.empty()) return "close takes nothing after it";
  } else if (name == "wait") {
    c.op = ScriptOp::Wait;
    if (!read_ints(operands, 1, kMaxScriptWait, &c.ms))
      return "wait needs a number of milliseconds from 0 to " + std::to_string(kMaxScriptWait);
  } else if (name == "snap" || name == "state") {
    c.op = name == "snap" ? ScriptOp::Snap : ScriptOp::State;
    if (operands.empty()) return std::string(name) + " needs a file name";
    if (!printable(operands)) return std::string(name) + ": the file name has a control character";
    // The name is the whole rest of the line, so "snap my screen.png" names the file "my
    // screen.png".
    c.text = std::string(operands);
  } else {
    return "unknown command '" + std::string(name) + "'";
  }
  return {};
}

}  // namespace

std::string ScriptError::text() const { return "line " + std::to_string(line) + ": " + message; }

bool parse_script(std::string_view text, std::vector<ScriptCommand>& out, ScriptError& error) {
  // Cleared at once, while the commands gather in a local list, so out is empty after any failure.
  out.clear();
  std::vector<ScriptCommand> commands;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a line feed ends at the end of the text; at then lies beyond it and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank and comment lines are skipped, so reported numbers match the lines of
    // the script.
    ++number;
    auto fail = [&](std::string message) {
      error.line = number;
      error.message = std::move(message);
      return false;
    };
    if (static_cast<std::size_t>(number) > kMaxScriptLines)
      return fail("the script is longer than " + std::to_string(kMaxScriptLines) + " lines");
    if (raw.size() > kMaxScriptLineLength)
      return fail("the line is longer than " + std::to_string(kMaxScriptLineLength) + " characters");
    if (raw.find('\0') != std::string_view::npos) return fail("the line holds a zero byte");
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand c;
    c.line = number;
    std::string message = read_command(line, c);
    if (!message.empty()) return fail(std::move(message));
    commands.push_back(std::move(c));
  }
  out = std::move(commands);
  return true;
}

bool script_uses_mouse(const std::vector<ScriptCommand>& script) {
  for (const ScriptCommand& c : script)
    if (c.op == ScriptOp::Move || c.op == ScriptOp::Click || c.op == ScriptOp::Drag) return true;
  return false;
}

}  // namespace tangra::platform
