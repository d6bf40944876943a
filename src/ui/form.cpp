// Forms of labelled text fields.
#include "ui/form.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "ui/constants.h"
#include "ui/draw.h"

namespace tangra::ui {

namespace {

constexpr int kOkCode = 1;
constexpr int kCancelCode = 0;

std::vector<Button> form_buttons() { return {{'O', kOkCode, "OK"}, {'C', kCancelCode, "Cancel"}}; }

// Box width in pixels, reckoned as length times the width of 'M' plus padding on both sides. A
// length of 0 or less still gets room for one character.
int field_width(const Screen& s, int length) {
  return std::max(length, 1) * s.font().glyph_width('M') + 2 * kFieldPadX;
}

struct FormLayout {
  int width = 0, height = 0, label_width = 0;
};

// Measures the form without drawing, so fits can use it before a window exists and the constructor
// gets the same numbers. The label column takes the widest label, which lines up the left edges of
// all boxes.
FormLayout layout_of(const Screen& s, const FormSpec& spec) {
  FormLayout l;
  int fields = 0;
  for (const FormField& f : spec.fields) {
    l.label_width = std::max(l.label_width, text_width(s.font(), f.label));
    fields = std::max(fields, field_width(s, f.length));
  }
  int text = std::max(l.label_width + kFieldLabelGap + fields, ButtonRow(form_buttons()).width(s));
  if (!spec.title.empty()) text = std::max(text, text_width(s.font(), spec.title));
  l.width = text + 2 * (kWindowPad + kFrameWidth);
  const int title = spec.title.empty() ? 0 : s.font_height() + 2 * kTitlePadY;
  const int row = s.font_height() + 2 * kButtonPadY;
  // Every field counts row + kLineGap, the last one included, to match the steps of y in the
  // constructor. Three fields with a row of 20 and a gap of 4 take 72 pixels.
  l.height = 2 * kFrameWidth + title + kWindowPad + static_cast<int>(spec.fields.size()) * (row + kLineGap) +
             kWindowPad + ButtonRow(form_buttons()).height(s) + kWindowPad;
  return l;
}

}  // namespace

// A form without fields is refused here, which keeps run_form from opening one where focus_ 0
// names no field.
bool Form::fits(const Screen& screen, const FormSpec& spec) {
  const FormLayout l = layout_of(screen, spec);
  return !spec.fields.empty() && l.width + kShadowSize <= screen.bounds().width &&
         l.height + kShadowSize <= screen.bounds().height;
}

// The base window needs its size first, so layout_of already runs in the initializer list; the
// body calls it again for the label column. Edits go to the copy in fields_, not to spec.
Form::Form(Screen& screen, const FormSpec& spec)
    : Window(screen, spec.kind, place(screen, spec.x, spec.y, layout_of(screen, spec).width,
                                      layout_of(screen, spec).height),
             spec.title),
      fields_(spec.fields), row_(form_buttons()) {
  // Plain O and C must reach the fields as text, so the buttons take their letters only with Alt.
  row_.set_alt_only(true);
  const FormLayout l = layout_of(screen, spec);
  Framebuffer& fb = screen.fb();
  const FullView full(fb);
  const Theme& t = screen.theme();
  const Rect in = inside();
  const int row = screen.font_height() + 2 * kButtonPadY;
  int y = in.top + kWindowPad;
  for (FormField& f : fields_) {
    // Text longer than the field is cut before anything is drawn, so edit starts with a text
    // within its length.
    if (static_cast<int>(f.text.size()) > f.length) f.text.resize(std::max(f.length, 0));
    draw_label(fb, screen.font(), in.left + kWindowPad, y + kButtonPadY, t.window_text, f.label);
    boxes_.push_back(Rect{in.left + kWindowPad + l.label_width + kFieldLabelGap, y, field_width(screen, f.length), row});
    y += row + kLineGap;
  }
  // Must be set before the fields are drawn, since draw_field places the caret of the focused
  // field by it.
  cursor_ = fields_.empty() ? 0 : static_cast<int>(fields_[0].text.size());
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) draw_field(i);
  // bottom() is the last row inside, hence the + 1: a button row 20 high that ends on row 99
  // starts at 80.
  row_.layout(screen, in.left, in.right(), in.bottom() - kWindowPad - row_.height(screen) + 1);
  row_.draw(screen);
}

// Repaints the whole box, so the old text and caret vanish without a separate erase.
void Form::draw_field(int i) {
  Framebuffer& fb = screen().fb();
  const FullView full(fb);
  const Theme& t = screen().theme();
  const Rect& box = boxes_[i];
  fill_rect(fb, box, t.field);
  frame_rect(fb, box, t.frame);
  const std::string& text = fields_[i].text;
  const int x = box.left + kFieldPadX;
  const int top = box.top + kButtonPadY;
  draw_label(fb, screen().font(), x, top, t.field_text, text);
  if (i == focus_) {
    const int cx = x + text_width(screen().font(), std::string_view(text).substr(0, cursor_));
    fb.bar(cx, top, cx, top + screen().font_height() - 1, t.field_text);
  }
}

void Form::move_focus(int step) {
  const int n = static_cast<int>(fields_.size());
  const int was = focus_;
  // Adding n keeps the sum from going negative: with 3 fields, a step of -1 from field 0 gives (0
  // - 1 + 3) % 3 = 2. There must be at least one field, and step must not go below -n.
  focus_ = (focus_ + step + n) % n;
  cursor_ = static_cast<int>(fields_[focus_].text.size());
  // focus_ has already changed, so this draws the old field without its caret.
  draw_field(was);
  draw_field(focus_);
}

void Form::edit(const Event& e) {
  std::string& text = fields_[focus_].text;
  const int length = fields_[focus_].length;
  // A character of 0 marks a key told by its scan code alone. Cases that break fall through to the
  // redraw at the end; move_focus does its own drawing, so those return.
  if (e.character == 0) {
    switch (e.scan) {
      case platform::scan::kLeft: cursor_ = std::max(cursor_ - 1, 0); break;
      case platform::scan::kRight: cursor_ = std::min(cursor_ + 1, static_cast<int>(text.size())); break;
      case platform::scan::kHome: cursor_ = 0; break;
      case platform::scan::kEnd: cursor_ = static_cast<int>(text.size()); break;
      case platform::scan::kDelete:
        if (cursor_ < static_cast<int>(text.size())) text.erase(cursor_, 1);
        break;
      case platform::scan::kDown: move_focus(1); return;
      case platform::scan::kUp: move_focus(-1); return;
      case platform::scan::kTab: move_focus(-1); return;  // Shift-Tab
      default: return;
    }
  } else if (e.character == platform::kCharTab) {
    move_focus(1);
    return;
  } else if (e.character == platform::kCharBackspace) {
    if (cursor_ > 0) text.erase(--cursor_, 1);
  } else if (e.character >= ' ' && e.character <= '~' && !(e.shift & (platform::kShiftCtrl | platform::kShiftAlt))) {
    // A full field ignores further characters; nothing is overwritten, as typing inserts at the
    // cursor.
    if (static_cast<int>(text.size()) >= length) return;
    text.insert(text.begin() + cursor_++, static_cast<char>(e.character));
  } else {
    return;
  }
  draw_field(focus_);
}

FormResult Form::run() {
  const std::vector<KeyCode> keys = {enter_key(kOkCode), esc_key(kCancelCode)};
  int pressed = -1;
  for (;;) {
    const Event e = screen().wait_event();
    // The buttons, Enter and Esc get each event first; only an event that makes no choice goes on
    // to the fields.
    if (const auto code = modal_choice(screen(), row_, keys, e, pressed))
      return *code == kOkCode ? FormResult::Ok : FormResult::Cancelled;
    if (e.kind == EventKind::Key && !fields_.empty()) {
      edit(e);
    } else if (e.kind == EventKind::MouseDown && pressed < 0) {
      // The difference i - focus_ moves straight to the clicked box: from field 0, a click in box
      // 2 is a step of 2.
      for (int i = 0; i < static_cast<int>(boxes_.size()); ++i)
        if (contains(boxes_[i], e.x, e.y) && i != focus_) move_focus(i - focus_);
    }
  }
}

void Form::describe_contents(JsonWriter& j) const {
  j.key("fields").begin_array();
  for (const FormField& f : fields_) {
    j.begin_object();
    j.key("label").value(f.label);
    j.key("text").value(f.text);
    j.key("length").value(f.length);
    j.end_object();
  }
  j.end_array();
  j.key("focus").value(focus_);
  j.key("buttons");
  row_.describe(j);
}

FormResult run_form(Screen& screen, FormSpec& spec) {
  if (!Form::fits(screen, spec)) return FormResult::NotOpened;
  Form f(screen, spec);
  const FormResult r = f.run();
  // Only Ok copies the fields back, so a cancelled form leaves the caller's spec as it was,
  // including text the constructor had cut.
  if (r == FormResult::Ok) spec.fields = f.fields();
  return r;
}

}  // namespace tangra::ui
