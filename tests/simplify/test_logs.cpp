// Logarithm rules (power rule and splitting) and the modulus rule.
#include <gtest/gtest.h>

#include "simplify/logs.h"
#include "simplify/modulus_powers.h"
#include "support/pass_run.h"

namespace tangra {
namespace {

using test::check_rows;
using test::run_rule;
using test::SameValue;
using test::TestContext;

// LN(x^2) = 2*LN(x) holds for x > 0 only; the oracle skips the points
// where LN(x) has no value, and the derivative 2/x is the same either way.
TEST(LogRules, PowerRuleThenSplittingRule) {
  check_rows(log_rules, {
      {"LN(x^2)", "2*LN(x)", 190,
       "The logarithm of anything which has a power can be rewritten as the power TIMES the log., "
       "so LN(x^2) becomes 2*LN(x)."},
      {"LOG(x^3)", "3*LOG(x)", 190,
       "The logarithm of anything which has a power can be rewritten as the power TIMES the log., "
       "so LOG(x^3) becomes 3*LOG(x)."},
      {"LN((x+1)^(1/2))", "1/2*LN(x+1)", 190, nullptr},
      {"y*LN(x^2)", "y*2*LN(x)", 190, nullptr, "xy"},
      {"LN(a*b/c)", "LN(a)+LN(b)-LN(c)", 191,
       "We can split the logarithm of a product or quotient into individual terms,  so that "
       "LN(a*b/c) becomes LN(a)+LN(b)-LN(c)."},
      {"LOG(2*x)", "LOG(2)+LOG(x)", 191, nullptr},
      {"3*LN(a*x)", "3*(LN(a)+LN(x))", 191, nullptr},
      {"LN(x)", "LN(x)"},
      {"LN(x+1)", "LN(x+1)"},
      {"LN(e)", "LN(e)"},
      // -x^2 is not a power of -x.
      {"LN(-x^2)", "LN(-x^2)", 0, nullptr, "x", false},
      {"SIN(x^2)", "SIN(x^2)"},
  });
}

TEST(LogRules, SplitPiecesAreRewrittenInTurn) {
  const auto r = run_rule(log_rules, "LN(x^2*y)", "xy");
  EXPECT_EQ(r.part, "2*LN(x)+LN(y)") << r.dump();
  EXPECT_EQ(r.kinds(), (std::vector<int>{191, 190}));
  EXPECT_EQ(r.whole, r.part);
  EXPECT_TRUE(SameValue("LN(x^2*y)", r.part));

  const auto both = run_rule(log_rules, "LN(x^2)+LOG(x*3)");
  EXPECT_EQ(both.part, "2*LN(x)+LOG(x)+LOG(3)") << both.dump();
  EXPECT_TRUE(SameValue("LN(x^2)+LOG(x*3)", both.part));
}

TEST(LogPowerRule, OnlyThePowerRule) {
  check_rows(log_power_rule, {
      {"LN(x^2)", "2*LN(x)", 190, nullptr},
      {"LOG(x^3)+1", "3*LOG(x)+1", 190, nullptr},
      {"LN(a*b)", "LN(a*b)"},
      {"LN(a*x^2)", "LN(a*x^2)"},
  });
}

// modulus_rules runs drop_modulus and modulus_even_power in that order: the
// same texts, steps, messages and stop polls, also where it tells a text
// without "ABS(" at once.
TEST(DropModulus, TheTwoModulusRulesTogetherAsEachInTurn) {
  for (const char* text : {"x", "x+1", "ABS", "ABS(-3)*x", "ABS(x)^2+1", "SIN(x)*ABS(x^2)",
                           "ABS(x)^3", "x*ABS(-2)^2", "(ABS(x+1))^4/x"}) {
    SCOPED_TRACE(text);
    TestContext both("x"), each("x");
    both.cx.solving = each.cx.solving = true;  // so that stop polls are made
    std::string whole_both = text, part_both = text, whole_each = text, part_each = text;
    modulus_rules(both.cx, whole_both, 2, part_both);
    drop_modulus(each.cx, whole_each, 2, part_each);
    modulus_even_power(each.cx, whole_each, 2, part_each);
    EXPECT_EQ(part_both, part_each);
    EXPECT_EQ(whole_both, whole_each);
    EXPECT_EQ(both.cx.record.size(), each.cx.record.size());
    EXPECT_EQ(both.channel.messages(), each.channel.messages());
    EXPECT_EQ(both.channel.polls, each.channel.polls);
  }
  // A stop request is seen at the first of the two polls, as drop_modulus sees it.
  TestContext stopped("x");
  stopped.cx.solving = true;
  stopped.channel.stop_after = 0;
  std::string whole = "x+1", part = "x+1";
  EXPECT_THROW(modulus_rules(stopped.cx, whole, 2, part), StopRequest);
  EXPECT_EQ(stopped.channel.polls, 1);
}

TEST(DropModulus, SignedNumbersAndNonNegativeArguments) {
  check_rows(drop_modulus, {
      {"ABS(-3)", "3", 192, "ABS(-3) is 3."},
      {"ABS(3)", "3", 192, "ABS(3) is 3."},
      {"ABS(-~)", "~", 192, "ABS(-~) is ~."},
      {"ABS(-1/2)", "1/2", 192, "ABS(-1/2) is 1/2."},
      {"x*ABS(-3)", "x*3", 192, nullptr},
      {"ABS(x^2)", "x^2", 192,
       "x^2 will always be non-negative, so we don't need the modulus signs in ABS(x^2)."},
      {"ABS(e^x)", "e^x", 192,
       "e^x will always be non-negative, so we don't need the modulus signs in ABS(e^x)."},
      {"ABS(2+3)", "2+3", 192, nullptr},
      {"ABS((x+1)^4)", "(x+1)^4", 192, nullptr},
      {"ABS(2-5)", "ABS(2-5)"},
      {"ABS(x)", "ABS(x)"},
      {"ABS(x^3)", "ABS(x^3)"},
      {"ABS(a)", "ABS(a)"},
      // SIN(5) is negative: it is no signed number.
      {"ABS(SIN(5))", "ABS(SIN(5))"},
      // x^2.33 reads as x^(7/3), negative for negative x.
      {"ABS(x^2.33)", "ABS(x^2.33)"},
      {"ABS(x^.33)", "ABS(x^.33)"},
      // The minus of -x^2 negates the whole power.
      {"ABS(-x^2)", "ABS(-x^2)"},
      {"ABS(-(x+1)^4)", "ABS(-(x+1)^4)"},
      // The evaluator knows no inverse hyperbolic functions: not evaluated.
      {"ABS(ARCSINH(1))", "ABS(ARCSINH(1))"},
      {"ABS(ARCCOSH(2)^x)", "ABS(ARCCOSH(2)^x)"},
  });
}

}  // namespace
}  // namespace tangra
