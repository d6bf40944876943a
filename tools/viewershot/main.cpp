// viewershot PROBLEM SCRIPT [find]
//
// Differentiates PROBLEM (expression notation, e.g. x^2*SIN(x)) with
// respect to its variable, or works out its derivative operators with
// "find", and runs the solution viewer on a headless 640 x 350 screen with
// the script in the file SCRIPT (the headless presenter's commands: key,
// type, snap FILE.png, state FILE.json, ...). The script should end with
// "key N" (New). Messages are printed as they would be shown.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/context.h"
#include "input/display_settings.h"
#include "input/translate.h"
#include "platform/script.h"
#include "solver/drivers.h"
#include "ui/data_files.h"
#include "ui/font.h"
#include "ui/framebuffer.h"
#include "ui/headless_presenter.h"
#include "ui/presenter.h"
#include "ui/screen.h"
#include "viewer/solution_viewer.h"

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

}  // namespace

int main(int argc, char** argv) {
  using namespace tangra;
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewershot PROBLEM SCRIPT [find]\n");
    return 1;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<platform::ScriptCommand> script;
  platform::ScriptError error;
  if (!platform::parse_script(text.str(), script, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.text().c_str());
    return 1;
  }

  PrintingChannel channel;
  Context cx(channel);
  std::string problem = argv[1];
  cx.variables = collect_variables(problem);
  const bool find = argc > 3 && std::string(argv[3]) == "find";
  const std::string variable = cx.variables.empty() ? "x" : cx.variables.substr(0, 1);
  const SolveOutcome outcome =
      find ? run_find(cx, problem) : run_differentiate(cx, problem, variable);
  if (outcome.status == SolveStatus::Abandoned) {
    std::fprintf(stderr, "the solve was abandoned (error %d)\n", outcome.error_number);
    return 1;
  }

  FontTable fonts;
  const int symbols = fonts.load(data_path("ICON2"));
  ViewerFonts vf;
  vf.table = &fonts;
  vf.main = fonts.load(data_path("MEDIUM.FNT"));
  vf.power = fonts.load(data_path("SMALL.FNT"));
  vf.description = fonts.load(data_path("MEDIUM.FNT"));
  if (!symbols || !vf.main || !vf.power || !vf.description) {
    std::fprintf(stderr, "cannot load ICON2, MEDIUM.FNT and SMALL.FNT\n");
    return 1;
  }
  ui::Framebuffer fb(kWidth, kHeight, 16);
  ui::HeadlessPresenter presenter(std::move(script));
  std::string ignored;
  presenter.open(ui::VideoMode{5, kWidth, kHeight, 16, "viewershot"}, ignored);
  ui::Screen screen(presenter, fb, *fonts.get(symbols));
  presenter.set_snapshot_source([&screen] { return screen.snapshot_json(); });
  fb.clear(15);
  DisplaySettings display;
  ViewerEnv env{screen, cx, display, vf};
  try {
    run_solution_viewer(env);
  } catch (const ui::InputEnded&) {
    std::fprintf(stderr, "the script ended before New\n");
    return 1;
  }
  std::printf("%d steps\n", cx.record.current + 1);
  return 0;
}
