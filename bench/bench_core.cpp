// The hottest operations of the expression core: sign and bracket tidying,
// context-tested substitution, the piece iterator.
#include <benchmark/benchmark.h>

#include "core/context.h"
#include "core/toolkit.h"

namespace {

constexpr const char* kExpressions[] = {
    "2*x*1+0-(-1)*x*(-1)",
    "((x+1))^2*((2*x))/(((x-1)))+SIN((x))",
    "x^2*COS(x^2+1)*2*x+(x^2+1)^(1/2)*(-1)*SIN(x)/((x+1)^2)",
};

void BM_Normalise(benchmark::State& state) {
  tangra::SilentChannel ch;
  tangra::Context cx(ch);
  cx.variables = "x";
  const std::string source = kExpressions[state.range(0)];
  for (auto _ : state) {
    std::string s = source;
    tangra::normalise(cx, s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Normalise)->DenseRange(0, 2);

// The same without the caches of recent results: the full tidying work.
void BM_NormaliseCold(benchmark::State& state) {
  tangra::SilentChannel ch;
  tangra::Context cx(ch);
  cx.variables = "x";
  const std::string source = kExpressions[state.range(0)];
  for (auto _ : state) {
    std::string s = source;
    cx.normalise_cache.clear();
    cx.tidy_signs_cache.clear();
    tangra::normalise(cx, s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_NormaliseCold)->DenseRange(0, 2);

// Sign tidying of a text not seen before (the cache emptied each time).
void BM_TidySigns(benchmark::State& state) {
  tangra::SilentChannel ch;
  tangra::Context cx(ch);
  cx.variables = "x";
  const std::string source = kExpressions[2];
  for (auto _ : state) {
    std::string s = source;
    cx.tidy_signs_cache.clear();
    tangra::tidy_signs(cx, s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_TidySigns);

// Sign tidying of a text seen before: a cache lookup.
void BM_TidySignsCached(benchmark::State& state) {
  tangra::SilentChannel ch;
  tangra::Context cx(ch);
  cx.variables = "x";
  const std::string source = kExpressions[2];
  for (auto _ : state) {
    std::string s = source;
    tangra::tidy_signs(cx, s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_TidySignsCached);

void BM_DropBrackets(benchmark::State& state) {
  tangra::SilentChannel ch;
  tangra::Context cx(ch);
  cx.variables = "x";
  const std::string source = kExpressions[state.range(0)];
  for (auto _ : state) {
    std::string s = source;
    tangra::drop_brackets(cx, s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_DropBrackets)->DenseRange(1, 2);

// The term of every "^" of an expression, as the rules look for their
// patterns.
void BM_FindPieceTerms(benchmark::State& state) {
  tangra::SilentChannel ch;
  tangra::Context cx(ch);
  const std::string source = kExpressions[2];
  for (auto _ : state) {
    int n = 0;
    for (int from = 1;;) {
      const tangra::PieceHit h = tangra::find_piece(cx, source, "^", tangra::kTermBounds, from);
      if (h.hit == 0) break;
      n += h.end - h.start;
      from = h.hit + 1;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_FindPieceTerms);

void BM_Substitute(benchmark::State& state) {
  tangra::SilentChannel ch;
  tangra::Context cx(ch);
  cx.variables = "x";
  const std::string source = "SIN(x^2+1)*COS(x^2+1)+(x^2+1)^3";
  for (auto _ : state) {
    std::string out;
    tangra::substitute(cx, out, "x^2+1", "u", source);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Substitute);

void BM_NextPieceFactors(benchmark::State& state) {
  const std::string source = kExpressions[2];
  for (auto _ : state) {
    int pos = 1, n = 0;
    tangra::Piece p;
    while (tangra::next_piece(source, pos, '*', p)) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_NextPieceFactors);

}  // namespace

BENCHMARK_MAIN();
