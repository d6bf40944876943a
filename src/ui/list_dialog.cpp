// List dialogs and list boxes.
#include "ui/list_dialog.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "ui/dialog.h"
#include "ui/draw.h"

namespace tangra::ui {

namespace {

// Lays out, draws and runs a modal list dialog. layout_of turns a spec into sizes, which both the
// fit test and the constructor use, so the two agree. From then on current_ and first_ hold the
// state: set_current and scroll_to change them, keep the current item inside the shown rows and
// end in draw_items, which also sets the scroll bar's thumb. The event loop in run offers each
// event to the scroll bar first, then to the buttons and keys, and last to the list itself.
struct ListLayout {
  int width = 0, height = 0;
  int rows = 0;
  int list_width = 0;
  bool bar = false;
};

ListLayout layout_of(const Screen& s, const ListDialogSpec& spec) {
  ListLayout l;
  const int item_count = static_cast<int>(spec.items.size());
  // At least one row is kept even for an empty list, and no more rows than items: spec.rows 8 with
  // 3 items gives 3 rows and no bar, with 20 items 8 rows and a bar.
  l.rows = std::max(1, std::min(spec.rows, std::max(item_count, 1)));
  l.bar = item_count > l.rows;
  int items = 0;
  for (const std::string& item : spec.items) items = std::max(items, text_width(s.font(), item));
  // The last 2 is the one-pixel frame on the left and right of the list box.
  l.list_width = std::max(kListMinWidth, items + 2 * kItemPadX + (l.bar ? kScrollBarWidth : 0) + 2);
  int text = std::max(l.list_width, ButtonRow(spec.buttons).width(s));
  for (const std::string& h : spec.headings) text = std::max(text, text_width(s.font(), h));
  if (!spec.title.empty()) text = std::max(text, text_width(s.font(), spec.title));
  const int max_text = s.bounds().width - 2 * (kWindowPad + kFrameWidth) - kShadowSize;
  text = std::min(text, max_text);
  // A wide heading or button row widens the window but not the list. The list shrinks only when
  // the screen caps the text width; draw_items then clips long items.
  l.list_width = std::min(l.list_width, text);
  l.width = text + 2 * (kWindowPad + kFrameWidth);
  const int title = spec.title.empty() ? 0 : s.font_height() + 2 * kTitlePadY;
  const int heading_rows = static_cast<int>(spec.headings.size());
  l.height = 2 * kFrameWidth + title + kWindowPad + heading_rows * s.line_height() +
             (heading_rows ? kWindowPad / 2 : 0) + l.rows * s.line_height() + 2 +
             (spec.buttons.empty() ? 0 : kWindowPad + ButtonRow(spec.buttons).height(s)) + kWindowPad;
  return l;
}

// The order is the spec's own code, then the first key bound to Enter, then the first button, and
// 0 if there is none of them.
int default_choose_code(const ListDialogSpec& spec) {
  if (spec.choose_code) return *spec.choose_code;
  for (const KeyCode& k : spec.keys)
    if (k.character == platform::kCharEnter) return k.code;
  return spec.buttons.empty() ? 0 : spec.buttons.front().code;
}

}  // namespace

// A spec with neither buttons nor keys is refused. The width is already capped to the screen in
// layout_of, so in practice the height decides, with the shadow counted in.
bool ListDialog::fits(const Screen& screen, const ListDialogSpec& spec) {
  if (spec.buttons.empty() && spec.keys.empty()) return false;
  const ListLayout l = layout_of(screen, spec);
  return l.width + kShadowSize <= screen.bounds().width && l.height + kShadowSize <= screen.bounds().height;
}

// The base class needs position and size before this body runs, so the layout is computed in the
// initializers and again below. Nothing here tests the size; run_list_dialog calls fits first.
ListDialog::ListDialog(Screen& screen, const ListDialogSpec& spec)
    : Window(screen, spec.kind,
             place(screen, spec.x, spec.y, layout_of(screen, spec).width, layout_of(screen, spec).height),
             spec.title),
      headings_(spec.headings), items_(spec.items), row_(spec.buttons), keys_(spec.keys),
      choose_code_(default_choose_code(spec)) {
  const ListLayout l = layout_of(screen, spec);
  rows_ = l.rows;
  Framebuffer& fb = screen.fb();
  const FullView full(fb);
  const Theme& t = screen.theme();
  const Rect in = inside();
  int y = in.top + kWindowPad;
  for (const std::string& h : headings_) {
    draw_label(fb, screen.font(), in.left + kWindowPad, y, t.window_text, h);
    y += screen.line_height();
  }
  if (!headings_.empty()) y += kWindowPad / 2;
  const Rect box{in.left + kWindowPad, y, l.list_width, rows_ * screen.line_height() + 2};
  frame_rect(fb, box, t.frame);
  // Only the item area, without the frame and the bar: clicks and clipping both go by this
  // rectangle.
  list_ = Rect{box.left + 1, box.top + 1, box.width - 2 - (l.bar ? kScrollBarWidth : 0), box.height - 2};
  has_bar_ = l.bar;
  if (has_bar_) bar_ = ScrollBar(Rect{list_.right() + 1, box.top, kScrollBarWidth, box.height});
  row_.layout(screen, in.left, in.right(), in.bottom() - kWindowPad - row_.height(screen) + 1);
  row_.draw(screen);
  current_ = items_.empty() ? -1 : std::clamp(spec.current, 0, static_cast<int>(items_.size()) - 1);
  first_ = 0;
  // Scrolls just far enough to put the current item on the last row: item 10 with 8 rows gives
  // first_ 3, showing items 3 to 10.
  if (current_ >= rows_) first_ = current_ - rows_ + 1;
  draw_items();
}

void ListDialog::draw_items() {
  Framebuffer& fb = screen().fb();
  const FullView full(fb);
  const Theme& t = screen().theme();
  fill_rect(fb, list_, t.window);
  for (int r = 0; r < rows_; ++r) {
    const int i = first_ + r;
    if (i >= static_cast<int>(items_.size())) break;
    const Rect line{list_.left, list_.top + r * screen().line_height(), list_.width, screen().line_height()};
    const bool lit = i == current_;
    if (lit) fill_rect(fb, line, t.highlight);
    // The view limits drawing to the list area, so an item wider than the list does not run over
    // the bar or the frame.
    fb.set_view(list_);
    draw_label(fb, screen().font(), line.left + kItemPadX, line.top + kLineGap / 2,
               lit ? t.highlight_text : t.window_text, items_[i]);
    fb.reset_view();
  }
  if (has_bar_) {
    bar_.set_thumb_rows(first_, rows_, static_cast<int>(items_.size()));
    bar_.draw(screen());
  }
}

// Scrolling drags the current item along to stay visible. With 20 items, 8 rows and item 5
// current, a request for 15 is clamped to 12 and item 12 becomes current.
void ListDialog::scroll_to(int first) {
  const int last_first = std::max(0, static_cast<int>(items_.size()) - rows_);
  first_ = std::clamp(first, 0, last_first);
  if (current_ >= 0) current_ = std::clamp(current_, first_, first_ + rows_ - 1);
  draw_items();
}

// Any index may be passed, as it is clamped; the arrow and page keys rely on that at both ends.
// The list scrolls by the least amount that shows the item.
void ListDialog::set_current(int i) {
  if (items_.empty()) return;
  current_ = std::clamp(i, 0, static_cast<int>(items_.size()) - 1);
  if (current_ < first_) first_ = current_;
  if (current_ >= first_ + rows_) first_ = current_ - rows_ + 1;
  draw_items();
}

// Gives -1 outside the list area and also for an empty row below the last item.
int ListDialog::item_at(int x, int y) const {
  if (!contains(list_, x, y)) return -1;
  const int i = first_ + (y - list_.top) / screen().line_height();
  return i < static_cast<int>(items_.size()) ? i : -1;
}

ListResult ListDialog::run() {
  // Declared outside the loop so that it lasts from one event to the next. A release counts as a
  // click on the list only while it is negative.
  int pressed = -1;
  for (;;) {
    const Event e = screen().wait_event();
    if (has_bar_) {
      if (const auto report = bar_.handle(e)) {
        switch (report->action) {
          case platform::kScrollLineUp: scroll_to(first_ - 1); break;
          case platform::kScrollLineDown: scroll_to(first_ + 1); break;
          case platform::kScrollPageUp: scroll_to(first_ - rows_); break;
          case platform::kScrollPageDown: scroll_to(first_ + rows_); break;
          case platform::kScrollThumb:
            // Guards the division. The thumb's offset is scaled to items: offset 30 of length 120
            // with 100 items makes item 25 the first shown.
            if (report->length > 0)
              scroll_to(static_cast<int>(items_.size()) * report->offset / report->length);
            break;
        }
        continue;
      }
      // During a drag, events the bar does not report on are dropped, so they cannot press a
      // button or pick an item.
      if (bar_.dragging()) continue;
    }
    // Comes before the letter search below, so a button's hotkey wins over an item that begins
    // with the same letter.
    if (const auto code = modal_choice(screen(), row_, keys_, e, pressed)) return {*code, current_};
    if (e.kind == EventKind::Key && e.character == 0) {
      switch (e.scan) {
        case platform::scan::kUp: set_current(current_ - 1); break;
        case platform::scan::kDown: set_current(current_ + 1); break;
        case platform::scan::kPgUp: set_current(current_ - rows_); break;
        case platform::scan::kPgDn: set_current(current_ + rows_); break;
        case platform::scan::kHome: set_current(0); break;
        case platform::scan::kEnd: set_current(static_cast<int>(items_.size()) - 1); break;
        default: break;
      }
    } else if (e.kind == EventKind::Key && e.character > ' ' && !(e.shift & platform::kShiftCtrl)) {
      const int n = static_cast<int>(items_.size());
      // The search starts after the current item and wraps, trying the current one last: with 5
      // items and item 3 current the order is 4, 0, 1, 2, 3. An empty list skips the loop.
      for (int k = 1; k <= n; ++k) {
        const int i = (current_ + k) % n;
        if (!items_[i].empty() && same_letter(static_cast<unsigned char>(items_[i].front()), e.character)) {
          set_current(i);
          break;
        }
      }
    } else if (e.kind == EventKind::MouseUp && pressed < 0) {
      const int i = item_at(e.x, e.y);
      if (i < 0) continue;
      const std::uint64_t now = screen().now_ms();
      // Compared before the last click is overwritten. Two quick clicks on different items are
      // therefore two single clicks, and the first click never counts as double because
      // last_click_item_ starts at -1.
      const bool twice = i == last_click_item_ && now - last_click_ms_ <= kDoubleClickMs;
      last_click_item_ = i;
      last_click_ms_ = now;
      set_current(i);
      if (twice) return {choose_code_, current_};
    }
  }
}

void ListDialog::describe_contents(JsonWriter& j) const {
  j.key("headings").strings(headings_);
  j.key("items").strings(items_);
  j.key("current").value(current_);
  j.key("first_shown").value(first_);
  j.key("buttons");
  row_.describe(j);
}

ListResult run_list_dialog(Screen& screen, const ListDialogSpec& spec) {
  // Tested before construction, since the constructor already draws. The caller sees kNotOpened as
  // the code.
  if (!ListDialog::fits(screen, spec)) return {kNotOpened, -1};
  ListDialog d(screen, spec);
  return d.run();
}

int run_list_box(Screen& screen, std::string title, std::vector<std::string> items, int current, int x, int y) {
  ListDialogSpec spec;
  spec.kind = "list_box";
  spec.x = x;
  spec.y = y;
  spec.headings = {std::move(title)};
  spec.items = std::move(items);
  spec.current = current;
  spec.buttons = {{'O', 1, "OK"}, {'C', 0, "Cancel"}};
  spec.keys = {enter_key(1), esc_key(0)};
  const ListResult r = run_list_dialog(screen, spec);
  // Cancel and a box that did not open both give -1, and so does OK on an empty list, where
  // current is -1. A double click gives code 1, the same as OK.
  return r.code == 1 ? r.current : -1;
}

}  // namespace tangra::ui
