// The expression editor from key to presented frame on the headless screen:
// one iteration types a 120-character expression of quotients and powers
// into the prompt window and leaves with Esc; the counter gives the time per
// key (editing action, layout, partial redraw and cursor).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/context.h"
#include "editor/prompt.h"
#include "platform/script.h"
#include "ui/data_files.h"
#include "ui/headless_presenter.h"
#include "ui/screen.h"

namespace {

using namespace tangra;

// x^2 + 3/(x+1) + ... : each round adds 13 characters to the editor string.
std::string long_expression_script(int rounds, int& keys) {
  std::string script;
  keys = 0;
  for (int i = 0; i < rounds; ++i) {
    script += "type x^2\nkey Right\ntype +3/x+1\nkey Right\ntype +\n";
    keys += 12;
  }
  script += "type x\nkey Home\nkey End\nkey Esc\n";
  keys += 4;
  return script;
}

void BM_EditorKeys(benchmark::State& state) {
  int keys = 0;
  const std::string text = long_expression_script(9, keys);
  std::vector<platform::ScriptCommand> script;
  platform::ScriptError error;
  if (!platform::parse_script(text, script, error)) {
    state.SkipWithError("bad script");
    return;
  }
  FontTable fonts;
  const int icon = fonts.load(data_path("ICON2"));
  const int main = fonts.load(data_path("MEDIUM.FNT"));
  const int power = fonts.load(data_path("SMALL.FNT"));
  if (!icon || !main || !power) {
    state.SkipWithError("fonts missing");
    return;
  }
  for (auto _ : state) {
    ui::Framebuffer fb(640, 350, 16);
    ui::HeadlessPresenter presenter(script);
    std::string ignored;
    presenter.open(ui::VideoMode{5, 640, 350, 16, "bench"}, ignored);
    ui::Screen screen(presenter, fb, *fonts.get(icon));
    SilentChannel channel;
    Context cx(channel);
    DisplaySettings display;
    editor::EditRequest r{screen, cx, display, fonts, main, power};
    editor::EditorHints hints;
    hints.suppress_all();
    std::string problem;
    benchmark::DoNotOptimize(editor::edit_problem(r, problem, hints));
  }
  state.counters["seconds_per_key"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * keys,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_EditorKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
