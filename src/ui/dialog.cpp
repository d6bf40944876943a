// Modal dialogs of text lines and buttons.
#include "ui/dialog.h"

#include <algorithm>

#include "ui/constants.h"
#include "ui/draw.h"

namespace tangra::ui {

namespace {

// The widest a dialog's text may be on this screen.
int max_text_width(const Screen& s) {
  // The shadow is taken off once, as it falls on the right side only.
  return s.bounds().width - 2 * kScreenMargin - 2 * kFrameWidth - 2 * kWindowPad - kShadowSize;
}

struct Layout {
  std::vector<std::string> lines;
  int width = 0, height = 0;
};

// The one source of a dialog's measurements: fits(), frame_for() and the constructor all use it
// and so agree. Only the text lines are wrapped; a long title or button row can still make the
// dialog too wide, which fits() reports.
Layout layout_of(const Screen& s, const DialogSpec& spec) {
  Layout l;
  l.lines = wrap_lines(s.font(), spec.lines, max_text_width(s));
  const ButtonRow row(spec.buttons);
  int text = row.width(s);
  for (const std::string& line : l.lines) text = std::max(text, text_width(s.font(), line));
  if (!spec.title.empty()) text = std::max(text, text_width(s.font(), spec.title));
  l.width = text + 2 * (kWindowPad + kFrameWidth);
  const int title = spec.title.empty() ? 0 : s.font_height() + 2 * kTitlePadY;
  // With a 16-pixel font, a title, buttons and two lines of 18 pixels: 2 + 20 + 10 + 36 + (10 +
  // 22) + 10 = 110.
  l.height = 2 * kFrameWidth + title + kWindowPad + static_cast<int>(l.lines.size()) * s.line_height() +
             (spec.buttons.empty() ? 0 : kWindowPad + row.height(s)) + kWindowPad;
  return l;
}

}  // namespace

std::vector<std::string> wrap_lines(const Font& font, const std::vector<std::string>& lines, int width) {
  std::vector<std::string> out;
  for (std::string line : lines) {
    while (text_width(font, line) > width && line.size() > 1) {
      // At least one character is taken per pass, even if it is wider than width, so the loop
      // ends.
      std::size_t fit = 1;
      while (fit < line.size() && text_width(font, std::string_view(line).substr(0, fit + 1)) <= width) ++fit;
      // The search includes the character just after the fitting part. With room for five
      // characters, "ab cd ef" breaks at index 5 into "ab cd" and "ef".
      const std::size_t blank = line.rfind(' ', fit);
      // A blank at index 0 is not used, as cutting there would put out an empty line.
      const std::size_t cut = blank != std::string::npos && blank > 0 ? blank : fit;
      out.push_back(line.substr(0, cut));
      line.erase(0, cut);
      // Removes just the blank the line was broken at; further blanks stay at the start of the
      // next line.
      if (!line.empty() && line.front() == ' ' && blank == cut) line.erase(0, 1);
    }
    out.push_back(std::move(line));
  }
  return out;
}

Rect Dialog::frame_for(const Screen& screen, const DialogSpec& spec) {
  const Layout l = layout_of(screen, spec);
  return place(screen, spec.x, spec.y, l.width, l.height);
}

bool Dialog::fits(const Screen& screen, const DialogSpec& spec) {
  if (spec.buttons.empty() && spec.keys.empty()) return false;
  const Layout l = layout_of(screen, spec);
  const Rect b = screen.bounds();
  return l.width + kShadowSize <= b.width && l.height + kShadowSize <= b.height;
}

Dialog::Dialog(Screen& screen, const DialogSpec& spec)
    : Window(screen, spec.kind, frame_for(screen, spec), spec.title),
      lines_(layout_of(screen, spec).lines), row_(spec.buttons), keys_(spec.keys) {
  Framebuffer& fb = screen.fb();
  const Rect in = inside();
  const Theme& t = screen.theme();
  const FullView full(fb);
  int y = in.top + kWindowPad;
  for (const std::string& line : lines_) {
    draw_label(fb, screen.font(), in.left + kWindowPad, y, t.window_text, line);
    y += screen.line_height();
  }
  // Leaves kWindowPad rows free below the buttons: with in.bottom() at 199 and a height of 22, the
  // top is 168 and the last button row 189. The layout must come before draw(), which needs the
  // rectangles.
  row_.layout(screen, in.left, in.right(), in.bottom() - kWindowPad - row_.height(screen) + 1);
  row_.draw(screen);
}

int Dialog::run() {
  // Lives outside the loop because press and release arrive as separate events.
  int pressed = -1;
  for (;;) {
    const Event e = screen().wait_event();
    if (const auto code = modal_choice(screen(), row_, keys_, e, pressed)) return *code;
  }
}

void Dialog::describe_contents(JsonWriter& j) const {
  j.key("lines").strings(lines_);
  j.key("buttons");
  row_.describe(j);
}

int run_dialog(Screen& screen, const DialogSpec& spec) {
  if (!Dialog::fits(screen, spec)) return kNotOpened;
  Dialog d(screen, spec);
  return d.run();
}

}  // namespace tangra::ui
