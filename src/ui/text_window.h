// Text windows: a modal window showing a list of lines, plain or paged,
// with buttons. A paged window starts a new page at every line that begins
// with the page mark (form feed; the mark itself is not shown) and turns
// pages with its "Next Page" (code 250) and "Prev Page" (code 251) buttons
// or PgDn and PgUp; every other button or key closes it with its code.
// When a page holds more lines than fit, the arrows and the scroll bar
// move through it.
//
//   ui::TextWindowSpec w;
//   w.lines = topic_lines;
//   w.paged = true;                       // buttons and keys: paged_text_buttons()
//   const int code = ui::run_text_window(screen, w);
#pragma once

#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/scroll_bar.h"
#include "ui/window.h"

namespace tangra::ui {

struct TextWindowSpec {
  int x = -1, y = -1;
  std::string kind = "text";
  std::string title;
  std::vector<std::string> lines;
  bool paged = false;
  // Empty: the standard ones (OK, Enter, Esc; with Next Page and Prev Page
  // when paged).
  std::vector<Button> buttons;
  std::vector<KeyCode> keys;
};

// The standard buttons and keys: OK (O, 1), Enter (13), Esc (0); a paged
// window has Next Page (N, 250) and Prev Page (P, 251) before OK.
std::vector<Button> text_window_buttons(bool paged);
std::vector<KeyCode> text_window_keys();

class TextWindow : public Window {
 public:
  TextWindow(Screen& screen, const TextWindowSpec& spec);
  int run();
  int page() const { return page_; }
  int page_count() const { return static_cast<int>(pages_.size()); }
  static bool fits(const Screen& screen, const TextWindowSpec& spec);

 protected:
  void describe_contents(JsonWriter& j) const override;

 private:
  void draw_page();
  void turn_to(int page);
  void scroll_to(int first);
  int page_length() const;

  std::vector<std::string> lines_;
  std::vector<int> pages_;  // first line of each page
  int page_ = 0;
  int first_ = 0;           // first line shown, counted from the page's start
  int rows_ = 0;
  Rect text_;
  ScrollBar bar_;
  bool has_bar_ = false;
  bool paged_ = false;
  ButtonRow row_;
  std::vector<KeyCode> keys_;
};

int run_text_window(Screen& screen, const TextWindowSpec& spec);

}  // namespace tangra::ui
