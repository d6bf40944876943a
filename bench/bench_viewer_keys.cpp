// The viewer from key to presented frame: Forward, Backward and Explain on
// the headless screen over the longest solution of the problem files. One
// iteration runs the viewer through a whole script; the counters give the
// time per key.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/context.h"
#include "platform/script.h"
#include "solver/drivers.h"
#include "longest_solution.h"
#include "ui/data_files.h"
#include "ui/headless_presenter.h"
#include "ui/screen.h"
#include "viewer/explain.h"
#include "viewer/solution_viewer.h"
#include "viewer/viewer_walk.h"

namespace {

using namespace tangra;

using bench::longest_solution;

// Runs the viewer on r with the script.
void run_viewer(const SolutionRecord& r, const std::vector<platform::ScriptCommand>& script,
                FontTable& fonts, int icon, ViewerFonts& vf) {
  ui::Framebuffer fb(640, 350, 16);
  ui::HeadlessPresenter presenter(script);
  std::string ignored;
  presenter.open(ui::VideoMode{5, 640, 350, 16, "bench"}, ignored);
  ui::Screen screen(presenter, fb, *fonts.get(icon));
  SilentChannel channel;
  Context cx(channel);
  cx.variables = "x";
  cx.record = r;
  DisplaySettings display;
  ViewerEnv env{screen, cx, display, vf};
  run_solution_viewer(env);
}

void BM_ViewerKeys(benchmark::State& state, const char* what) {
  static const SolutionRecord r = longest_solution();
  FontTable fonts;
  const int icon = fonts.load(data_path("ICON2"));
  ViewerFonts vf;
  vf.table = &fonts;
  vf.main = vf.description = fonts.load(data_path("MEDIUM.FNT"));
  vf.power = fonts.load(data_path("SMALL.FNT"));
  if (!icon || !vf.main || !vf.power) {
    state.SkipWithError("no fonts");
    return;
  }
  ViewerState st;
  start_viewer(r, st);
  // Forward to the end and back; or, on every screen, Explain to the
  // finest depth (no explanation files are found: the message box is the
  // silent channel).
  std::string text;
  int keys = 0;
  const std::string mode = what;
  if (mode == "forward_backward") {
    for (int i = 1; i < st.total; ++i, ++keys) text += "key F\n";
    for (int i = 1; i < st.total; ++i, ++keys) text += "key B\n";
  } else {
    // The keys of a walk that explains every screen down to its file; Esc
    // closes the explanation box when one opens (and does nothing else).
    class Quiet : public ViewerOutput {
     public:
      void show_message(std::string_view) override {}
      void show_step(int) override {}
      void show_2_steps(int, int) override {}
      void draw_screen_label() override {}
      bool show_explanation_file(const std::string&) override { return false; }
    } quiet;
    ViewerState walk = st;
    for (;;) {
      for (bool moved = true; moved; keys += 2) {
        moved = explain(r, walk, quiet) == ExplainResult::moved;
        text += "key E\nkey Esc\n";
      }
      if (!move_forward(r, walk, nullptr)) break;
      text += "key F\n";
      ++keys;
    }
  }
  text += "key N\n";
  ++keys;
  std::vector<platform::ScriptCommand> script;
  platform::ScriptError error;
  platform::parse_script(text, script, error);
  for (auto _ : state) run_viewer(r, script, fonts, icon, vf);
  state.counters["steps"] = r.current + 1;
  state.counters["keys"] = keys;
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(keys),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_ViewerKeys, forward_backward, "forward_backward")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewerKeys, explain, "explain")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
