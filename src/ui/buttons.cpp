// Button rows and the modal matching of buttons and keys.
#include "ui/buttons.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "ui/constants.h"
#include "ui/draw.h"

namespace tangra::ui {

// A negative min_width_ stands for kButtonMinWidth. The label still wins over either minimum: 50
// pixels of text need 50 + 2 * 12 = 74, while 20 pixels need 44 and are raised to 64.
int ButtonRow::button_width(const Screen& s, const Button& b) const {
  return std::max(min_width_ < 0 ? kButtonMinWidth : min_width_, text_width(s.font(), b.label) + 2 * kButtonPadX);
}

// Fills rows greedily from the left. With 150 pixels available and three buttons of 64, the second
// brings the row to 64 + 12 + 64 = 140; the third would need 216, so it opens a new row and the
// result is {0, 2}.
std::vector<std::size_t> ButtonRow::row_starts(const Screen& s, int available) const {
  std::vector<std::size_t> starts;
  int used = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int w = button_width(s, buttons_[i]);
    // The first button opens a row even when it is wider than available, so a row always holds at
    // least one button.
    if (starts.empty() || used + kButtonGap + w > available) {
      starts.push_back(i);
      used = w;
    } else {
      used += kButtonGap + w;
    }
  }
  return starts;
}

// Both left and right belong to the space, hence the + 1.
int ButtonRow::height_within(const Screen& s, int left, int right) const {
  const int rows = static_cast<int>(row_starts(s, right - left + 1).size());
  return rows == 0 ? 0 : rows * height(s) + (rows - 1) * kButtonRowGap;
}

int ButtonRow::width(const Screen& s) const {
  int w = 0;
  for (const Button& b : buttons_) w += button_width(s, b);
  if (!buttons_.empty()) w += kButtonGap * (static_cast<int>(buttons_.size()) - 1);
  return w;
}

int ButtonRow::height(const Screen& s) const {
  return buttons_.empty() ? 0 : s.font_height() + 2 * kButtonPadY;
}

// Fills rects_ in the order of buttons_, so one index serves for both. draw() and at() work from
// these rectangles and find no button until this has run.
void ButtonRow::layout(const Screen& s, int left, int right, int top) {
  rects_.clear();
  const std::vector<std::size_t> starts = row_starts(s, right - left + 1);
  for (std::size_t r = 0; r < starts.size(); ++r) {
    const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : buttons_.size();
    // Starting one gap below zero cancels the gap added after the last button: two buttons of 64
    // give -12 + 76 + 76 = 140.
    int row_width = -kButtonGap;
    for (std::size_t i = starts[r]; i < end; ++i) row_width += button_width(s, buttons_[i]) + kButtonGap;
    // A row too wide for the space starts at left and runs over on the right, instead of being
    // shifted left of it.
    int x = left + std::max((right - left + 1 - row_width) / 2, 0);
    const int y = top + static_cast<int>(r) * (height(s) + kButtonRowGap);
    for (std::size_t i = starts[r]; i < end; ++i) {
      const int w = button_width(s, buttons_[i]);
      rects_.push_back(Rect{x, y, w, height(s)});
      x += w + kButtonGap;
    }
  }
}

void ButtonRow::draw(Screen& s, int pressed) const {
  Framebuffer& fb = s.fb();
  const FullView full(fb);
  const Theme& t = s.theme();
  for (std::size_t i = 0; i < buttons_.size() && i < rects_.size(); ++i) {
    const Rect& r = rects_[i];
    const bool down = static_cast<int>(i) == pressed;
    fill_rect(fb, r, down ? t.highlight : t.button);
    frame_rect(fb, r, t.button_frame);
    const Button& b = buttons_[i];
    const int x = r.left + (r.width - text_width(s.font(), b.label)) / 2;
    draw_hotkey_label(fb, s.font(), x, r.top + kButtonPadY, down ? t.highlight_text : t.button_text,
                      b.label, b.hotkey);
  }
}

int ButtonRow::at(int x, int y) const {
  for (std::size_t i = 0; i < rects_.size(); ++i)
    if (contains(rects_[i], x, y)) return static_cast<int>(i);
  return -1;
}

int ButtonRow::by_key(const Event& e) const {
  if (e.kind != EventKind::Key || (e.shift & platform::kShiftCtrl)) return -1;
  if (alt_only_ && !(e.shift & platform::kShiftAlt)) return -1;
  // An Alt combination may arrive without a character; its letter is then found from the scan
  // code.
  const int letter = (e.shift & platform::kShiftAlt) && e.character == 0
                         ? platform::alt_letter(e.scan)
                         : e.character;
  // same_letter() rejects 0, so a button without a hotkey matches no key.
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (same_letter(letter, static_cast<unsigned char>(buttons_[i].hotkey))) return static_cast<int>(i);
  return -1;
}

void ButtonRow::describe(JsonWriter& j) const {
  j.begin_array();
  for (const Button& b : buttons_) {
    j.begin_object();
    j.key("label").value(b.label);
    // Without a hotkey the count is 0, which gives an empty string and not one holding a NUL.
    j.key("hotkey").value(std::string(b.hotkey ? 1 : 0, b.hotkey));
    j.key("code").value(b.code);
    j.end_object();
  }
  j.end_array();
}

// A KeyCode with a character is compared by that alone; its scan code counts only when the
// character is 0, and then the event must have no character either.
bool is_key_code(const Event& e, const KeyCode& k) {
  if (e.kind != EventKind::Key) return false;
  if (k.character != 0) return e.character == k.character;
  return e.character == 0 && e.scan == k.scan;
}

KeyCode enter_key(int code) { return KeyCode{platform::kCharEnter, 0, code}; }
KeyCode esc_key(int code) { return KeyCode{platform::kCharEsc, 0, code}; }

// The caller starts pressed at -1 and passes the same variable for each event. The closing keys
// are tried before the hotkeys, so they win when both match.
std::optional<int> modal_choice(Screen& s, ButtonRow& row, const std::vector<KeyCode>& keys,
                                const Event& e, int& pressed) {
  switch (e.kind) {
    case EventKind::Key: {
      for (const KeyCode& k : keys)
        if (is_key_code(e, k)) return k.code;
      if (const int i = row.by_key(e); i >= 0) return row.buttons()[i].code;
      return std::nullopt;
    }
    case EventKind::MouseDown:
      pressed = row.at(e.x, e.y);
      if (pressed >= 0) row.draw(s, pressed);
      return std::nullopt;
    case EventKind::MouseMove:
      // Dragging off the button only draws it released; pressed is kept, so moving back highlights
      // it again.
      if (pressed >= 0 && (e.buttons & platform::kButtonLeft)) row.draw(s, row.at(e.x, e.y) == pressed ? pressed : -1);
      return std::nullopt;
    case EventKind::MouseUp: {
      const int was = pressed;
      // Cleared before the release is judged, so letting go elsewhere cancels the press.
      pressed = -1;
      if (was < 0) return std::nullopt;
      row.draw(s);
      if (row.at(e.x, e.y) == was) return row.buttons()[was].code;
      return std::nullopt;
    }
    case EventKind::Close: {
      s.push_event(e);
      for (const KeyCode& k : keys)
        if (k.character == platform::kCharEsc) return k.code;
      if (!row.buttons().empty()) return row.buttons().back().code;
      // With no Esc key and no button the answer is still a code, because an empty result would
      // keep the window running.
      return 0;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace tangra::ui
