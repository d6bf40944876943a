// Combining fractions: same denominators, common denominators (numbers,
// letters, a shared base, a term that is no fraction), the two switches,
// the integration constant, and the take-back of a run that finds nothing.
#include <gtest/gtest.h>

#include "core/expression_text.h"
#include "simplify/combine_fractions.h"
#include "support/oracle.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::PassRun;
using test::run_pass;
using test::SameValue;

PassRun combine(const std::string& e, bool constants_only = false, bool same_only = false,
                const std::string& variables = "xy") {
  return run_pass(
      [=](Context& cx, std::string& w, int d, std::string& p) {
        return combine_fractions(cx, w, d, p, constants_only, same_only);
      },
      e, 1, variables);
}

std::vector<std::string> sentences_of_kind(const PassRun& run, int kind) {
  std::vector<std::string> out;
  for (const Step& s : run.steps)
    if (s.kind == kind) out.push_back(s.description);
  return out;
}

TEST(CombineFractions, SameDenominator) {
  const PassRun add = combine("x/3+y/3");
  ASSERT_TRUE(add.changed) << add.dump();
  const auto same = sentences_of_kind(add, 101);
  ASSERT_EQ(same.size(), 1u) << add.dump();
  EXPECT_EQ(same[0], "Since x/3 and y/3 have the same denominator, we can add them directly to "
                     "give (x+y)/3.");
  EXPECT_EQ(add.part, "(x+y)/3");
  EXPECT_EQ(add.steps.back().kind, 0);
  EXPECT_EQ(add.steps.back().depth, 1);
  EXPECT_EQ(add.steps.back().description, "Combine the fractions.");

  const PassRun sub = combine("x/3-y/3");
  const auto subtract = sentences_of_kind(sub, 101);
  ASSERT_EQ(subtract.size(), 1u) << sub.dump();
  EXPECT_EQ(subtract[0], "Since x/3 and y/3 have the same denominator, we can subtract them "
                         "directly to give (x-y)/3.");
  EXPECT_TRUE(SameValue("x/3-y/3", sub.part, 'x'));
}

TEST(CombineFractions, CommonDenominators) {
  struct Row {
    const char* input;
    const char* denominator;  // named in the kind-102 sentence
  } rows[] = {
      {"1/x+1/y", "x*y"},
      {"1/2+1/3", "6"},
      {"1/(2*x^3)+1/(3*x^2)", "2*3*x^3"},
      {"x/2+3", "2"},
      {"x/2-3", "2"},
      {"1/x-1/(x+1)", "x*(x+1)"},
      {"2/x^2+3/x", "x^2"},
      {"1/(x+1)^2-1/(x+1)", "(x+1)^2"},
  };
  for (const auto& r : rows) {
    const PassRun run = combine(r.input);
    ASSERT_TRUE(run.changed) << r.input;
    EXPECT_TRUE(SameValue(r.input, run.part, 'x')) << r.input << " -> " << run.part << "\n"
                                                   << run.dump();
    EXPECT_TRUE(SameValue(r.input, run.whole, 'x')) << r.input << " -> " << run.whole;
    const auto common = sentences_of_kind(run, 102);
    ASSERT_FALSE(common.empty()) << run.dump();
    EXPECT_NE(common[0].find(std::string(" using a common denominator of ") + r.denominator +
                             ". This gives us "),
              std::string::npos)
        << common[0];
  }
  const PassRun xy = combine("1/x+1/y");
  EXPECT_EQ(sentences_of_kind(xy, 102)[0],
            "Rewrite 1/x+1/y using a common denominator of x*y. This gives us (y+x)/(x*y).");
  // A term that is no fraction counts as a fraction over 1: no "/1" shown.
  const PassRun spare = combine("x/2+3");
  EXPECT_EQ(sentences_of_kind(spare, 102)[0].rfind("Rewrite x/2+3 using", 0), 0u);
}

TEST(CombineFractions, SharedBaseKeepsTheHigherPower) {
  const PassRun run = combine("1/(2*x^3)+1/(3*x^2)");
  const auto common = sentences_of_kind(run, 102);
  ASSERT_FALSE(common.empty()) << run.dump();
  // The second numerator gains the factor x^(1), written x.
  EXPECT_NE(common[0].find("This gives us (3+2*x)/(2*3*x^3)."), std::string::npos) << common[0];
}

TEST(CombineFractions, Switches) {
  // Constants only: the fraction with a letter stays out.
  const PassRun constants = combine("1/2+x/3+1/4", true, false);
  ASSERT_TRUE(constants.changed) << constants.dump();
  EXPECT_EQ(count_terms(constants.part), 2) << constants.part;
  EXPECT_NE(constants.part.find("3/4"), std::string::npos) << constants.part;
  EXPECT_TRUE(SameValue("1/2+x/3+1/4", constants.part, 'x'));
  // Same denominators only: no common denominator is looked for.
  const PassRun same = combine("1/x+1/y", false, true);
  EXPECT_FALSE(same.changed);
  EXPECT_EQ(same.part, "1/x+1/y");
  EXPECT_TRUE(same.steps.empty());
  EXPECT_TRUE(combine("x/3+y/3", false, true).changed);
}

TEST(CombineFractions, ConstantsOnlyFindsAConstantFractionAtAnyDepth) {
  // With constants only, a text where every "/" has a variable beside it in
  // its term is left at once; a constant fraction anywhere, inside a
  // bracket, an argument or a power, is still combined.
  struct Row {
    const char* input;
    bool changes;
  } rows[] = {
      {"x/2+x/3", false},
      {"1/2*x+1/3*x", false},
      {"2/x+3/y", false},
      {"x*y/(3*x)+1/(2*y)", false},
      {"(x+1)/2+(x-1)/3", false},
      {"y*1/2+1/3", false},
      {"x^(1/2)+1/3", false},
      {"1/(1+x^2)+1/(x-1)^2", false},
      {"SIN(x)/2+1/3", false},
      {"(x-1)/(2+1/3)", true},
      {"x*(1/2+1/3)", true},
      {"SIN(1/2+1/3)*x", true},
      {"x/(2+1/3)", true},
      {"x-1/2+1/3", true},
      {"x^(1/2+1/3)", true},
      {"x+1/2+1/3", true},
  };
  for (const Row& r : rows) {
    const PassRun run = combine(r.input, true, false);
    EXPECT_EQ(run.changed, r.changes) << r.input << "\n" << run.dump();
    if (!r.changes) {
      EXPECT_EQ(run.part, r.input);
      EXPECT_TRUE(run.steps.empty()) << r.input;
    } else {
      EXPECT_TRUE(SameValue(r.input, run.part, 'x')) << r.input << " -> " << run.part;
    }
  }
}

TEST(CombineFractions, IntegrationConstantComesBack) {
  const PassRun run = combine("x/3+y/3+C");
  ASSERT_TRUE(run.changed) << run.dump();
  EXPECT_EQ(run.part, "(x+y)/3+C");
}

TEST(CombineFractions, InsideBrackets) {
  const PassRun run = combine("SIN(x/2+x/3)");
  ASSERT_TRUE(run.changed) << run.dump();
  EXPECT_TRUE(SameValue("SIN(x/2+x/3)", run.part, 'x')) << run.part;
  EXPECT_EQ(run.part.rfind("SIN(", 0), 0u);
}

TEST(CombineFractions, NothingToCombineLeavesNoTrace) {
  test::TestContext t("x");
  Context& cx = t.cx;
  const auto same_denominators = [](Context& c, std::string& whole, int depth, std::string& part) {
    return combine_fractions(c, whole, depth, part, false, true);
  };
  for (const char* input : {"x/2", "x^2+1", "1/x+1/0", "SIN(x)/x"})
    test::expect_no_trace(t, same_denominators, input);
  // A zero denominator is never combined.
  const PassRun zero = combine("1/x+1/0");
  EXPECT_EQ(sentences_of_kind(zero, 102).size(), 0u) << zero.dump();
  // The memo remembers an input without anything to do.
  std::string whole = "x/2", part = "x/2";
  combine_fractions(cx, whole, 1, part, false, false);
  EXPECT_EQ(cx.memos.combine_fractions, "x/2");
}

TEST(CombineFractions, SplitDenominator) {
  const DenominatorParts p = split_denominator("2*x^3/5");
  EXPECT_EQ(p.multiplier, "2*");
  EXPECT_EQ(p.divisor, "/5");
  EXPECT_EQ(p.lettered, "x^3");
  const DenominatorParts q = split_denominator("x*y");
  EXPECT_EQ(q.multiplier, "");
  EXPECT_EQ(q.lettered, "x*y");
}

}  // namespace
}  // namespace tangra
