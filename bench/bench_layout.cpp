// Laying out and drawing maths: a long expression (both passes, a full
// drawing and the redraw after typing at its end) and a description.
#include <benchmark/benchmark.h>

#include "ui/font.h"
#include "typeset/mathp3.h"
#include "typeset/word_layout.h"

namespace {

using namespace tangra;

// An editor-notation string near the editor's limit, with quotients, roots,
// powers, brackets and an integral.
std::string long_expression() {
  std::string s;
  const std::string piece = "%\x80x^2?+1#_x-1!+(%1_x!)^2?+Z[0,1]x^3?dx+";
  while (s.size() + piece.size() < kEditorMaxLen) s += piece;
  return s + "x@";
}

constexpr std::string_view kDescription =
    "Use the quotient rule: the derivative of u/v is (v*Du-u*Dv)/v^2 where u=x^2+1 and "
    "v=x-1. Then simplify, i.e. combine the terms. The result is 2*x/(x-1)-(x^2+1)/(x-1)^2.";

struct Fonts {
  Fonts() {
    main = table.load(data_path("MEDIUM.FNT"));
    power = table.load(data_path("SMALL.FNT"));
  }
  bool ok() const { return main && power; }
  FontTable table;
  int main = 0, power = 0;
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

void BM_LayOutLongExpression(benchmark::State& state) {
  Fonts& f = fonts();
  if (!f.ok()) return state.SkipWithError("fonts missing");
  SilentChannel channel;
  MathLayout layout(f.table, f.main, f.power, channel);
  const std::string s = long_expression();
  for (auto _ : state) {
    layout.lay_out(s, 20, 175);
    benchmark::DoNotOptimize(layout.pen_x());
  }
}
BENCHMARK(BM_LayOutLongExpression);

void BM_DrawLongExpression(benchmark::State& state) {
  Fonts& f = fonts();
  if (!f.ok()) return state.SkipWithError("fonts missing");
  SilentChannel channel;
  MathLayout layout(f.table, f.main, f.power, channel);
  ui::Framebuffer fb(2000, 350);
  const std::string s = long_expression();
  for (auto _ : state) {
    layout.lay_out_and_draw(fb, s, 20, 175, 15, 0, kFullRedraw);
  }
}
BENCHMARK(BM_DrawLongExpression);

// Typing one more character at the end redraws only the changed stretch.
void BM_RedrawAfterTypingAtEnd(benchmark::State& state) {
  Fonts& f = fonts();
  if (!f.ok()) return state.SkipWithError("fonts missing");
  SilentChannel channel;
  MathLayout layout(f.table, f.main, f.power, channel);
  ui::Framebuffer fb(2000, 350);
  std::string a = long_expression();
  std::string b = a;
  b.insert(b.size() - 1, "1");
  layout.lay_out_and_draw(fb, a, 20, 175, 15, 0);
  bool flip = false;
  for (auto _ : state) {
    layout.lay_out_and_draw(fb, flip ? a : b, 20, 175, 15, 0);
    flip = !flip;
  }
}
BENCHMARK(BM_RedrawAfterTypingAtEnd);

std::string identity(Context&, std::string_view w) {
  // Enough of the display conversion for the benchmark's words.
  std::string s(w);
  for (std::size_t i = 0; (i = s.find('/', i)) != std::string::npos;) s[i] = '_';
  return s;
}

void BM_ShowDescription(benchmark::State& state) {
  Fonts& f = fonts();
  if (!f.ok()) return state.SkipWithError("fonts missing");
  SilentChannel channel;
  Context cx(channel);
  cx.variables = "xuv";
  WordLayout words(cx, f.table, f.main, f.main, f.power, identity);
  ui::Framebuffer fb(640, 350);
  const ui::Rect area{0, 24, 283, 326};
  for (auto _ : state) {
    words.show_text(fb, kDescription, area, kPlaceCentred, 0, 15);
  }
}
BENCHMARK(BM_ShowDescription);

}  // namespace

BENCHMARK_MAIN();
