// Plain and paged text windows.
#include "ui/text_window.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "ui/constants.h"
#include "ui/dialog.h"
#include "ui/draw.h"

namespace tangra::ui {

namespace {

// Measures, paints and runs a modal window of text lines. One layout calculation serves the fit
// test, the frame and the constructor, so all three agree on the size. The lines are cut into
// pages once; after that page_ and first_ pick the slice that is painted and that the snapshot
// reports, and a change of either repaints the text. The event loop offers each event to the
// scroll bar first, then to the buttons and closing keys, and last to the arrow and paging keys.
std::vector<int> page_starts(const std::vector<std::string>& lines, bool paged) {
  std::vector<int> starts{0};
  if (!paged) return starts;
  for (int i = 1; i < static_cast<int>(lines.size()); ++i)
    if (!lines[i].empty() && lines[i].front() == kPageMark) starts.push_back(i);
  return starts;
}

std::string_view shown(std::string_view line) {
  return !line.empty() && line.front() == kPageMark ? line.substr(1) : line;
}

struct TextLayout {
  int width = 0, height = 0, rows = 0, text_width = 0;
  bool bar = false;
};

TextLayout layout_of(const Screen& s, const TextWindowSpec& spec) {
  const std::vector<int> pages = page_starts(spec.lines, spec.paged);
  int longest = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const int end = p + 1 < pages.size() ? pages[p + 1] : static_cast<int>(spec.lines.size());
    // The longest page sets the height, so turning pages never resizes the window. Ten lines with
    // starts {0, 3, 7} give lengths 3, 4 and 3, hence 4.
    longest = std::max(longest, end - pages[p]);
  }
  const ButtonRow row(spec.buttons.empty() ? text_window_buttons(spec.paged) : spec.buttons);
  const int title = spec.title.empty() ? 0 : s.font_height() + 2 * kTitlePadY;
  // All the height that is not text rows, plus shadow and margins. Its frame, title, padding and
  // button parts must match the sum in l.height below, or the row count no longer suits the
  // window.
  const int fixed = 2 * kFrameWidth + title + 2 * kWindowPad + kWindowPad + row.height(s) + kShadowSize +
                    2 * kScreenMargin;
  TextLayout l;
  // One row is kept even for an empty list or too little room; in the second case the window can
  // come out too tall, which fits() detects.
  l.rows = std::max(1, std::min(longest, (s.bounds().height - fixed) / s.line_height()));
  l.bar = longest > l.rows;
  int text = 0;
  for (const std::string& line : spec.lines) text = std::max(text, text_width(s.font(), shown(line)));
  // The bar takes its width from the text, so l.bar has to be settled first.
  const int max_text = s.bounds().width - 2 * (kWindowPad + kFrameWidth) - kShadowSize - 2 * kScreenMargin -
                       (l.bar ? kScrollBarWidth : 0);
  // The screen limit is applied last and wins over the minimum width.
  l.text_width = std::min(std::max(text, kTextWindowMinWidth), max_text);
  int inner = std::max(l.text_width + (l.bar ? kScrollBarWidth : 0), row.width(s));
  if (!spec.title.empty()) inner = std::max(inner, text_width(s.font(), spec.title));
  l.width = inner + 2 * (kWindowPad + kFrameWidth);
  l.height = 2 * kFrameWidth + title + kWindowPad + l.rows * s.line_height() + kWindowPad + row.height(s) +
             kWindowPad;
  return l;
}

}  // namespace

std::vector<Button> text_window_buttons(bool paged) {
  if (paged) return {{'N', kNextPageCode, "Next Page"}, {'P', kPrevPageCode, "Prev Page"}, {'O', 1, "OK"}};
  return {{'O', 1, "OK"}};
}

std::vector<KeyCode> text_window_keys() { return {enter_key(platform::kCharEnter), esc_key(0)}; }

bool TextWindow::fits(const Screen& screen, const TextWindowSpec& spec) {
  const TextLayout l = layout_of(screen, spec);
  return l.width + kShadowSize <= screen.bounds().width && l.height + kShadowSize <= screen.bounds().height;
}

// The standard keys come in only when both keys and buttons are empty: a spec with its own buttons
// and no keys has no closing keys.
TextWindow::TextWindow(Screen& screen, const TextWindowSpec& spec)
    : Window(screen, spec.kind, place(screen, spec.x, spec.y, layout_of(screen, spec).width,
                                      layout_of(screen, spec).height),
             spec.title),
      lines_(spec.lines), pages_(page_starts(spec.lines, spec.paged)), paged_(spec.paged),
      row_(spec.buttons.empty() ? text_window_buttons(spec.paged) : spec.buttons),
      keys_(spec.keys.empty() && spec.buttons.empty() ? text_window_keys() : spec.keys) {
  const TextLayout l = layout_of(screen, spec);
  rows_ = l.rows;
  has_bar_ = l.bar;
  const Rect in = inside();
  text_ = Rect{in.left + kWindowPad, in.top + kWindowPad, l.text_width, rows_ * screen.line_height()};
  // right() is the last column inside the text area, so the bar starts one further on.
  if (has_bar_) bar_ = ScrollBar(Rect{text_.right() + 1, text_.top, kScrollBarWidth, text_.height});
  row_.layout(screen, in.left, in.right(), in.bottom() - kWindowPad - row_.height(screen) + 1);
  row_.draw(screen);
  draw_page();
}

// The last page has no following start and runs to the end of the list.
int TextWindow::page_length() const {
  const int end = page_ + 1 < page_count() ? pages_[page_ + 1] : static_cast<int>(lines_.size());
  return end - pages_[page_];
}

void TextWindow::draw_page() {
  Framebuffer& fb = screen().fb();
  const FullView full(fb);
  const Theme& t = screen().theme();
  // The whole area is wiped first, since a shorter page or line would leave old text showing.
  fill_rect(fb, text_, t.window);
  // Lines wider than the text area are clipped here instead of running over the bar or frame.
  fb.set_view(text_);
  const int n = std::min(rows_, page_length() - first_);
  for (int r = 0; r < n; ++r)
    draw_label(fb, screen().font(), text_.left, text_.top + r * screen().line_height() + kLineGap / 2,
               t.window_text, shown(lines_[pages_[page_] + first_ + r]));
  fb.reset_view();
  if (has_bar_) {
    // The total is raised to rows_ for a short page, so it is never less than the visible part.
    bar_.set_thumb_rows(first_, rows_, std::max(page_length(), rows_));
    bar_.draw(screen());
  }
}

// Clamping makes Next on the last page and Prev on the first do nothing; a new page starts at its
// top.
void TextWindow::turn_to(int page) {
  page = std::clamp(page, 0, page_count() - 1);
  if (page == page_) return;
  page_ = page;
  first_ = 0;
  draw_page();
}

void TextWindow::scroll_to(int first) {
  // Callers may overshoot. With 30 lines and 10 rows the last valid start is 20, so End, which
  // asks for 30, lands there.
  first = std::clamp(first, 0, std::max(page_length() - rows_, 0));
  if (first == first_) return;
  first_ = first;
  draw_page();
}

int TextWindow::run() {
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
            if (report->length > 0) scroll_to(page_length() * report->offset / report->length);
            break;
        }
        continue;
      }
      // During a drag, events the bar does not report on must not reach the buttons.
      if (bar_.dragging()) continue;
    }
    // In a paged window the two paging codes are used up here; any other code ends the loop as the
    // result.
    if (const auto code = modal_choice(screen(), row_, keys_, e, pressed)) {
      if (paged_ && *code == kNextPageCode) turn_to(page_ + 1);
      else if (paged_ && *code == kPrevPageCode) turn_to(page_ - 1);
      else return *code;
      continue;
    }
    if (e.kind != EventKind::Key || e.character != 0) continue;
    switch (e.scan) {
      case platform::scan::kUp: scroll_to(first_ - 1); break;
      case platform::scan::kDown: scroll_to(first_ + 1); break;
      case platform::scan::kPgUp:
        // PgUp and PgDn turn pages here, so a page too long for the window is scrolled with the
        // arrows, Home, End or the bar.
        if (paged_) turn_to(page_ - 1);
        else scroll_to(first_ - rows_);
        break;
      case platform::scan::kPgDn:
        if (paged_) turn_to(page_ + 1);
        else scroll_to(first_ + rows_);
        break;
      case platform::scan::kHome: scroll_to(0); break;
      case platform::scan::kEnd: scroll_to(page_length()); break;
      default: break;
    }
  }
}

void TextWindow::describe_contents(JsonWriter& j) const {
  j.key("paged").value(paged_);
  j.key("page").value(page_ + 1);
  j.key("pages").value(page_count());
  j.key("lines").begin_array();
  const int n = std::min(rows_, page_length() - first_);
  for (int r = 0; r < n; ++r) j.value(shown(lines_[pages_[page_] + first_ + r]));
  j.end_array();
  j.key("buttons");
  row_.describe(j);
}

int run_text_window(Screen& screen, const TextWindowSpec& spec) {
  if (!TextWindow::fits(screen, spec)) return kNotOpened;
  TextWindow w(screen, spec);
  return w.run();
}

}  // namespace tangra::ui
