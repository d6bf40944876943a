// What the interactive program's stop poll costs a solve: the same problems
// solved with a channel whose poll only answers no, and with the program's
// message channel, which counts calls, looks at the clock now and then and
// asks the presenter for events at most every 20 ms. The two times should
// differ by well under 2%.
//
//   build/bench/bench_stop_poll
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/message_box.h"
#include "app/message_channel.h"
#include "core/context.h"
#include "platform/text_screen.h"
#include "record/steps.h"
#include "solver/drivers.h"
#include "ui/data_files.h"
#include "ui/font.h"
#include "ui/headless_presenter.h"
#include "ui/screen.h"

namespace {

using namespace tangra;

const std::vector<std::string> kProblems = {
    "x^2*SIN(x)", "(x^2+1)^3/(x-1)", "SIN(x)^2*COS(2*x)", "LN(x^2+1)*e^(3*x)", "(x+1)^(1/2)/(x^2-4)",
    "TAN(x)*ARCSIN(x)", "x^3-4*x^2+7*x-2", "COSH(x)^3*SINH(2*x)",
};

void solve_all(Context& cx) {
  for (const std::string& p : kProblems) {
    std::string problem = p;
    benchmark::DoNotOptimize(run_differentiate(cx, problem, "x"));
    free_steps(cx);
  }
}

// A channel that never stops: the poll a solve pays at the least.
class NeverStops : public UserChannel {
 public:
  void show_message(std::string_view) override {}
  bool ask_yes_no(std::string_view) override { return true; }
  bool stop_requested() override { return false; }
};

void BM_SolveWithPlainPoll(benchmark::State& state) {
  NeverStops channel;
  Context cx(channel);
  for (auto _ : state) solve_all(cx);
}
BENCHMARK(BM_SolveWithPlainPoll)->Unit(benchmark::kMillisecond);

void BM_SolveWithMessageChannel(benchmark::State& state) {
  FontTable fonts;
  const int icon = fonts.load(data_path("ICON2"));
  if (!icon) {
    state.SkipWithError("ICON2 not found");
    return;
  }
  ui::HeadlessPresenter presenter({});
  std::string error;
  presenter.open(*ui::find_video_mode(5), error);
  ui::Framebuffer fb(640, 350, 16);
  ui::Screen screen(presenter, fb, *fonts.get(icon));
  platform::RecordedTextScreen text;
  app::MessageBox box(screen, text);
  app::MessageChannel channel(box, screen);
  Context cx(channel);
  for (auto _ : state) solve_all(cx);
  state.counters["polls"] = benchmark::Counter(static_cast<double>(channel.calls()), benchmark::Counter::kAvgIterations);
  state.counters["looks"] = benchmark::Counter(static_cast<double>(channel.pumps()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveWithMessageChannel)->Unit(benchmark::kMillisecond);

// One poll on its own, for the sum: polls per solve times the cost of one,
// against the time of the solve.
void BM_OnePlainPoll(benchmark::State& state) {
  NeverStops channel;
  UserChannel& user = channel;
  for (auto _ : state) benchmark::DoNotOptimize(user.stop_requested());
}
BENCHMARK(BM_OnePlainPoll);

void BM_OneMessageChannelPoll(benchmark::State& state) {
  FontTable fonts;
  const int icon = fonts.load(data_path("ICON2"));
  if (!icon) {
    state.SkipWithError("ICON2 not found");
    return;
  }
  ui::HeadlessPresenter presenter({});
  std::string error;
  presenter.open(*ui::find_video_mode(5), error);
  ui::Framebuffer fb(640, 350, 16);
  ui::Screen screen(presenter, fb, *fonts.get(icon));
  platform::RecordedTextScreen text;
  app::MessageBox box(screen, text);
  app::MessageChannel channel(box, screen);
  UserChannel& user = channel;
  for (auto _ : state) benchmark::DoNotOptimize(user.stop_requested());
}
BENCHMARK(BM_OneMessageChannelPoll);

}  // namespace

BENCHMARK_MAIN();
