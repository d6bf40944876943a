// The menu bar across the top of the screen, with its pull-downs and their
// submenus. Entries carry a hotkey letter (the capital of their label
// marks it, "mAths and description"), a check mark and a separator line
// after them.
//
// The bar turns events into choices: a bar item is opened by its letter,
// Alt with its letter or a click; in an open pull-down the entry's letter,
// Enter on the highlighted entry or a click chooses, the arrows move, Esc
// closes. Choosing an entry leaves its pull-down open (the command closes
// it with close_pulldown when it wants); choosing an entry with a submenu
// opens the submenu.
//
//   ui::MenuBar bar(screen, {{"Help", 'H', {}},
//                            {"Solve", 'S', {{"Differentiate", 'D'}, {"Integrate", 'I'}, {"Find", 'F'}}},
//                            {"Quit", 'Q', {}}});
//   bar.show();
//   for (;;) {
//     const ui::Event e = bar.next_event();  // Menu and Command events, and what the bar passes on
//     if (e.kind == ui::EventKind::Menu) ... e.menu, e.item (e.sub in a submenu)
//     if (e.kind == ui::EventKind::Command) ... e.code is the bar item
//   }
#pragma once

#include <string>
#include <vector>

#include "ui/framebuffer.h"
#include "ui/json.h"
#include "ui/screen.h"

namespace tangra::ui {

struct MenuEntry {
  MenuEntry(std::string label, char hotkey, bool checked = false, bool separator_after = false,
            std::vector<MenuEntry> submenu = {})
      : label(std::move(label)), hotkey(hotkey), checked(checked), separator_after(separator_after),
        submenu(std::move(submenu)) {}

  std::string label;
  char hotkey = 0;
  bool checked = false;
  bool separator_after = false;    // a line below the entry
  std::vector<MenuEntry> submenu;  // entries of a submenu (one level deep)
};

struct MenuItem {
  MenuItem(std::string label, char hotkey, std::vector<MenuEntry> entries = {})
      : label(std::move(label)), hotkey(hotkey), entries(std::move(entries)) {}

  std::string label;
  char hotkey = 0;                 // 0: a label that cannot be chosen
  std::vector<MenuEntry> entries;  // empty: choosing the item is a command
};

enum class BarResult {
  Passed,    // not for the bar: the caller handles the event
  Consumed,  // the bar used it (opened, moved, closed)
  Chosen     // an entry or a command was chosen: see the chosen event
};

class MenuBar {
 public:
  MenuBar(Screen& screen, std::vector<MenuItem> items);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // Draws the bar across the top of the screen (closing an open pull-down
  // first) and makes it the screen's bar.
  void show();
  // Rows of the bar: 0 to bottom().
  int height() const;
  int bottom() const { return height() - 1; }

  // Feeds one event to the bar. On Chosen, chosen holds a Menu event (menu,
  // item, sub) or a Command event (code = the bar item).
  BarResult handle(const Event& e, Event& chosen);
  // Waits for events until one is a choice or is not for the bar (pointer
  // moves are not handed on).
  Event next_event();

  void close_pulldown();
  bool pulldown_open() const { return open_ >= 0; }
  int open_item() const { return open_; }

  const std::vector<MenuItem>& items() const { return items_; }
  bool checked(int item, int entry, int sub = -1) const;
  // Sets a check mark; an open pull-down shows the change at once.
  void set_checked(int item, int entry, bool on, int sub = -1);

  void describe(JsonWriter& j) const;

 private:
  struct Panel {  // an open pull-down or submenu
    Rect frame;
    std::vector<Rect> entry_rects;
    Framebuffer::Saved saved;
    int highlight = -1;
  };
  const std::vector<MenuEntry>& open_entries(bool sub) const;
  Rect item_rect(int i) const;
  int item_at(int x, int y) const;
  int item_by_letter(int letter) const;
  void draw_bar();
  void open_pulldown(int item, bool keyboard);
  void open_submenu(bool keyboard);
  void close_submenu();
  void draw_panel(const Panel& p, const std::vector<MenuEntry>& entries);
  Panel make_panel(int left, int top, const std::vector<MenuEntry>& entries);
  BarResult activate(int item, bool keyboard, Event& chosen);
  BarResult choose(bool in_sub, int index, bool keyboard, Event& chosen);
  void move_highlight(int step);
  void switch_item(int step);
  BarResult handle_key(const Event& e, Event& chosen);
  BarResult handle_mouse(const Event& e, Event& chosen);

  Screen& screen_;
  std::vector<MenuItem> items_;
  std::vector<int> item_x_;
  int open_ = -1;
  int open_entry_ = -1;  // the pull-down entry whose submenu is open
  bool swallow_release_ = false;  // the button's release belongs to a press the bar used
  Panel pulldown_;
  Panel submenu_;
};

}  // namespace tangra::ui
