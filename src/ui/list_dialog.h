// List dialogs: heading lines, a list of items with a current item, and
// buttons. The arrows, PgUp, PgDn, Home and End move the current item, a
// letter that is no button's hotkey moves to the next item beginning with
// it, a click makes an item current and a double click chooses it.
//
//   ui::ListDialogSpec d;
//   d.x = 20; d.y = 40;
//   d.headings = {"TO CHOOSE A HELP TOPIC", "Use cursor keys & ENTER"};
//   d.items = titles;
//   d.buttons = {{'O', 1, "OK"}, {'C', 0, "Cancel"}};
//   d.keys = {ui::enter_key(1), ui::esc_key(0)};
//   const ui::ListResult r = ui::run_list_dialog(screen, d);  // r.code, r.current
//
// A list box is the short form: a title line, OK and Cancel, Enter and Esc;
// it answers the chosen item or -1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/constants.h"
#include "ui/scroll_bar.h"
#include "ui/window.h"

namespace tangra::ui {

struct ListDialogSpec {
  int x = -1, y = -1;
  std::string kind = "list";
  std::string title;
  std::vector<std::string> headings;
  std::vector<std::string> items;
  int current = 0;
  std::vector<Button> buttons;
  std::vector<KeyCode> keys;
  int rows = kListRows;  // items shown at once
  // The code a double click on an item gives; by default that of the Enter
  // key, else of the first button.
  std::optional<int> choose_code;
};

struct ListResult {
  int code = 0;
  int current = -1;  // -1 when the list is empty
};

class ListDialog : public Window {
 public:
  ListDialog(Screen& screen, const ListDialogSpec& spec);
  ListResult run();
  int current() const { return current_; }
  static bool fits(const Screen& screen, const ListDialogSpec& spec);

 protected:
  void describe_contents(JsonWriter& j) const override;

 private:
  void draw_items();
  void set_current(int i);
  void scroll_to(int first);
  int item_at(int x, int y) const;

  std::vector<std::string> headings_;
  std::vector<std::string> items_;
  int current_ = -1;
  int first_ = 0;  // first item shown
  int rows_ = 0;
  Rect list_;      // the items' area
  ScrollBar bar_;
  bool has_bar_ = false;
  ButtonRow row_;
  std::vector<KeyCode> keys_;
  int choose_code_ = 0;
  int last_click_item_ = -1;
  std::uint64_t last_click_ms_ = 0;
};

ListResult run_list_dialog(Screen& screen, const ListDialogSpec& spec);

// A list box with a title line, OK and Cancel: the chosen item, or -1 when
// the user cancels (or the box cannot be opened).
int run_list_box(Screen& screen, std::string title, std::vector<std::string> items, int current = 0,
                 int x = -1, int y = -1);

}  // namespace tangra::ui
