// The hottest operations of the expression core: sign and bracket tidying
// (with and without their caches of recent results), context-tested
// substitution, term search and the piece iterator.
#include <benchmark/benchmark.h>

#include "core/context.h"
#include "core/expression_text.h"

namespace {

constexpr const char* kExpressions[] = {
    "2*x*1+0-(-1)*x*(-1)",
    "((x+1))^2*((2*x))/(((x-1)))+SIN((x))",
    "x^2*COS(x^2+1)*2*x+(x^2+1)^(1/2)*(-1)*SIN(x)/((x+1)^2)",
};

// A context for one benchmark: the variable list of a problem in x.
struct BenchContext {
  tangra::SilentChannel channel;
  tangra::Context cx{channel};
  BenchContext() { cx.variables = "x"; }
};

enum class Caches { Kept, Emptied };

// Times op on a fresh copy of source each round; with Caches::Emptied the
// caches of recent results are emptied first, so the full work is timed.
template <typename Op>
void time_on_copies(benchmark::State& state, const std::string& source, Caches caches, Op op) {
  BenchContext b;
  for (auto _ : state) {
    std::string s = source;
    if (caches == Caches::Emptied) {
      b.cx.normalise_cache.clear();
      b.cx.tidy_signs_cache.clear();
    }
    op(b.cx, s);
    benchmark::DoNotOptimize(s);
  }
}

void BM_Normalise(benchmark::State& state) {
  time_on_copies(state, kExpressions[state.range(0)], Caches::Kept, tangra::normalise);
}
BENCHMARK(BM_Normalise)->DenseRange(0, 2);

void BM_NormaliseCold(benchmark::State& state) {
  time_on_copies(state, kExpressions[state.range(0)], Caches::Emptied, tangra::normalise);
}
BENCHMARK(BM_NormaliseCold)->DenseRange(0, 2);

void BM_TidySigns(benchmark::State& state) {
  time_on_copies(state, kExpressions[2], Caches::Emptied, tangra::tidy_signs);
}
BENCHMARK(BM_TidySigns);

void BM_TidySignsCached(benchmark::State& state) {
  time_on_copies(state, kExpressions[2], Caches::Kept, tangra::tidy_signs);
}
BENCHMARK(BM_TidySignsCached);

void BM_DropBrackets(benchmark::State& state) {
  time_on_copies(state, kExpressions[state.range(0)], Caches::Kept, tangra::drop_brackets);
}
BENCHMARK(BM_DropBrackets)->DenseRange(1, 2);

void BM_Substitute(benchmark::State& state) {
  time_on_copies(state, "SIN(x^2+1)*COS(x^2+1)+(x^2+1)^3", Caches::Kept,
                 [](tangra::Context& cx, std::string& s) {
                   std::string out;
                   tangra::substitute(cx, out, "x^2+1", "u", s);
                   s = std::move(out);
                 });
}
BENCHMARK(BM_Substitute);

// The term of every "^" of an expression, as the rules look for their
// patterns.
void BM_FindPieceTerms(benchmark::State& state) {
  time_on_copies(state, kExpressions[2], Caches::Kept, [](tangra::Context& cx, std::string& s) {
    int n = 0;
    for (int from = 1;;) {
      const tangra::PieceHit h = tangra::find_piece(cx, s, "^", tangra::kTermBounds, from);
      if (h.hit == 0) break;
      n += h.end - h.start;
      from = h.hit + 1;
    }
    benchmark::DoNotOptimize(n);
  });
}
BENCHMARK(BM_FindPieceTerms);

void BM_NextPieceFactors(benchmark::State& state) {
  time_on_copies(state, kExpressions[2], Caches::Kept, [](tangra::Context&, std::string& s) {
    int pos = 1, n = 0;
    tangra::Piece p;
    while (tangra::next_piece(s, pos, '*', p)) ++n;
    benchmark::DoNotOptimize(n);
  });
}
BENCHMARK(BM_NextPieceFactors);

}  // namespace

BENCHMARK_MAIN();
