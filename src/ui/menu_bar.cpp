// The menu bar, its pull-downs and submenus.
//
// Sections: geometry, drawing, opening and closing, choosing, events,
// snapshot.
#include "ui/menu_bar.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "ui/constants.h"
#include "ui/draw.h"
#include "ui/icon_codes.h"

namespace tangra::ui {

namespace {

// The letter a key event names: the character, or with Alt the letter of
// its scan code; 0 with Ctrl held or for extended keys.
int event_letter(const Event& e) {
  if (e.kind != EventKind::Key || (e.shift & platform::kShiftCtrl)) return 0;
  if (e.character == 0) return (e.shift & platform::kShiftAlt) ? platform::alt_letter(e.scan) : 0;
  return e.character;
}

bool any_submenu(const std::vector<MenuEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const MenuEntry& m) { return !m.submenu.empty(); });
}

}  // namespace

// item_x_ gets one more element than there are items: the last is the right edge of the last item,
// so item_rect can take each width as the difference of two neighbours.
MenuBar::MenuBar(Screen& screen, std::vector<MenuItem> items) : screen_(screen), items_(std::move(items)) {
  int x = kBarFirstX;
  for (const MenuItem& item : items_) {
    item_x_.push_back(x);
    x += text_width(screen_.font(), item.label) + 2 * kBarItemPadX;
  }
  item_x_.push_back(x);
}

// Closing first puts the covered pixels back. The screen's pointer is cleared only if it still
// names this bar, so a bar shown later stays registered.
MenuBar::~MenuBar() {
  close_pulldown();
  if (screen_.menu_bar() == this) screen_.set_menu_bar(nullptr);
}

// ---- geometry ---------------------------------------------------------------------------

int MenuBar::height() const { return screen_.font_height() + 2 * kBarPadY + 1; }

// The lowest pixel row of the bar is its dividing line and belongs to no item, hence height() - 1.
Rect MenuBar::item_rect(int i) const {
  return Rect{item_x_[i], 0, item_x_[i + 1] - item_x_[i], height() - 1};
}

// An item without a hotkey cannot be hit by the mouse: a click on it is treated like a click on
// the empty bar.
int MenuBar::item_at(int x, int y) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    if (items_[i].hotkey && contains(item_rect(i), x, y)) return i;
  return -1;
}

int MenuBar::item_by_letter(int letter) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    if (same_letter(letter, static_cast<unsigned char>(items_[i].hotkey))) return i;
  return -1;
}

// Needs an open pull-down, and for sub an open submenu as well; the indexes are -1 otherwise. The
// result refers into items_ and is not a copy.
const std::vector<MenuEntry>& MenuBar::open_entries(bool sub) const {
  const std::vector<MenuEntry>& entries = items_[open_].entries;
  return sub ? entries[open_entry_].submenu : entries;
}

// Computes the geometry only; the caller saves the background and draws. There is one rectangle
// per entry, in entry order, and the hit tests and the highlight use the same index.
MenuBar::Panel MenuBar::make_panel(int left, int top, const std::vector<MenuEntry>& entries) {
  const int entry_height = screen_.font_height() + 2 * kEntryPadY;
  int label = 0;
  for (const MenuEntry& m : entries) label = std::max(label, text_width(screen_.font(), m.label));
  // The check column is reserved for every entry, checked or not, so the labels line up. Room for
  // the arrow is added only if some entry has a submenu.
  const int width = 2 * kFrameWidth + 2 * kPulldownPadX + kCheckColumn + label +
                    (any_submenu(entries) ? kSubmenuColumn : 0);
  int height = 2 * kFrameWidth;
  for (const MenuEntry& m : entries) height += entry_height + (m.separator_after ? kSeparatorHeight : 0);
  const Rect b = screen_.bounds();
  Panel p;
  // Moves the panel left or up until its shadow fits too, but not past 0. On a screen 640 wide, a
  // panel 200 wide with a shadow of 4 asked for at 500 lands at 436.
  p.frame = Rect{std::max(0, std::min(left, b.width - width - kShadowSize)),
                 std::max(0, std::min(top, b.height - height - kShadowSize)), width, height};
  int y = p.frame.top + kFrameWidth;
  for (const MenuEntry& m : entries) {
    // The rectangle leaves out the separator gap below the entry, so a click on a separator hits
    // no entry.
    p.entry_rects.push_back(Rect{p.frame.left + kFrameWidth, y, width - 2 * kFrameWidth, entry_height});
    y += entry_height + (m.separator_after ? kSeparatorHeight : 0);
  }
  return p;
}

// ---- drawing -------------------------------------------------------------------------------

void MenuBar::draw_bar() {
  Framebuffer& fb = screen_.fb();
  const FullView full(fb);
  const Theme& t = screen_.theme();
  fill_rect(fb, Rect{0, 0, fb.width(), height() - 1}, t.bar);
  fb.bar(0, bottom(), fb.width() - 1, bottom(), t.bar_line);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Rect r = item_rect(i);
    const bool open = i == open_;
    if (open) fill_rect(fb, r, t.highlight);
    draw_hotkey_label(fb, screen_.font(), r.left + kBarItemPadX, kBarPadY, open ? t.highlight_text : t.bar_text,
                      items_[i].label, items_[i].hotkey);
  }
}

// Repaints the whole panel, so every change of highlight or check mark goes through here. Entries
// must be the same list that make_panel was given, because the rectangles are taken by index.
void MenuBar::draw_panel(const Panel& p, const std::vector<MenuEntry>& entries) {
  Framebuffer& fb = screen_.fb();
  const FullView full(fb);
  const Theme& t = screen_.theme();
  const Font& font = screen_.font();
  fill_rect(fb, p.frame, t.bar);
  frame_rect(fb, p.frame, t.bar_line, kFrameWidth);
  draw_shadow(fb, p.frame, t.shadow);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const MenuEntry& m = entries[i];
    const Rect& r = p.entry_rects[i];
    const bool lit = i == p.highlight;
    const int colour = lit ? t.highlight_text : t.bar_text;
    if (lit) fill_rect(fb, r, t.highlight);
    const int top = r.top + kEntryPadY;
    if (m.checked) draw_glyph(fb, r.left + kPulldownPadX, top + font.height / 2, font, colour, icon::kCheckMark);
    draw_hotkey_label(fb, font, r.left + kPulldownPadX + kCheckColumn, top, colour, m.label, m.hotkey);
    if (!m.submenu.empty())
      draw_glyph(fb, r.right() - kPulldownPadX - font.glyph_width(icon::kArrowRight) + 1, top + font.height / 2,
                 font, colour, icon::kArrowRight);
    if (m.separator_after) {
      const int y = r.bottom() + (kSeparatorHeight + 1) / 2;
      fb.bar(p.frame.left + kFrameWidth, y, p.frame.right() - kFrameWidth, y, t.bar_line);
    }
  }
}

void MenuBar::show() {
  close_pulldown();
  draw_bar();
  screen_.set_menu_bar(this);
}

// ---- opening and closing ---------------------------------------------------------------------

void MenuBar::open_pulldown(int item, bool keyboard) {
  // Must come before open_ is set, as it works on the old item and leaves open_ at -1.
  close_pulldown();
  open_ = item;
  pulldown_ = make_panel(item_x_[item], height(), items_[item].entries);
  // The background, shadow included, has to be saved before the panel is drawn over it;
  // close_pulldown restores exactly this area.
  pulldown_.saved = screen_.fb().save_area(with_shadow(pulldown_.frame));
  // From the keyboard the first entry is lit at once, so Enter works right away; with the mouse
  // nothing is lit until the pointer reaches an entry.
  pulldown_.highlight = keyboard ? 0 : -1;
  draw_bar();
  draw_panel(pulldown_, items_[item].entries);
}

// Opens the submenu of the highlighted pull-down entry, so the caller must have set the highlight
// to an entry that has one.
void MenuBar::open_submenu(bool keyboard) {
  close_submenu();
  open_entry_ = pulldown_.highlight;
  const Rect& row = pulldown_.entry_rects[open_entry_];
  const auto& entries = items_[open_].entries[open_entry_].submenu;
  // Raising the top by the frame width puts the first submenu entry level with its parent row,
  // unless make_panel has to shift the panel to fit the screen.
  submenu_ = make_panel(pulldown_.frame.right() - kSubmenuOverlap, row.top - kFrameWidth, entries);
  submenu_.saved = screen_.fb().save_area(with_shadow(submenu_.frame));
  submenu_.highlight = keyboard ? 0 : -1;
  draw_panel(submenu_, entries);
}

void MenuBar::close_submenu() {
  if (open_entry_ < 0) return;
  screen_.fb().restore_area(submenu_.saved);
  submenu_ = Panel{};
  open_entry_ = -1;
}

// Does nothing when no pull-down is open, so callers need not check.
void MenuBar::close_pulldown() {
  if (open_ < 0) return;
  // The submenu overlaps the pull-down and was saved after it, so it is restored first. In the
  // other order its saved pixels would put a piece of the pull-down back on the screen.
  close_submenu();
  screen_.fb().restore_area(pulldown_.saved);
  pulldown_ = Panel{};
  // Reset before draw_bar, which lights the item that open_ names.
  open_ = -1;
  draw_bar();
}

// ---- choosing -----------------------------------------------------------------------------------

BarResult MenuBar::activate(int item, bool keyboard, Event& chosen) {
  if (items_[item].entries.empty()) {
    close_pulldown();
    chosen = Event{};
    chosen.kind = EventKind::Command;
    chosen.code = item;
    chosen.from_keyboard = keyboard;
    return BarResult::Chosen;
  }
  open_pulldown(item, keyboard);
  return BarResult::Consumed;
}

// Handles an entry picked by Enter, hotkey, Right or the mouse. An entry with a submenu only opens
// it and is consumed; others fill chosen with the path to the entry. The panels stay open after a
// choice, unlike the command items in activate.
BarResult MenuBar::choose(bool in_sub, int index, bool keyboard, Event& chosen) {
  if (!in_sub) {
    pulldown_.highlight = index;
    if (!items_[open_].entries[index].submenu.empty()) {
      if (open_entry_ != index) {
        // The old submenu goes first, then the pull-down is redrawn with its new highlight, and
        // only then does the new submenu save its background. That way the saved pixels already
        // show the right row lit.
        close_submenu();
        draw_panel(pulldown_, items_[open_].entries);
        open_submenu(keyboard);
      }
      return BarResult::Consumed;
    }
    close_submenu();
    draw_panel(pulldown_, items_[open_].entries);
  } else {
    submenu_.highlight = index;
    draw_panel(submenu_, open_entries(true));
  }
  chosen = Event{};
  chosen.kind = EventKind::Menu;
  chosen.menu = open_;
  // For a submenu entry, item is the parent entry and sub the position in the submenu; a plain
  // pull-down entry has sub -1.
  chosen.item = in_sub ? open_entry_ : index;
  chosen.sub = in_sub ? index : -1;
  chosen.from_keyboard = keyboard;
  return BarResult::Chosen;
}

void MenuBar::move_highlight(int step) {
  const bool sub = open_entry_ >= 0;
  Panel& p = sub ? submenu_ : pulldown_;
  const int n = static_cast<int>(p.entry_rects.size());
  if (n == 0) return;
  // With nothing lit, down starts at the first entry and up at the last. Otherwise it wraps: with
  // 5 entries, entry 0 and step -1 give (0 - 1 + 5) % 5 = 4.
  p.highlight = p.highlight < 0 ? (step > 0 ? 0 : n - 1) : (p.highlight + step + n) % n;
  draw_panel(p, open_entries(sub));
}

void MenuBar::switch_item(int step) {
  const int n = static_cast<int>(items_.size());
  for (int k = 1; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second one. With 4 items,
    // item 0 open and step -1, k = 1 gives -1, then 3. Items without entries are passed over, and
    // if no other item has entries the open one stays.
    const int i = ((open_ + step * k) % n + n) % n;
    if (!items_[i].entries.empty()) {
      open_pulldown(i, true);
      return;
    }
  }
}

bool MenuBar::checked(int item, int entry, int sub) const {
  const MenuEntry& m = items_[item].entries[entry];
  return sub < 0 ? m.checked : m.submenu[sub].checked;
}

void MenuBar::set_checked(int item, int entry, bool on, int sub) {
  MenuEntry& m = items_[item].entries[entry];
  (sub < 0 ? m.checked : m.submenu[sub].checked) = on;
  // Redraws only what is on the screen: a mark in a closed menu shows the next time the menu
  // opens, and a submenu mark only matters while its own parent entry is open.
  if (item != open_) return;
  if (sub < 0) draw_panel(pulldown_, items_[open_].entries);
  else if (entry == open_entry_) draw_panel(submenu_, open_entries(true));
}

// ---- events --------------------------------------------------------------------------------------

BarResult MenuBar::handle_key(const Event& e, Event& chosen) {
  const int letter = event_letter(e);
  // With no pull-down open, only a letter that belongs to a bar item is taken; other keys pass to
  // the caller.
  if (open_ < 0) {
    const int item = letter ? item_by_letter(letter) : -1;
    return item >= 0 ? activate(item, true, chosen) : BarResult::Passed;
  }
  const bool sub = open_entry_ >= 0;
  Panel& p = sub ? submenu_ : pulldown_;
  // Esc steps back one level at a time: submenu first, then pull-down.
  if (e.character == platform::kCharEsc) {
    if (sub) close_submenu();
    else close_pulldown();
    return BarResult::Consumed;
  }
  if (e.character == platform::kCharEnter) {
    return p.highlight >= 0 ? choose(sub, p.highlight, true, chosen) : BarResult::Consumed;
  }
  if (e.character == 0) {
    switch (e.scan) {
      case platform::scan::kUp: move_highlight(-1); return BarResult::Consumed;
      case platform::scan::kDown: move_highlight(1); return BarResult::Consumed;
      case platform::scan::kLeft:
        if (sub) close_submenu();
        else switch_item(-1);
        return BarResult::Consumed;
      case platform::scan::kRight:
        // Right opens the submenu of the lit entry if there is one, else it goes to the next bar
        // item. Inside a submenu it is consumed without effect.
        if (!sub && pulldown_.highlight >= 0 && !items_[open_].entries[pulldown_.highlight].submenu.empty())
          return choose(false, pulldown_.highlight, true, chosen);
        if (!sub) switch_item(1);
        return BarResult::Consumed;
      default: break;
    }
  }
  if (!letter) return BarResult::Passed;
  // Letters are looked up in the innermost open panel first, then in the bar. With a submenu open,
  // the hotkeys of the pull-down behind it are not tried.
  const std::vector<MenuEntry>& entries = open_entries(sub);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    if (same_letter(letter, static_cast<unsigned char>(entries[i].hotkey))) return choose(sub, i, true, chosen);
  if (const int item = item_by_letter(letter); item >= 0) return activate(item, true, chosen);
  return BarResult::Passed;
}

BarResult MenuBar::handle_mouse(const Event& e, Event& chosen) {
  const int item = item_at(e.x, e.y);
  const bool sub = open_entry_ >= 0;
  auto entry_at = [&](const Panel& p) {
    for (int i = 0; i < static_cast<int>(p.entry_rects.size()); ++i)
      if (contains(p.entry_rects[i], e.x, e.y)) return i;
    return -1;
  };
  switch (e.kind) {
    case EventKind::MouseDown:
      if (item < 0 && open_ < 0) return BarResult::Passed;
      // The press is taken here, so its release must not reach the caller either. The flag matters
      // when the press closes the menu or chooses a command, as open_ is then -1 by the time the
      // release arrives.
      swallow_release_ = true;
      if (item >= 0) {
        // A press on the item that is already open closes it again.
        if (item == open_) {
          close_pulldown();
          return BarResult::Consumed;
        }
        return activate(item, false, chosen);
      }
      // A press outside both panels closes the menu. Inside them nothing happens yet, as entries
      // are chosen on release; this also lets the user press on the bar, drag and release on an
      // entry.
      if (!contains(pulldown_.frame, e.x, e.y) && !(sub && contains(submenu_.frame, e.x, e.y))) close_pulldown();
      return BarResult::Consumed;
    case EventKind::MouseUp:
      if (open_ < 0) {
        const bool swallow = swallow_release_;
        swallow_release_ = false;
        return swallow ? BarResult::Consumed : BarResult::Passed;
      }
      swallow_release_ = false;
      if (sub) {
        // The submenu is tried first because it lies on top of the pull-down where they overlap.
        if (const int i = entry_at(submenu_); i >= 0) return choose(true, i, false, chosen);
      }
      if (const int i = entry_at(pulldown_); i >= 0) return choose(false, i, false, chosen);
      return BarResult::Consumed;
    case EventKind::MouseMove: {
      if (open_ < 0) return BarResult::Passed;
      if (sub) {
        // Redraws only when the pointer reaches another entry. Leaving the entries keeps the last
        // highlight.
        if (const int i = entry_at(submenu_); i >= 0 && i != submenu_.highlight) {
          submenu_.highlight = i;
          draw_panel(submenu_, open_entries(true));
        }
      }
      if (const int i = entry_at(pulldown_); i >= 0 && i != pulldown_.highlight) {
        pulldown_.highlight = i;
        draw_panel(pulldown_, items_[open_].entries);
      }
      return BarResult::Passed;
    }
    default:
      return BarResult::Passed;
  }
}

BarResult MenuBar::handle(const Event& e, Event& chosen) {
  if (e.kind == EventKind::Key) return handle_key(e, chosen);
  if (e.kind == EventKind::MouseDown || e.kind == EventKind::MouseUp || e.kind == EventKind::MouseMove)
    return handle_mouse(e, chosen);
  return BarResult::Passed;
}

// Waits until there is something for the caller: a choice from the menu or an event the menu did
// not want. Mouse moves are dropped even when passed; the break leaves the switch and the loop
// goes on.
Event MenuBar::next_event() {
  for (;;) {
    const Event e = screen_.wait_event();
    Event chosen;
    switch (handle(e, chosen)) {
      case BarResult::Passed:
        if (e.kind == EventKind::MouseMove) break;
        return e;
      case BarResult::Chosen:
        // activate and choose start from a blank event, so the shift state and the pointer
        // position are copied from the event that made the choice.
        chosen.shift = e.shift;
        chosen.x = e.x;
        chosen.y = e.y;
        return chosen;
      case BarResult::Consumed: break;
    }
  }
}

// ---- snapshot ----------------------------------------------------------------------------------------

namespace {

void describe_entries(JsonWriter& j, const std::vector<MenuEntry>& entries, int highlight) {
  j.begin_array();
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const MenuEntry& m = entries[i];
    j.begin_object();
    j.key("label").value(m.label);
    // The count is 0 when there is no hotkey, which writes an empty string and not a NUL
    // character.
    j.key("hotkey").value(std::string(m.hotkey ? 1 : 0, m.hotkey));
    j.key("checked").value(m.checked);
    j.key("highlighted").value(i == highlight);
    if (m.separator_after) j.key("separator_after").value(true);
    if (!m.submenu.empty()) j.key("submenu").value(true);
    j.end_object();
  }
  j.end_array();
}

}  // namespace

// Closed levels are written as null, so the keys open and, inside it, submenu are present in
// either state. The entries' highlighted flags come from the panels, which exist only while open.
void MenuBar::describe(JsonWriter& j) const {
  j.begin_object();
  j.key("items").begin_array();
  for (const MenuItem& item : items_) j.value(item.label);
  j.end_array();
  j.key("open");
  if (open_ < 0) {
    j.null();
  } else {
    j.begin_object();
    j.key("item").value(items_[open_].label);
    j.key("entries");
    describe_entries(j, items_[open_].entries, pulldown_.highlight);
    j.key("submenu");
    if (open_entry_ < 0) {
      j.null();
    } else {
      j.begin_object();
      j.key("entry").value(items_[open_].entries[open_entry_].label);
      j.key("entries");
      describe_entries(j, open_entries(true), submenu_.highlight);
      j.end_object();
    }
    j.end_object();
  }
  j.end_object();
}

}  // namespace tangra::ui
