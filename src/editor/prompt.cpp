/*
 * Runs the editing of one expression in a prompt window, from the starting string to the checked
 * result. edit_problem owns the EditorState, and the Editor and its window refer to that one
 * state. Each turn of Editor::run waits in read_action for an event that makes an action, passes
 * it to run_action, then redraws the expression or moves the cursor highlight. Positions in the
 * string count from 1. The highlight belongs to the last drawing, so it is removed before the
 * layout changes. Enter adds a checking drawing and the translation, and the caller's problem
 * changes only when both succeed.
 */
#include "editor/prompt.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "editor/clear.h"
#include "editor/cursor_moves.h"
#include "editor/editor_action.h"
#include "editor/editor_keys.h"
#include "editor/editor_limits.h"
#include "editor/editor_messages.h"
#include "editor/editor_text.h"
#include "editor/gaps.h"
#include "editor/key_translation.h"
#include "input/confirm.h"
#include "input/translate.h"
#include "typeset/mathp3.h"
#include "ui/buttons.h"
#include "ui/draw.h"
#include "ui/list_dialog.h"
#include "ui/window.h"

namespace tangra::editor {

namespace {

constexpr int kPromptX = 8;
constexpr int kPromptY = 24;
constexpr int kEditBoxHeight = 110;
constexpr int kEditBoxMargin = 6;
constexpr int kButtonMinWidth = 40;
constexpr std::string_view kSymbolListTitle = "Select using the cursor keys";
constexpr int kPaletteButtonWidth = 24;
constexpr int kPaletteY = 60;

// The codes copied from kButtons come back in act_on_button, so a new button needs a case there.
// Hotkeys answer to Alt alone because plain letters are typed into the expression.
ui::ButtonRow make_button_bar() {
  std::vector<ui::Button> buttons;
  for (const Button& b : kButtons) buttons.push_back({b.hotkey, b.code, std::string(b.label)});
  ui::ButtonRow row(buttons);
  row.set_alt_only(true);
  row.set_min_width(kButtonMinWidth);
  return row;
}

class PromptWindow : public ui::Window {
 public:
  PromptWindow(ui::Screen& screen, std::string_view prompt, ui::ButtonRow& bar,
               const EditorState& state)
      : Window(screen, "editor_prompt", frame_for(screen, bar), std::string(prompt)),
        bar_(bar), state_(state) {
    const ui::Rect in = inside();
    box_ = {in.left + kEditBoxMargin, in.top + kEditBoxMargin,
            in.width - 2 * kEditBoxMargin, kEditBoxHeight};
    // The bar is laid out below the box before it is drawn; Editor later asks the same bar which
    // button lies under the mouse.
    bar.layout(screen, in.left, in.right(), box_.bottom() + 1 + kEditBoxMargin);
    bar.draw(screen);
  }
  const ui::Rect& box() const { return box_; }

 protected:
  void describe_contents(ui::JsonWriter& j) const override {
    j.key("edit_box").begin_array();
    j.value(box_.left).value(box_.top).value(box_.width).value(box_.height);
    j.end_array();
    j.key("mode").value(state_.mode == EditMode::Find ? "Find" : "Differentiate");
    j.key("buttons");
    bar_.describe(j);
  }

 private:
  // Static and given the bar as a parameter, because it runs while the Window base is being built,
  // before bar_ and box_ exist.
  static ui::Rect frame_for(const ui::Screen& screen, const ui::ButtonRow& bar) {
    // kPromptX is left free on both sides: a screen 640 wide gives a window of 624. The height
    // counts kEditBoxMargin three times: above the box, between box and bar, and below the bar.
    const int width = screen.fb().width() - 2 * kPromptX;
    const int inner = width - 2 * ui::kFrameWidth;
    const int height = kEditBoxHeight + 3 * kEditBoxMargin + bar.height_within(screen, 0, inner) +
                       screen.line_height() + 2 * ui::kFrameWidth + ui::kWindowPad;
    return place(screen, kPromptX, kPromptY, width, height);
  }
  // Both refer to objects of the caller, which must outlive the window.
  const ui::ButtonRow& bar_;
  const EditorState& state_;
  ui::Rect box_;
};

// The editing loop over one open prompt window.
class Editor {
 public:
  Editor(EditRequest& r, EditorState& s)
      : r_(r), s_(s), fb_(r.screen.fb()),
        layout_(r.fonts, r.main_font, r.power_font, *r.cx.channel),
        bar_(make_button_bar()),
        window_(r.screen, r.prompt, bar_, s) {
    const ui::Rect& b = window_.box();
    // s_.box takes the four edges, whereas ui::Rect is built from a width and a height.
    s_.box = {b.left, b.top, b.right(), b.bottom()};
    reset_scroll(s_);
    s_.mouse_present = r.screen.mouse_present();
    // The lambda keeps this and reads the state when it is called, so the Editor must stay where
    // it is while the field exists.
    field_ = r.screen.snapshots().add("editor", [this](ui::JsonWriter& j) {
      j.begin_object();
      j.key("string").value(s_.text);
      j.key("cursor").value(s_.cursor);
      j.key("gaps_open").value(s_.gaps_open);
      j.key("row_line").value(s_.row_line);
      j.key("scroll_x").value(s_.scroll_x);
      j.end_object();
    });
  }

  EditOutcome run(std::string& problem);

 private:
  int text_colour() const { return r_.screen.theme().window_text; }
  int background() const { return r_.screen.theme().window; }
  int flags() const { return s_.gaps_open ? kGapsOpen : 0; }

  void open();
  void redraw(bool whole);
  void show_cursor();
  void hide_cursor();
  bool read_action();
  bool act_on_button(int code);
  bool choose_symbol();
  void change_fonts();

  EditRequest& r_;
  EditorState& s_;
  ui::Framebuffer& fb_;
  MathLayout layout_;
  // Members are built in the order of their declaration, and window_ measures and lays out bar_,
  // so bar_ must stay declared before it.
  ui::ButtonRow bar_;
  PromptWindow window_;
  ui::SnapshotField field_;
  // Index of the button the mouse went down on, -1 for none. It is a member because read_action
  // can return between press and release, as when the press also closes gaps.
  int pressed_ = -1;
  int drawn_cursor_ = 0;     // where the highlight is drawn (0: nowhere)
  bool gaps_drawn_ = false;  // whether the last drawing showed the gaps open
};

void Editor::open() {
  const ui::Rect& b = window_.box();
  ui::fill_rect(fb_, b, background());
  ui::frame_rect(fb_, ui::Rect{b.left - 1, b.top - 1, b.width + 2, b.height + 2}, text_colour());
  s_.cursor = skip_forward(s_.text, std::max(s_.cursor, 1), kCursorSkipMarkers, length(s_.text));
  layout_.forget_drawing();
  redraw(true);
  // The flag goes back to the caller through edit_problem, so a later prompt given the same hints
  // does not repeat the message.
  if (!s_.mouse_present && !s_.hints.edit_buttons_shown) {
    r_.cx.channel->show_message(kEditButtonHint);
    s_.hints.edit_buttons_shown = true;
  }
}

// The highlight is drawn from the layout's records, which change only when
// the expression is drawn again: it is taken away where it was drawn before
// anything is redrawn.
void Editor::show_cursor() {
  hide_cursor();
  fb_.set_view(window_.box());
  layout_.draw_cursor(fb_, s_.cursor, text_colour(), background(), true, gaps_drawn_);
  fb_.reset_view();
  drawn_cursor_ = s_.cursor;
}

void Editor::hide_cursor() {
  // Zero can mark no highlight because cursor positions start at 1.
  if (drawn_cursor_ == 0) return;
  fb_.set_view(window_.box());
  layout_.draw_cursor(fb_, drawn_cursor_, text_colour(), background(), false, gaps_drawn_);
  fb_.reset_view();
  drawn_cursor_ = 0;
}

// Draws the expression: only what changed since the last drawing, or all of
// it on a cleared box (after scrolling or a font change).
void Editor::redraw(bool whole) {
  const ui::Rect& b = window_.box();
  // Must come before gaps_drawn_ and the layout's records change, since the highlight is erased
  // with the values it was drawn with.
  hide_cursor();
  if (whole) {
    ui::fill_rect(fb_, b, background());
    layout_.forget_drawing();
  }
  // The gap glyph appears or goes everywhere at once: all is drawn again.
  if ((s_.gaps_open != gaps_drawn_) && !whole) {
    ui::fill_rect(fb_, b, background());
    layout_.forget_drawing();
  }
  gaps_drawn_ = s_.gaps_open;
  fb_.set_view(b);
  layout_.lay_out_and_draw(fb_, s_.text, s_.scroll_x, s_.row_line, background(), text_colour(),
                           flags());
  fb_.reset_view();
  // The drawing above still used the old flag. When the last gap has gone, gaps_open turns false
  // while gaps_drawn_ stays true, so the next redraw finds them different and draws everything
  // again on a cleared box.
  if (!has_gap(s_.text)) s_.gaps_open = false;
  place_pixel_on_cursor(s_, layout_);
  show_cursor();
}

// With a mouse, a palette of the symbols' glyphs (the keys 1 to 9, 0 and -
// choose them too); without one, a list box.
int choose_symbol_entry(ui::Screen& screen) {
  if (!screen.mouse_present()) {
    std::vector<std::string> items;
    for (const SymbolEntry& e : kSymbols) items.emplace_back(1, static_cast<char>(e.glyph));
    return ui::run_list_box(screen, std::string(kSymbolListTitle), items);
  }
  // One key for each symbol in order, so entry 9 gets 0 and entry 10 gets -. kSymbolCount must not
  // exceed these 11 characters. The button's code is the entry's index.
  constexpr std::string_view kPaletteKeys = "1234567890-";
  std::vector<ui::Button> buttons;
  for (int i = 0; i < kSymbolCount; ++i)
    buttons.push_back({kPaletteKeys[static_cast<std::size_t>(i)], i,
                       std::string(1, static_cast<char>(kSymbols[i].glyph))});
  ui::ButtonRow row(buttons);
  row.set_min_width(kPaletteButtonWidth);
  const int width = row.width(screen) + 2 * ui::kWindowPad + 2 * ui::kFrameWidth;
  const int height = row.height(screen) + 2 * ui::kWindowPad + 2 * ui::kFrameWidth +
                     screen.line_height();
  ui::Window palette(screen, "symbol_palette",
                     ui::Window::place(screen, -1, kPaletteY, width, height), "Symbols");
  const ui::Rect in = palette.inside();
  row.layout(screen, in.left, in.right(), in.top + ui::kWindowPad);
  row.draw(screen);
  // Esc gives -1, which choose_symbol takes as no choice.
  const std::vector<ui::KeyCode> keys = {ui::esc_key(-1)};
  // Kept outside the loop because a press and its release come as separate events.
  int pressed = -1;
  for (;;) {
    const ui::Event e = screen.wait_event();
    if (auto code = ui::modal_choice(screen, row, keys, e, pressed)) return *code;
  }
}

// Turns the chosen entry into its key, so that a picked symbol goes through translate_key as a
// typed one does.
bool Editor::choose_symbol() {
  const int chosen = choose_symbol_entry(r_.screen);
  if (chosen < 0 || chosen >= kSymbolCount) return false;
  s_.key = kSymbols[chosen].key;
  s_.scan = 0;
  return true;
}

void Editor::change_fonts() {
  if (!r_.services.change_fonts) return;
  // The chooser works on copies, and the request's fonts change only when it returns true.
  int main = r_.main_font, power = r_.power_font;
  if (!r_.services.change_fonts(main, power)) return;
  r_.main_font = main;
  r_.power_font = power;
  // The highlight goes while the layout still has the old fonts; the hide_cursor inside redraw
  // then finds nothing to do.
  hide_cursor();
  layout_.set_fonts(main, power);
  redraw(true);
}

// A button's action; true when it makes the event an action of its own.
bool Editor::act_on_button(int code) {
  switch (code) {
    case kButtonHelp:
      if (r_.services.show_help) r_.services.show_help();
      return false;
    case kButtonSymbols:
      return choose_symbol();
    case kButtonFonts:
      change_fonts();
      return false;
    case kButtonClear:
      if (!clear_expression(s_, *r_.cx.channel)) return false;
      // Drawn here because run takes its copy of the text after read_action, so its comparison
      // does not see what a button changed.
      redraw(true);
      return true;
    case kButtonQuotient:
      s_.key = kKeyQuotientButton;
      return true;
    case kButtonPower:
      s_.key = kKeyPowerButton;
      return true;
    case kButtonLeft:
    case kButtonRight:
    case kButtonUp:
    case kButtonDown:
      // Right adds to scroll_x and Down adds to row_line. Scrolling is no action: the box is
      // redrawn at once and read_action keeps waiting.
      s_.scroll_x += code == kButtonLeft ? -kScrollStepX : code == kButtonRight ? kScrollStepX : 0;
      s_.row_line += code == kButtonUp ? -kScrollStepY : code == kButtonDown ? kScrollStepY : 0;
      redraw(true);
      return false;
    case kButtonReady:
      // READY takes the same way as the Enter key, including the checks in run.
      s_.key = kKeyEnter;
      return true;
    case kButtonGaps:
      open_gaps(s_, *r_.cx.channel);
      return true;
    default:
      return false;
  }
}

// Reads events until one makes an action; false when the input ended the
// edit as Esc does (the window's close control).
bool Editor::read_action() {
  for (;;) {
    const platform::Event e = r_.screen.wait_event();
    if (e.kind == platform::EventKind::Close) {
      // The event goes back for the next reader, while the edit itself ends as if Esc had been
      // pressed.
      r_.screen.push_event(e);
      s_.key = kKeyEsc;
      s_.scan = 0;
      return true;
    }
    const bool key = platform::is_key(e);
    const bool click = e.kind == platform::EventKind::MouseDown && (e.buttons & platform::kButtonLeft);
    const bool release = e.kind == platform::EventKind::MouseUp;
    if (!key && !click && !release) continue;
    s_.key = s_.scan = 0;
    if (key) {
      take_key(s_, platform::Key{e.character, e.scan, e.shift});
    } else {
      // Without this the modifiers of the last key would stay set during a mouse event.
      s_.ctrl = s_.alt = false;
    }
    bool accepted = false;
    if (click || release || (key && s_.alt)) {
      const char letter = key ? platform::alt_letter(e.scan) : 0;
      // Cleared after take_key so that Alt with a letter types nothing; act_on_button sets a key
      // where a button stands for one.
      s_.key = s_.scan = 0;
      if (click) {
        s_.pixel_x = e.x;
        s_.pixel_y = e.y;
        // A click while the string has gaps is an action in itself, wherever it lands. Without
        // gaps, a click that moves the cursor is finished here and makes no action.
        if (has_gap(s_.text)) {
          accepted = true;
          s_.key = kKeyCloseGaps;
        }
        if (move_by_click(s_, layout_, e.x, e.y)) {
          show_cursor();
          s_.hints.mouse_shown = true;
        }
      }
      int button = -1;
      if (key) {
        for (int i = 0; i < static_cast<int>(bar_.buttons().size()); ++i)
          if (bar_.buttons()[static_cast<std::size_t>(i)].hotkey ==
              static_cast<char>(std::toupper(static_cast<unsigned char>(letter))))
            button = i;
      } else {
        // A button acts when the mouse is released on the one it was pressed on.
        const int under = bar_.at(e.x, e.y);
        if (click) {
          pressed_ = under;
          if (under >= 0) bar_.draw(r_.screen, pressed_);
        } else {
          if (pressed_ >= 0 && under == pressed_) button = under;
          if (pressed_ >= 0) bar_.draw(r_.screen);
          pressed_ = -1;
        }
      }
      if (button >= 0 && act_on_button(bar_.buttons()[static_cast<std::size_t>(button)].code))
        accepted = true;
      if (!accepted) continue;
    } else {
      if (s_.ctrl) continue;
      if (is_tab(s_.key, s_.scan)) {
        // is_tab also accepts key 0 with the Tab scan code, which is Shift-Tab, so whatever is not
        // kKeyTab here goes back.
        if (s_.key == kKeyTab) tab_forward(s_);
        else tab_backward(s_);
        show_cursor();
        continue;
      }
    }
    // translate_key returns early when pending holds text, so leftovers would pass for this key's
    // own text.
    s_.pending.clear();
    if (!translate_key(s_, *r_.cx.channel)) continue;
    return true;
  }
}

EditOutcome Editor::run(std::string& problem) {
  open();
  for (;;) {
    begin_action(s_, *r_.cx.channel);
    if (s_.mouse_present) r_.screen.show_pointer();
    read_action();
    // Saved because run_action may change them: a refused quotient, for one, sets s_.key to 0. The
    // tests below need the key as translate_key left it.
    const int key = s_.key, scan = s_.scan;
    const std::string before = s_.text;
    const bool gaps_before = s_.gaps_open;
    run_action(s_, r_.cx, &layout_);
    // '_' forces a redraw even when the quotient was refused. The Quotient button counts as well,
    // since translate_key turns its key into '_'.
    const bool whole = s_.text != before || key == '_' || !pure_cursor_move(s_, key, scan) ||
                       s_.gaps_open != gaps_before || s_.changed;
    if (whole) {
      redraw(false);
    } else {
      show_cursor();
    }
    if (key == kKeyEsc) return EditOutcome::Abandoned;
    if (key != kKeyEnter) continue;
    // Enter: the checking-mode drawing, then the checks and translation.
    hide_cursor();
    // This drawing renews the layout's records, so the highlight is off before it and comes back
    // after it. A fault leaves the user editing the same text.
    fb_.set_view(window_.box());
    const bool fault = layout_.lay_out_and_draw(fb_, s_.text, s_.scroll_x, s_.row_line,
                                                background(), text_colour(),
                                                flags() | kCheckingMode);
    fb_.reset_view();
    show_cursor();
    if (fault) continue;
    // The translation works on a copy, so a failed check leaves problem as it was and editing goes
    // on.
    std::string translated = problem;
    if (confirm_editor_string(r_.cx, s_.text, translated)) {
      problem = translated;
      return EditOutcome::Confirmed;
    }
  }
}

}  // namespace

EditOutcome edit_problem(EditRequest& request, std::string& problem, EditorHints& hints) {
  EditorState s;
  s.mode = request.mode;
  s.hints = hints;
  s.text = problem.empty() ? std::string("@") : editor_form(request.cx, request.display, problem);
  // Editing starts with a blank at the end, which gives the cursor a place behind the last
  // character: a string of one character gets a second position.
  if (s.text.empty() || s.text.back() != kBlank) s.text += kBlank;
  s.opening = s.text;
  s.cursor = 1;
  EditOutcome outcome = EditOutcome::Abandoned;
  {
    // The block ends the Editor, and with it the window, before the function returns; s is
    // declared outside because the Editor refers to it.
    Editor editor(request, s);
    outcome = editor.run(problem);
  }
  // Copied back for both outcomes, so a hint seen in an abandoned edit counts as shown.
  hints = s.hints;
  return outcome;
}

}  // namespace tangra::editor
