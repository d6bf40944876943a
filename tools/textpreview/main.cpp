// textpreview NAME [OUT]
//
// Opens the explanation file NAME (MATH101.DOC, found the way the program
// finds its data files: the current directory first) in the real
// explanation box on a headless 640 x 350 screen with MEDIUM.FNT and
// SMALL.FNT, and prints every laid-out line with its maths words in
// [brackets], so a writer sees which words are read as maths and where the
// lines break. With OUT it also writes OUT-1.png, OUT-2.png, ... : the
// screen with the box open, one picture a page (PgDn between them).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "input/display_settings.h"
#include "platform/script.h"
#include "typeset/word_layout.h"
#include "ui/data_files.h"
#include "ui/font.h"
#include "ui/framebuffer.h"
#include "ui/headless_presenter.h"
#include "ui/screen.h"
#include "ui/scroll_box.h"
#include "viewer/explanation_box.h"
#include "viewer/explanation_file.h"
#include "viewer/explanation_scroll.h"
#include "viewer/viewer_look.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 350;

class PrintingChannel : public tangra::UserChannel {
 public:
  void show_message(std::string_view text) override {
    std::printf("MESSAGE: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  bool ask_yes_no(std::string_view text) override {
    show_message(text);
    return true;
  }
};

// A headless screen running script.
struct HeadlessScreen {
  explicit HeadlessScreen(const std::string& script) : fb(kWidth, kHeight, 16) {
    std::vector<tangra::platform::ScriptCommand> commands;
    tangra::platform::ScriptError error;
    if (!tangra::platform::parse_script(script, commands, error))
      std::fprintf(stderr, "script: %s\n", error.text().c_str());
    symbols = fonts.load(tangra::data_path("ICON2"));
    presenter = std::make_unique<tangra::ui::HeadlessPresenter>(std::move(commands));
    std::string ignored;
    presenter->open(tangra::ui::VideoMode{5, kWidth, kHeight, 16, "textpreview"}, ignored);
    screen = std::make_unique<tangra::ui::Screen>(*presenter, fb, symbols ? *fonts.get(symbols) : empty);
    fb.clear(15);
  }
  tangra::FontTable fonts;
  int symbols = 0;
  tangra::Font empty;
  tangra::ui::Framebuffer fb;
  std::unique_ptr<tangra::ui::HeadlessPresenter> presenter;
  std::unique_ptr<tangra::ui::Screen> screen;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: textpreview NAME [OUT]\n");
    return 1;
  }
  const std::string name = argv[1];
  PrintingChannel channel;
  tangra::Context cx(channel);
  cx.variables = "x";

  // First the lines, laid out for the box's text area.
  tangra::ExplanationText file;
  if (tangra::load_explanation_file(tangra::data_path(name), name, channel, file) !=
      tangra::ExplanationLoad::loaded) {
    std::fprintf(stderr, "cannot load %s\n", name.c_str());
    return 1;
  }
  HeadlessScreen probe("");
  tangra::ViewerFonts fonts;
  fonts.table = &probe.fonts;
  fonts.main = probe.fonts.load(tangra::data_path("MEDIUM.FNT"));
  fonts.power = probe.fonts.load(tangra::data_path("SMALL.FNT"));
  fonts.description = fonts.main;
  if (!fonts.main || !fonts.power) {
    std::fprintf(stderr, "cannot load MEDIUM.FNT and SMALL.FNT\n");
    return 1;
  }
  tangra::DisplaySettings display;
  const tangra::ui::Rect area =
      tangra::explanation_text_rect(tangra::ui::ScrollBox(*probe.screen, "probe").text_area());
  tangra::TextLayout layout;
  {
    const tangra::ExplanationLetters letters(cx);
    tangra::WordLayout words = tangra::make_word_layout(cx, display, fonts);
    words.set_indent(0);
    words.lay_out_long_text(file.text(), area.width, layout);
  }
  std::printf("%zu bytes of text, %d lines, height %d, page %dx%d\n", file.text().size(),
              layout.line_count(), layout.total_height, area.width, area.height);
  for (int i = 0; i < layout.line_count(); ++i) {
    const tangra::Line& line = layout.lines[static_cast<std::size_t>(i)];
    std::printf("%2d (w%3d h%3d):", i, line.width, line.ascent + line.descent);
    for (const tangra::Word& w : line.words) std::printf(w.maths ? " [%s]" : " %s", w.text.c_str());
    std::printf("\n");
  }
  if (argc < 3) return 0;

  // Then the pictures: the real box, a page at a time.
  const int pages = layout.total_height / area.height + 1;
  std::string script;
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) script += "key PgDn\n";
    script += "snap " + std::string(argv[2]) + "-" + std::to_string(p) + ".png\n";
  }
  script += "key Esc\n";
  HeadlessScreen shown(script);
  fonts.table = &shown.fonts;
  fonts.main = shown.fonts.load(tangra::data_path("MEDIUM.FNT"));
  fonts.power = shown.fonts.load(tangra::data_path("SMALL.FNT"));
  fonts.description = fonts.main;
  if (!tangra::show_explanation_box(*shown.screen, cx, display, fonts, name)) return 1;
  std::printf("%d picture(s) written\n", pages);
  return 0;
}
