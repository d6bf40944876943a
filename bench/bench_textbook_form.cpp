// The closing pass that writes the answer as a textbook prints it: the pass
// on its own over answers that Tidy up leaves (some it rewrites, some it
// leaves as they are), with a fresh record each round, so that its cost can
// be set against a whole solve (bench_solve_file).
#include <benchmark/benchmark.h>

#include <string>

#include "core/context.h"
#include "record/steps.h"
#include "solver/textbook_form.h"

namespace {

constexpr const char* kAnswers[] = {
    "x*e^x+e^x",                                 // a common factor
    "-3*e^(2*x)*SIN(3*x)+2*COS(3*x)*e^(2*x)",    // a common factor, minus first
    "(COS(x)^2+SIN(x)^2)/COS(x)^2",              // two identities
    "-SIN(x)/COS(x)",                            // the quotient identity
    "2*x*SIN(x)/(x^2+1)+LN(x^2+1)*COS(x)",       // nothing to do
    "(x^2+1)^(1/x-1)*(x-LN(x+1)*(x+1))/x^2",     // nothing to do
    "1/(e^x*(1+1/e^x)^2)",                       // a nested fraction cleared
    "(SEC(x)*TAN(x)+SEC(x)^2)/(SEC(x)+TAN(x))",  // a common factor, then cancelled
    "x^3/ABS(x)+2*x*ABS(x)",                     // a power over its modulus, like terms
    "(-x^2+3-2*x)/(x^2+3)^2",                    // textbook order
};

void BM_TextbookForm(benchmark::State& state) {
  tangra::SilentChannel channel;
  tangra::Context cx{channel};
  cx.variables = "x";
  const std::string answer = kAnswers[state.range(0)];
  for (auto _ : state) {
    tangra::reset_record(cx);
    tangra::record_step(cx, 0, {"start"}, answer, 1, false);
    std::string whole = answer;
    std::string part = answer;
    benchmark::DoNotOptimize(tangra::textbook_form(cx, whole, 1, part, "x"));
    benchmark::DoNotOptimize(part);
  }
  tangra::free_steps(cx);
}
BENCHMARK(BM_TextbookForm)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
