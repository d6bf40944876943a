// A row of buttons at the foot of a dialog, and the matching of events
// against buttons and closing keys that every modal window shares.
#pragma once

#include <optional>
#include <vector>

#include "ui/window.h"

namespace tangra::ui {

class ButtonRow {
 public:
  ButtonRow() = default;
  explicit ButtonRow(std::vector<Button> buttons) : buttons_(std::move(buttons)) {}

  // Buttons answer only Alt with their letter, when plain letters are typed
  // into the window (a form's text fields).
  void set_alt_only(bool on) { alt_only_ = on; }

  // Buttons narrower than the toolkit's usual minimum (a long button bar).
  void set_min_width(int pixels) { min_width_ = pixels; }

  // The width one row of all the buttons needs, and the height of one row.
  int width(const Screen& s) const;
  int height(const Screen& s) const;
  // The height the buttons take between left and right, in as many rows
  // as they need.
  int height_within(const Screen& s, int left, int right) const;
  // Places the buttons between left and right, their tops at top: in one
  // row when they fit, else in several; each row centred.
  void layout(const Screen& s, int left, int right, int top);
  // Draws every button; the pressed one highlighted.
  void draw(Screen& s, int pressed = -1) const;
  // The index of the button at (x, y), or -1.
  int at(int x, int y) const;
  // The index of the button whose hotkey the key event gives (the letter,
  // or Alt with the letter), or -1.
  int by_key(const Event& e) const;
  const std::vector<Button>& buttons() const { return buttons_; }
  const Rect& rect(int i) const { return rects_[i]; }
  void describe(JsonWriter& j) const;

 private:
  int button_width(const Screen& s, const Button& b) const;
  // The buttons of each row: the index of the first button of each.
  std::vector<std::size_t> row_starts(const Screen& s, int available) const;

  std::vector<Button> buttons_;
  std::vector<Rect> rects_;
  bool alt_only_ = false;
  int min_width_ = -1;  // -1: kButtonMinWidth
};

// Whether a key event is the key of a KeyCode.
bool is_key_code(const Event& e, const KeyCode& k);

// What a modal window makes of one event through its buttons and keys:
// the code of the button or key chosen, or nothing. A button is pressed by
// its hotkey, or by releasing the mouse on it after pressing it there
// (pressed keeps that state between events; the row is redrawn as it
// changes). A close request of the window chooses the Esc key's code (or
// the last button's) and is put back for the main loop.
std::optional<int> modal_choice(Screen& s, ButtonRow& row, const std::vector<KeyCode>& keys,
                                const Event& e, int& pressed);

// The standard closing keys: Enter and Esc with their codes.
KeyCode enter_key(int code);
KeyCode esc_key(int code);

}  // namespace tangra::ui
