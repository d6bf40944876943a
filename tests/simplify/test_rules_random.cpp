// Random expressions through the factor, quotient, power, exact-value,
// logarithm and modulus rules: no crash, no exception other than the
// numbered internal errors, and every rewrite keeps the value. The
// environment variables SEED and COUNT run other or longer series.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "simplify/combine_factors.h"
#include "simplify/exact_values.h"
#include "simplify/logs.h"
#include "simplify/quotients.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::oracle_letters;
using test::oracle_value;

// Builds expression texts from a small random grammar and runs each of them separately through
// nine rewrite rules. A sum is made of terms, a term of factors, a factor of an atom with or
// without a power, and an atom may hold a whole sum again one depth lower. The test normalises
// each text, gives every rule its own copies and a fresh context, and has the text before and
// after a claimed rewrite evaluated at several x.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  std::string expression(int depth) {
    std::string out = term(depth);
    const int more = pick(3);
    for (int i = 0; i < more; ++i) out += (pick(2) ? "+" : "-") + term(depth);
    return out;
  }

 private:
  // The distribution includes both ends, hence n - 1; n must be at least 1. Callers indexing a
  // table must pass its exact length.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string term(int depth) {
    std::string out = factor(depth);
    const int more = pick(4);
    // Two in three joins multiply; with up to three joins a term has one to four factors.
    for (int i = 0; i < more; ++i) out += (pick(3) ? "*" : "/") + factor(depth);
    return out;
  }

  std::string factor(int depth) {
    std::string base = atom(depth);
    if (pick(3) == 0) {
      static const char* const powers[] = {"2", "3", "(1/2)", "(1/3)", "(2/3)", "(-1)", "x", "a",
                                           ".5", "(3/5)", "0", "4"};
      base += "^" + std::string(powers[pick(12)]);
    }
    return base;
  }

  std::string atom(int depth) {
    static const char* const atoms[] = {"x", "x", "y", "1", "2", "0", "(-1)", "a", "e", "~", "3",
                                        "(-2)", "8"};
    // Depth falls only where an atom nests, so at depth 0 a plain atom ends the recursion. Above
    // that, one atom in three nests.
    if (depth <= 0 || pick(3) != 0) return atoms[pick(13)];
    static const char* const functions[] = {"SIN(", "COS(", "LN(", "ABS(", "ARCSIN(", "TAN(", "LOG(",
                                            "SEC("};
    if (pick(2) == 0) return std::string(functions[pick(8)]) + expression(depth - 1) + ")";
    return "(" + expression(depth - 1) + ")";
  }

  std::mt19937 rng_;
};

// Gives power_of_quotient, which takes one argument more, the signature the rule table needs.
bool every_power(Context& cx, std::string& whole, int depth, std::string& expr) {
  return power_of_quotient(cx, whole, depth, expr, "!");
}

constexpr double kPoints[] = {0.37, 1.27, 2.6, -0.45, -1.3};

// Values that differ where both sides have one.
std::string differs(const std::string& before, const std::string& after) {
  std::map<char, double> vars = oracle_letters('x');
  for (double x : kPoints) {
    vars['x'] = x;
    double v0 = 0, v1 = 0;
    // A point where either side has no value is skipped, so a pair with no usable point also
    // counts as equal.
    if (!oracle_value(before, vars, v0) || !oracle_value(after, vars, v1)) continue;
    if (std::fabs(v0) > 1e6) continue;
    // The tolerance grows with the value: at v0 = 99 a difference up to 0.0001 passes.
    if (std::fabs(v0 - v1) > 1e-6 * (1 + std::fabs(v0)))
      return "at x=" + std::to_string(x) + ": " + std::to_string(v0) + " vs " + std::to_string(v1);
  }
  return "";
}

TEST(RulesOnRandomExpressions, NoCrashAndTheValueIsKept) {
  const std::pair<const char*, test::PassFn> rules[] = {
      {"combine_pass", combine_pass},
      {"power_of_power", power_of_power},
      {"restructure_quotients", restructure_quotients},
      {"cancel_quotient_factors", cancel_quotient_factors},
      {"power_of_quotient", every_power},
      {"powers_of_one", powers_of_one},
      {"exact_function_values", exact_function_values},
      {"log_rules", log_rules},
      {"drop_modulus", drop_modulus},
  };
  Generator gen(static_cast<unsigned>(std::atoi(std::getenv("SEED") ? std::getenv("SEED") : "20261222")));
  int rewrites = 0;
  for (int n = 0; n < (std::getenv("COUNT") ? std::atoi(std::getenv("COUNT")) : 1500); ++n) {
    test::TestContext t("xy");
    std::string input = gen.expression(2);
    // A skipped text still uses up one of the COUNT rounds.
    if (input.size() > 120) continue;
    normalise(t.cx, input);
    for (const auto& [name, rule] : rules) {
      SCOPED_TRACE(std::string(name) + ": " + input);
      test::TestContext run("xy");
      std::string whole = input, expr = input;
      bool changed = false;
      try {
        changed = rule(run.cx, whole, 1, expr);
      } catch (const InternalError& e) {
        // Growing too long ends the solve cleanly; a claimed change that did
        // not happen, or unbalanced brackets, is a fault of the rule.
        const int n = e.number();
        // Other error numbers are accepted, and the half-done rewrite is not compared.
        EXPECT_FALSE(n == 32 || n == 33 || n == 35 || n == 36 || n == 37) << e.message();
        continue;
      }
      if (!changed) continue;
      ++rewrites;
      EXPECT_EQ(differs(input, expr), "") << input << " -> " << expr;
    }
  }
  // Guards against a run that passes because hardly any rule fired; a small COUNT can fail here.
  EXPECT_GT(rewrites, 100);
}

}  // namespace
}  // namespace tangra
