// The message box: line splitting, the box, the question, the pointing box.
#include "app/message_box.h"

#include <algorithm>
#include <cstdlib>

#include "ui/dialog.h"
#include "ui/snapshot.h"

namespace tangra::app {

namespace {

// Equal to kYes, so run also sets yes to true when an OK box is closed.
constexpr int kOk = 1;
constexpr int kYes = 1;
constexpr int kNo = 0;

// Cuts the text to kMessageLineLength before replacing characters, and works on a copy, so the
// caller's text is untouched.
std::string line_buffer(std::string_view text) {
  std::string line(text.substr(0, std::min(text.size(), kMessageLineLength)));
  for (char& c : line)
    if (c == '\x80' || c == '\x81') c = '|';
  return line;
}

// The blank stays at the start of the second line, so joining the two lines gives the message back
// with its spacing, as run does for shown_.
MessageLines split_at(std::string_view text, std::size_t blank) {
  if (blank == std::string_view::npos) return {line_buffer(text), {}};
  return {line_buffer(text.substr(0, blank)), line_buffer(text.substr(blank))};
}

// The first blank after the middle: at a 1-based position above half the
// length.
std::size_t blank_after_middle(std::string_view text) {
  // For 41 characters the test first holds at i = 20, as 2 * 21 = 42 exceeds 41 while 2 * 20 = 40
  // does not.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == ' ' && 2 * (i + 1) > text.size()) return i;
  return std::string_view::npos;
}

}  // namespace

MessageLines split_message(std::string_view text) {
  if (text.size() <= kMessageSplitLength) return split_at(text, std::string_view::npos);
  std::size_t blank = blank_after_middle(text);
  // With no blank after the middle, the last blank in the text lies at or before it. A text
  // without blanks stays on one line.
  if (blank == std::string_view::npos) blank = text.rfind(' ');
  return split_at(text, blank);
}

// Unlike split_message, a long question whose blanks all come early stays on one line.
MessageLines split_question(std::string_view text) {
  if (text.size() <= kMessageSplitLength) return split_at(text, std::string_view::npos);
  return split_at(text, blank_after_middle(text));
}

MessageBox::MessageBox(ui::Screen& screen, platform::TextScreen& bell) : screen_(screen), bell_(bell) {}

bool MessageBox::run(const MessageLines& lines, bool question, int x, int y, bool& yes) {
  ui::DialogSpec d;
  d.kind = question ? "question" : "message";
  d.x = x;
  d.y = y;
  d.lines = {lines.first};
  if (!lines.second.empty()) d.lines.push_back(lines.second);
  if (question) {
    d.buttons = {{'Y', kYes, "Yes"}, {'N', kNo, "No"}};
    d.keys = {ui::esc_key(kNo)};
  } else {
    d.buttons = {{'O', kOk, "OK"}};
    d.keys = {ui::enter_key(kOk), ui::esc_key(kOk)};
  }
  // Tested before any state changes, so a box that does not fit leaves count_, shown_ and yes as
  // they were.
  if (!ui::Dialog::fits(screen_, d)) return false;
  ++count_;
  // Kept because one box may open while another is up; the outer text must then return. Restore
  // puts it back even if the dialog is left by an exception.
  const std::string kept = shown_;
  shown_ = lines.second.empty() ? lines.first : lines.first + lines.second;
  ui::SnapshotField field = screen_.snapshots().add("message", [this](ui::JsonWriter& j) { j.value(shown_); });
  struct Restore {
    std::string& shown;
    const std::string kept;
    ~Restore() { shown = kept; }
  } restore{shown_, kept};
  ui::Dialog box(screen_, d);
  yes = box.run() == kYes;
  return true;
}

// The failure message is tried once and its result ignored, so a screen too small for either box
// ends with just the bell.
void MessageBox::show_at(std::string_view text, int x, int y) {
  bool yes = false;
  if (run(split_message(text), false, x, y, yes)) return;
  bell_.write("\a");
  run(split_message(kMessageFailed), false, x, y, yes);
}

void MessageBox::show(std::string_view text) { show_at(text, kMessageX, kMessageY); }

void MessageBox::show(std::string_view text, std::string_view appended) {
  std::string joined(text);
  joined += appended;
  show(joined);
}

void MessageBox::show(std::string_view text, long number) { show(text, std::to_string(number)); }

bool MessageBox::ask(std::string_view question) {
  bool yes = false;
  if (run(split_question(question), true, kMessageX, kMessageY, yes)) return yes;
  bell_.write("\a");
  run(split_message(kMessageFailed), false, kMessageX, kMessageY, yes);
  // yes cannot be returned here: the OK button of the failure box sets it to true.
  return false;
}

void MessageBox::point_at(std::string_view text, int x, int y) {
  // Keeps the box below the point, and never higher than the usual message place.
  const int top = std::max(y + kPointBelow, kMessageY);
  int left = pointing_x_;
  // Where the line from the point to (left + 140, top + 50) crosses the
  // box's top edge.
  auto crossing = [&] {
    const int far_x = left + kPointLineDx;
    const int far_y = top + kPointLineDy;
    if (far_y == y) return far_x;
    // Similar triangles, in whole numbers. For point (300, 100), left 20 and top 150, the far end
    // is (160, 200) and the crossing is 300 - 140 * 50 / 100 = 230.
    return x + (far_x - x) * (top - y) / (far_y - y);
  };
  int cross = crossing();
  // Shifts the box sideways until the line meets its top edge less than one step from the point's
  // x.
  while (std::abs(cross - x) >= kPointStep) {
    left += cross > x ? -kPointStep : kPointStep;
    cross = crossing();
  }
  // The next pointing box starts its search from here until reset_pointing_x is called.
  pointing_x_ = left;
  ui::Framebuffer& fb = screen_.fb();
  const ui::Rect kept = fb.view();
  // The point and box are in screen coordinates, so the caller's view is set aside and restored at
  // the end.
  fb.reset_view();
  fb.line(cross, top, x, y, kPointLineColour, ui::DrawMode::Invert);
  show_at(text, left, top);
  // Inverting the same pixels a second time removes the line, so both calls need identical end
  // points.
  fb.line(cross, top, x, y, kPointLineColour, ui::DrawMode::Invert);
  fb.set_view(kept);
}

}  // namespace tangra::app
