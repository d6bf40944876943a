// Tidy up and its rules: reciprocals for negative powers, powers of
// products, root form, whole powers out of roots, combined roots, common
// factors; the pass's summary, its single-step case and a tidy-up that ends
// where it started.
#include <gtest/gtest.h>

#include <random>

#include "core/expression_text.h"
#include "solver/tidy_up.h"
#include "support/oracle.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::PassRun;
using test::run_pass;
using test::SameValue;

using PassFn = bool (*)(Context&, std::string&, int, std::string&);

PassRun rule(PassFn fn, const std::string& e) {
  return run_pass(
      [fn](Context& cx, std::string& w, int d, std::string& p) { return fn(cx, w, d, p); }, e);
}

struct Row {
  const char* input;
  const char* result;   // nullptr: unchanged
  const char* sentence; // the first step's sentence, if checked
  int kind;
};

void check_rows(PassFn fn, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    const PassRun run = rule(fn, r.input);
    if (r.result == nullptr) {
      EXPECT_FALSE(run.changed) << r.input << " -> " << run.part << "\n" << run.dump();
      EXPECT_EQ(run.part, r.input);
      EXPECT_TRUE(run.steps.empty()) << run.dump();
      continue;
    }
    EXPECT_TRUE(run.changed) << r.input << "\n" << run.dump();
    EXPECT_EQ(run.part, r.result) << r.input << "\n" << run.dump();
    EXPECT_EQ(run.whole, r.result) << r.input;
    EXPECT_TRUE(SameValue(r.input, run.part)) << r.input << " -> " << run.part;
    ASSERT_FALSE(run.steps.empty()) << r.input;
    EXPECT_EQ(run.steps[0].kind, r.kind) << r.input;
    EXPECT_EQ(run.steps[0].depth, 1) << r.input;
    if (r.sentence) {
      EXPECT_EQ(run.steps[0].description, r.sentence) << r.input;
    }
  }
}

TEST(TidyRules, NegativePowers) {
  check_rows(negative_powers,
             {
                 {"2*x^(-1)", "2/x",
                  "Since x^(-1) has a negative power, we'll rewrite it as a reciprocal, like this: "
                  "1/(x^(1)).",
                  180},
                 {"x^(-2)", "1/x^2", nullptr, 180},
                 {"3*x^(-2)*SIN(x)", "3/x^2*SIN(x)", nullptr, 180},
                 {"y/x^(-2)", "y*x^2",
                  "By changing the sign of the power of x^(-2), we can take it up into the "
                  "numerator.",
                  180},
                 {"2/y*x^(-1)", "2/(y*x)", nullptr, 180},
                 {"(x+1)^(-1/2)+1", "1/(x+1)^(1/2)+1", nullptr, 180},
                 {"x^2", nullptr, nullptr, 0},
                 {"x^(-x+1)", nullptr, nullptr, 0},
             });
}

TEST(TidyRules, PowersOfProducts) {
  // minus_one_powers keeps its rewrite only when the simplifier can go on
  // from it; the rewrite itself is checked through the step it records.
  struct Case {
    const char* input;
    const char* sentence;
  } cases[] = {
      {"(-2*x)^3+1", "We can rewrite (-2*x)^3 as (-1)^3*2^3*x^3."},
      {"(2*x*y)^2+1", "We can rewrite (2*x*y)^2 as 2^2*x^2*y^2."},
  };
  for (const auto& c : cases) {
    test::TestContext t("xy");
    const PassRun run = test::run_pass(
        t,
        [](Context& cx, std::string& w, int d, std::string& p) {
          return minus_one_powers(cx, w, d, p);
        },
        c.input);
    if (run.changed) {
      EXPECT_TRUE(run.has_sentence(c.sentence)) << run.dump();
      EXPECT_TRUE(SameValue(c.input, run.part)) << run.part;
    } else {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
      EXPECT_EQ(run.part, c.input);
    }
  }
  // A fractional power of a negative base is not split, nor a square root
  // of an even power.
  EXPECT_FALSE(rule(minus_one_powers, "(-x)^(1/2)+1").changed);
  EXPECT_FALSE(rule(minus_one_powers, "(x^2)^(1/2)+11").changed);
}

TEST(TidyRules, RootForm) {
  check_rows(root_form,
             {
                 {"x^(3/2)", "(x^3)^(1/2)", "Let's put x^(3/2) into root form, giving (x^3)^(1/2).",
                  181},
                 {"2*x^(5/3)", "2*(x^5)^(1/3)", nullptr, 181},
                 {"x^(1/2)", nullptr, nullptr, 0},
                 {"x^(-3/2)", nullptr, nullptr, 0},
                 {"x^(3/4)", nullptr, nullptr, 0},
             });
}

TEST(TidyRules, OutOfRoot) {
  check_rows(out_of_root,
             {
                 {"(x^5)^(1/2)", "x^2*x^(1/2)",
                  "We can take x^2 outside the root, leaving x inside the root. So (x^5)^(1/2) "
                  "becomes x^2*x^(1/2).",
                  186},
                 {"(x^7)^(1/3)", "x^2*x^(1/3)", nullptr, 186},
                 {"(2*x^3)^(1/2)", "x*(2*x)^(1/2)", nullptr, 186},
                 // x^3*(x-2) is positive for x<0, where x is not the root of x^2.
                 {"(x^3*(x-2))^(1/2)", nullptr, nullptr, 0},
                 {"(x^5*(x-2))^(1/2)", "x^2*(x*(x-2))^(1/2)", nullptr, 186},
                 {"(x^4*(x-2))^(1/3)", "x*(x*(x-2))^(1/3)", nullptr, 186},
                 {"(x^2)^(1/2)", nullptr, nullptr, 0},  // |x|: the power stays inside
                 {"(x^6)^(1/2)", nullptr, nullptr, 0},  // |x|^3
                 {"(x^3)^(1/3)", nullptr, nullptr, 0},
             });
}

TEST(TidyRules, CombineRoots) {
  check_rows(combine_roots,
             {
                 {"x^(1/2)*(x+1)^(1/2)", "(x*(x+1))^(1/2)",
                  "In x^(1/2)*(x+1)^(1/2) we can combine the square roots together, giving us "
                  "(x*(x+1))^(1/2).",
                  187},
                 {"2*x^(1/3)*(x+1)^(1/3)", "2*(x*(x+1))^(1/3)", nullptr, 187},
                 {"x^(1/2)/(x+1)^(1/2)", "(x/(x+1))^(1/2)", nullptr, 187},
                 {"x^(1/2)*(x+1)^(1/3)", nullptr, nullptr, 0},
             });
}

TEST(TidyRules, CommonFactor) {
  check_rows(common_factor,
             {
                 {"2*(6*x+4)", "2*2*(3*x+2)",
                  "Taking out the common factor of 2 in 6*x+4 leaves us with 2*(3*x+2).", 182},
                 {"SIN(x)*(3*x^2-9)", "SIN(x)*3*(x^2-3)", nullptr, 182},
                 {"1/(6*x+4)", "1/(2*(3*x+2))", nullptr, 182},
                 {"(6*x+3*x^2)^2", nullptr, nullptr, 0},  // the bracket is a base
                 {"SIN(6*x+4)", nullptr, nullptr, 0},     // a function's argument
                 {"(6*x+5)*x", nullptr, nullptr, 0},
                 {"(x^2+4)*x", nullptr, nullptr, 0},
                 {"(2.5*x+5)*x", "2.5*(x+2)*x", nullptr, 182},
                 // 1.099 and 11.18 are LN(3) and 5*5^(1/2) only to four figures.
                 {"(LN(3)*x^2-4*LN(3)*x)/x", nullptr, nullptr, 0},
                 {"(15*5^(1/2)-5^(3/2)*2)/x", nullptr, nullptr, 0},
             });
}

TEST(TidyRules, CommonPowerOnlyWhenShorter) {
  check_rows(common_power, {
                               {"x^2*SIN(x)^2", nullptr, nullptr, 0},
                               {"x^3*y^3*(x+1)^3", "(x*y*(x+1))^3",
                                "Combine those factors which have a common power of 3.", 0},
                               {"x^(1/2)*y^(1/2)*z^(1/2)", nullptr, nullptr, 0},
                           });
}

TEST(TidyUp, ReciprocalAndSummary) {
  const PassRun one = rule(tidy_up, "2*x^(-1)");
  ASSERT_TRUE(one.changed) << one.dump();
  EXPECT_EQ(one.part, "2/x");
  // One rewrite: shown at the pass's depth, no summary step.
  ASSERT_EQ(one.steps.size(), 1u) << one.dump();
  EXPECT_EQ(one.steps[0].depth, 1);
  EXPECT_EQ(one.steps[0].kind, 180);

  const PassRun two = rule(tidy_up, "2*x^(-1)+x^(3/2)");
  ASSERT_TRUE(two.changed) << two.dump();
  EXPECT_TRUE(SameValue("2*x^(-1)+x^(3/2)", two.part)) << two.part;
  ASSERT_GE(two.steps.size(), 3u) << two.dump();
  EXPECT_EQ(two.steps.back().kind, 0);
  EXPECT_EQ(two.steps.back().depth, 1);
  EXPECT_EQ(two.steps.back().description, "Tidy up.");
  for (std::size_t i = 0; i + 1 < two.steps.size(); ++i) EXPECT_EQ(two.steps[i].depth, 2);
}

TEST(TidyUp, EndingWhereItStartedRecordsNothing) {
  test::TestContext t;
  t.cx.root_display = true;  // no root display step either
  for (const char* input : {"2*x", "x^2+1", "SIN(x)", "(x+1)^2"})
    test::expect_no_trace(t, tidy_up, input);
}

TEST(TidyUp, RootFormThenTheRootDisplay) {
  test::TestContext t;
  Context& cx = t.cx;
  cx.root_display = false;
  const PassRun run = test::run_pass(t, tidy_up, "x^(3/2)");
  ASSERT_TRUE(run.changed) << run.dump();
  EXPECT_TRUE(run.has_sentence("Let's put x^(3/2) into root form, giving (x^3)^(1/2).")) << run.dump();
  // The display flag is back on before the root form is written: the step
  // shows a root sign, and no separate display step is needed.
  ASSERT_FALSE(run.steps.empty());
  EXPECT_TRUE(run.steps.back().root_display);
  EXPECT_FALSE(run.has_sentence("Write the power of a half as a square root.")) << run.dump();
  EXPECT_TRUE(SameValue("x^(3/2)", run.part)) << run.part;
}

}  // namespace
}  // namespace tangra

namespace tangra {
namespace {

// Random sums of products of powers, roots, brackets and a function: every
// rule that works on its own (without the simplifier) must keep the value,
// keep part and whole alike, and raise no error.
class RandomExpressions {
 public:
  explicit RandomExpressions(unsigned seed) : rng_(seed) {}
  std::string sum(int depth = 0) {
    std::string s = (pick(4) == 0 ? "-" : "") + term(depth);
    for (int i = pick(3); i > 0; --i) s += (pick(2) ? "+" : "-") + term(depth);
    return s;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::string term(int depth) {
    std::string t = factor(depth);
    for (int i = pick(3); i > 0; --i) t += (pick(3) ? "*" : "/") + factor(depth);
    return t;
  }
  std::string factor(int depth) {
    switch (pick(depth > 1 ? 7 : 10)) {
      case 0: case 1: return "x";
      case 2: return std::to_string(2 + pick(8));
      case 3: return "x^" + std::to_string(2 + pick(5));
      case 4: return "SIN(x)";
      case 5: return "x^(" + std::to_string(1 + 2 * pick(3)) + "/" + std::to_string(2 + pick(2)) + ")";
      case 6: return "x^(-" + std::to_string(1 + pick(3)) + ")";
      case 7: return "(" + sum(depth + 1) + ")";
      case 8: return "(" + sum(depth + 1) + ")^" + std::to_string(2 + pick(3));
      default: return "(" + sum(depth + 1) + ")^(1/" + std::to_string(2 + pick(2)) + ")";
    }
  }
  std::mt19937 rng_;
};

TEST(TidyRules, RandomExpressionsKeepTheirValue) {
  struct Named {
    const char* name;
    PassFn fn;
  } rules[] = {
      {"negative_powers", negative_powers}, {"root_form", root_form},
      {"out_of_root", out_of_root},         {"combine_roots", combine_roots},
      {"common_factor", common_factor},     {"common_power", common_power},
  };
  RandomExpressions random(20261222);
  int tried = 0;
  for (int i = 0; i < 400; ++i) {
    std::string e = random.sum();
    if (e.size() > 90) continue;
    test::TestContext t;
    normalise(t.cx, e);
    ++tried;
    for (const Named& r : rules) {
      const PassRun run = rule(r.fn, e);
      EXPECT_EQ(run.part, run.whole) << r.name << " on " << e;
      // An expression defined nowhere among the sample points says nothing.
      const std::string differs = test::check_same_value(e, run.part, 'x', 1e-6);
      EXPECT_TRUE(differs.empty() || differs.rfind("only ", 0) == 0)
          << r.name << ": " << differs << "\n" << run.dump();
      if (!run.changed) {
        EXPECT_TRUE(run.steps.empty()) << r.name << " on " << e;
      }
    }
  }
  EXPECT_GT(tried, 200);
}

}  // namespace
}  // namespace tangra

namespace tangra {
namespace {

TEST(TidyRules, TrialRewritesKeepOnlyWhatPaysOff) {
  // The square written out and simplified is shorter: kept.
  const PassRun shorter = rule(expand_small_powers, "(x+1)^2-x^2");
  ASSERT_TRUE(shorter.changed) << shorter.dump();
  EXPECT_EQ(shorter.part, "2*x+1");
  EXPECT_EQ(shorter.whole, "2*x+1");
  EXPECT_EQ(shorter.steps.front().kind, 120);

  // Trials that do not pay off leave the record and both buffers as they were.
  test::TestContext t;
  struct Trial {
    PassFn fn;
    const char* input;
  } trials[] = {
      // Written out, the square is longer than the product it came from.
      {expand_small_powers, "(x+SIN(x))^2+x"},
      {expand_small_powers, "(x+1)^2"},  // one term: not even tried
      {quotient_fractions, "x/2"},
      {minus_one_powers, "(x+1)^2+SIN(x)"},
  };
  for (const Trial& trial : trials) test::expect_no_trace(t, trial.fn, trial.input);
}

TEST(TidyRules, QuotientFractionsCombineWhenTheSimplifierGoesOn) {
  const PassRun run = rule(quotient_fractions, "x/2+x/3");
  if (run.changed) {
    EXPECT_TRUE(SameValue("x/2+x/3", run.part)) << run.dump();
    EXPECT_EQ(run.part, run.whole);
    EXPECT_EQ(count_terms(run.part), 1) << run.part;
  } else {
    EXPECT_TRUE(run.steps.empty()) << run.dump();
  }
}

}  // namespace
}  // namespace tangra
