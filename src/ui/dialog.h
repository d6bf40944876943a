// Modal dialogs made of text lines and buttons, opened at a given place:
// the message box and the editor's questions are such dialogs.
//
//   ui::DialogSpec d;
//   d.x = 20; d.y = 200;
//   d.lines = {"Are you SURE you want to quit?"};
//   d.buttons = {{'Y', 1, "Yes"}, {'N', 0, "No"}};
//   d.keys = {ui::esc_key(0)};
//   const int code = ui::run_dialog(screen, d);  // kNotOpened when it cannot open
#pragma once

#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/window.h"

namespace tangra::ui {

// run_dialog's answer when the dialog cannot be opened (it does not fit on
// the screen, or has no button and no key to close it).
inline constexpr int kNotOpened = -1;

struct DialogSpec {
  int x = -1, y = -1;  // top left corner; below 0 centres
  std::string kind = "dialog";  // the kind shown in state snapshots
  std::string title;
  std::vector<std::string> lines;
  std::vector<Button> buttons;
  std::vector<KeyCode> keys;
};

class Dialog : public Window {
 public:
  // Opens and draws the dialog; check fits() first.
  Dialog(Screen& screen, const DialogSpec& spec);
  // Runs the dialog until a button or key closes it; returns its code. The
  // dialog stays on the screen until it is closed or destroyed.
  int run();
  const std::vector<std::string>& lines() const { return lines_; }

  // Whether the dialog fits on the screen and can be closed.
  static bool fits(const Screen& screen, const DialogSpec& spec);
  // The frame the dialog gets.
  static Rect frame_for(const Screen& screen, const DialogSpec& spec);

 protected:
  void describe_contents(JsonWriter& j) const override;

 private:
  std::vector<std::string> lines_;
  ButtonRow row_;
  std::vector<KeyCode> keys_;
};

// Opens, runs and closes a dialog; kNotOpened when it cannot be opened.
int run_dialog(Screen& screen, const DialogSpec& spec);

// Breaks lines wider than width at their last blank that fits (or at the
// last character that fits, when a word is wider than a line).
std::vector<std::string> wrap_lines(const Font& font, const std::vector<std::string>& lines, int width);

}  // namespace tangra::ui
