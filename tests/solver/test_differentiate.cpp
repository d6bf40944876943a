// The rules of differentiation: their sentences, kinds and results, the
// function table, the dispatcher's take-back, the pass and its sign flag.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/limits.h"
#include "record/steps.h"
#include "solver/differentiate.h"
#include "support/oracle.h"
#include "support/pass_run.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::Solved;
using test::solve_differentiate;
using test::TestContext;

// The first step whose description is sentence, or null.
const Step* step_saying(const Solved& s, const std::string& sentence) {
  for (const Step& step : s.steps)
    if (step.description == sentence) return &step;
  return nullptr;
}

// Solves problem, checks the result against the oracle and finds the step
// of the given sentence.
const Step* solve_and_find(Solved& out, const std::string& problem, const std::string& sentence) {
  out = solve_differentiate(problem, 'x');
  EXPECT_EQ(out.outcome.status, SolveStatus::Solved) << out.dump();
  EXPECT_TRUE(test::DerivativeMatches(problem, out.result)) << out.dump();
  return step_saying(out, sentence);
}

TEST(DifferentiationRules, SentencesKindsAndExpressions) {
  struct Row {
    const char* problem;
    const char* sentence;
    int kind;
    const char* expression;  // the step's expression; "" when not checked
  } rows[] = {
      {"5", "Since 5 is a constant Dx(5) is 0.", 352, "=@0"},
      {"x", "Dx(x) is 1.", 353, "=@1"},
      {"x^3", "Dx(x^3) is 3*x^(3-1).", 354, "=@3*x^(3-1)"},
      {"x^a", "Dx(x^a) is a*x^(a-1).", 354, "=@a*x^(a-1)"},
      {"x^(1/2)", "Dx(x^(1/2)) is 1/2*x^(1/2-1).", 354, ""},
      {"COS(x)", "Dx(COS(x)) is -SIN(x).", 360, "=@-SIN(x)"},
      {"-x^2", "We can take the minus sign outside the Dx(-x^2), giving -Dx(x^2).", 355,
       "=@-Dx(x^2)"},
      {"x^2+x", "We can differentiate each term separately.", 356, "=@Dx(x^2)+Dx(x)"},
      {"3*x", "Since 3 is a constant we can take it outside the Dx(3*x).", 357, "=@3*Dx(x)"},
      {"x/2", "Since 2 is a constant we can take it outside the Dx(x/2).", 357, "=@1/2*Dx(x)"},
      {"3*x/4", "Since 3/4 is a constant we can take it outside the Dx(3*x/4).", 357,
       "=@3/4*Dx(x)"},
      {"-x/(2*a)", "Since 2*a is a constant we can take it outside the Dx(-x/(2*a)).", 357,
       "=@-1/(2*a)*Dx(x)"},
      {"SIN(x)/(2*x)", "Since 2 is a constant we can take it outside the Dx(SIN(x)/(2*x)).", 357,
       "=@1/2*Dx(SIN(x)/x)"},
      {"e^x", "Dx(e^x) is simply e^x.", 383, "=@e^x"},
      {"2^x", "Dx(2^x) is 2^x*LN(2).", 384, "=@2^x*LN(2)"},
      {"a^x", "Dx(a^x) is a^x*LN(a), given that a>0.", 384, "=@a^x*LN(a)"},
      {"1/x^2", "By changing the sign of the power of x^2 we can rewrite Dx(1/x^2) as Dx(x^(-2)).",
       385, "=@Dx(x^(-2))"},
      {"1/x^2", "Dx(x^(-2)) is -2*x^(-2-1).", 354, "=@-2*x^(-2-1)"},
      {"x*SIN(x)", "Apply the 'product rule' to Dx(x*SIN(x)).", 386,
       "=@x*Dx(SIN(x))+SIN(x)*Dx(x)"},
      {"COS(x)/x", "Apply the 'quotient rule' to Dx(COS(x)/x).", 387,
       "=@(x*Dx(COS(x))-COS(x)*Dx(x))/x^2"},
      // A product whose first factor is 1 (1 and /x*F) is a quotient: the
      // product rule would give back Dx(1/x*F) until the problem grew too long.
      {"TANH(1/x)*1/x", "Apply the 'quotient rule' to Dx(1/x*TANH(1/x)).", 387, ""},
      {"(2*x-1/x)*1/x", "Apply the 'quotient rule' to Dx(1/x*(2*x-1/x)).", 387, ""},
      {"COT(x)", "Dx(COT(x)) is -COSEC(x)^2.", 367, "=@-COSEC(x)^2"},
      {"COSECH(x)", "Dx(COSECH(x)) is -COSECH(x)*COTH(x).", 367, "=@-COSECH(x)*COTH(x)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.problem);
    Solved s;
    const Step* step = solve_and_find(s, r.problem, r.sentence);
    ASSERT_NE(step, nullptr) << s.dump();
    EXPECT_EQ(step->kind, r.kind);
    EXPECT_EQ(step->depth, 1);
    if (*r.expression != '\0') {
      EXPECT_EQ(step->expression, r.expression);
    }
  }
}

TEST(DifferentiationRules, SumRuleNamesItsPartInsideALargerExpression) {
  Solved s;
  // The product rule leaves Dx(x^2+x) inside a larger expression.
  EXPECT_NE(solve_and_find(s, "x*(x^2+x)", "In Dx(x^2+x) we can differentiate each term separately."),
            nullptr)
      << s.dump();
  // A negated whole is still the whole.
  EXPECT_NE(solve_and_find(s, "-(x^2+x)", "We can differentiate each term separately."), nullptr)
      << s.dump();
}

// Every row of the table is a true derivative, and each row's rule fires for
// its function of the bare variable with the row's kind and sentence.
TEST(DifferentiationRules, FunctionTable) {
  std::set<std::string_view> keys;
  for (const FunctionDerivative& row : kFunctionDerivatives) {
    SCOPED_TRACE(row.key);
    keys.insert(row.key);
    const std::string problem = std::string(row.key) + "x)";
    std::string slope(row.result);
    TestContext t;
    replace_all(t.cx, slope, "%", "x");
    EXPECT_TRUE(test::DerivativeMatches(problem, slope));
    normalise(t.cx, slope);
    Solved s;
    const Step* step = solve_and_find(s, problem, "Dx(" + problem + ") is " + slope + ".");
    ASSERT_NE(step, nullptr) << s.dump();
    EXPECT_EQ(step->kind, row.kind);
  }
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(kFunctionDerivativeRows));
  EXPECT_EQ(kFunctionDerivatives.front().kind, 358);
  EXPECT_EQ(kFunctionDerivatives.back().kind, 382);
}

TEST(DifferentiationRules, FunctionTableNeedsTheBareVariable) {
  TestContext t;
  std::string whole = "Dx(SIN(2*x))";
  std::string operand = "SIN(2*x)";
  bool neg = false;
  for (const FunctionDerivative& row : kFunctionDerivatives)
    EXPECT_FALSE(function_rule(t.cx, row, whole, 1, operand, "x", neg));
  EXPECT_EQ(t.cx.record.current, -1);
}

// Differentiating a constant divisor with y a second variable keeps the
// minus sign: it is handed outwards in neg.
TEST(DifferentiationRules, ConstantDivisorKeepsItsMinus) {
  const test::PassRun run = test::run_pass(
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        std::string operand = "-x/(2*y)";
        bool neg = false;
        const bool done = differentiate_operand(cx, whole, depth, operand, "x", neg);
        EXPECT_TRUE(neg);
        part = operand;
        return done;
      },
      "Dx(-x/(2*y))", 1, "xy");
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(run.part, "1/2*Dx(x/y)");
  EXPECT_EQ(run.whole, "-1/2*Dx(x/y)");
  ASSERT_EQ(run.steps.size(), 1u) << run.dump();
  EXPECT_EQ(run.steps[0].description, "Since 2 is a constant we can take it outside the Dx(-x/(2*y)).");
  EXPECT_EQ(run.steps[0].kind, 357);
}

// No rule fits: everything the attempt recorded (here the logarithm rule)
// is taken back and both buffers are restored.
TEST(DifferentiationRules, DispatcherTakesBackAFailedAttempt) {
  // y is a second variable, so no rule fits x^y.
  for (const std::string operand : {"x^y", "LN(x^2)^y", "SIN(x)^y"}) {
    SCOPED_TRACE(operand);
    const std::string whole = "Dx(" + operand + ")";
    const test::PassRun run = test::run_pass(
        [&](Context& cx, std::string& w, int depth, std::string& part) {
          part = operand;
          bool neg = true;
          const bool done = differentiate_operand(cx, w, depth, part, "x", neg);
          EXPECT_FALSE(neg);
          return done;
        },
        whole, 1, "xy");
    EXPECT_FALSE(run.changed);
    EXPECT_TRUE(run.steps.empty()) << run.dump();
    EXPECT_EQ(run.whole, whole);
    EXPECT_EQ(run.part, operand);
  }
}

// The pass splices (-SIN(x)) for Dx(COS(x)); a leading minus of a single
// term leaves the part and is handed up in sign.
TEST(DifferentiationPass, TheMinusTravelsOutwards) {
  struct Row {
    const char* start;
    const char* part;
    bool sign;
  } rows[] = {
      {"Dx(COS(x))", "SIN(x)", true},
      {"2*Dx(COS(x))", "2*SIN(x)", true},
      {"Dx(-x^2)", "2*x", true},
      {"Dx(COS(x))+1", "", false},
      // The part turns into a sum after its minus went into sign: it is
      // bracketed, so that the minus in front covers every term.
      {"Dx(-(x^2+x))", "(2*x+1)", true},
      {"Dx(-(x^2+COS(x)))", "(2*x-SIN(x))", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.start);
    bool sign = false;
    const test::PassRun run = test::run_pass(
        [&](Context& cx, std::string& whole, int depth, std::string& part) {
          return differentiate_pass(cx, whole, depth, part, "x", sign);
        },
        r.start);
    EXPECT_TRUE(run.changed) << run.dump();
    EXPECT_EQ(sign, r.sign);
    if (*r.part != '\0') {
      EXPECT_EQ(run.part, r.part);
    }
    // Whole and part agree: the whole is the part read with its sign.
    EXPECT_EQ(run.whole, (sign ? "-" : "") + run.part);
    EXPECT_EQ(run.part.find("Dx("), std::string::npos);
  }
}

TEST(DifferentiationPass, NothingToDoAndNothingPossible) {
  bool sign = true;
  const test::PassRun none =
      test::run_pass([&](Context& cx, std::string& w, int d,
                         std::string& p) { return differentiate_pass(cx, w, d, p, "x", sign); },
                     "x^2");
  EXPECT_FALSE(none.changed);
  EXPECT_FALSE(sign);
  EXPECT_TRUE(none.steps.empty());

  // x^y (y a second variable) has no rule: the operator stays and the pass
  // fails.
  const test::PassRun stuck =
      test::run_pass([&](Context& cx, std::string& w, int d,
                         std::string& p) { return differentiate_pass(cx, w, d, p, "x", sign); },
                     "Dx(x^y)", 1, "xy");
  EXPECT_FALSE(stuck.changed);
  EXPECT_EQ(stuck.part, "Dx(x^y)");

  // 1/x^y: the pass keeps the negative-power rewrite although no rule then
  // fits, and the solve ends with the failure step.
  const Solved s = solve_differentiate("1/x^y", 'x');
  EXPECT_FALSE(s.sentences_of_kind(385).empty()) << s.dump();
  EXPECT_EQ(s.outcome.status, SolveStatus::Unsolved) << s.dump();
}

// The logarithm rule records its step by the text LN(x^2), which here also
// stands in front of the operator: the pass must still rewrite the operand
// inside the operator, and whole and part must stay the same expression.
TEST(DifferentiationPass, OperandTextAlsoOutsideTheOperator) {
  bool sign = false;
  const test::PassRun run =
      test::run_pass([&](Context& cx, std::string& w, int d,
                         std::string& p) { return differentiate_pass(cx, w, d, p, "x", sign); },
                     "LN(x^2)+Dx(LN(x^2))");
  EXPECT_TRUE(run.changed) << run.dump();
  EXPECT_FALSE(sign);
  EXPECT_EQ(run.whole, run.part);
  EXPECT_TRUE(test::SameValue(run.part, "LN(x^2)+2/x")) << run.part;
  // The logarithm outside the operator is never the one rewritten.
  for (const Step& step : run.steps)
    EXPECT_EQ(step.expression.find("2*LN(x)"), std::string::npos) << run.dump();
}

TEST(DifferentiationPass, TooLittleStackDoesNothing) {
  TestContext t;
  t.cx.stack_used = kStackBudget - 100;
  std::string whole = "Dx(x^2)";
  std::string part = whole;
  bool sign = false;
  EXPECT_FALSE(differentiate_pass(t.cx, whole, 1, part, "x", sign));
  std::string operand = "x^2";
  bool neg = false;
  EXPECT_FALSE(differentiate_operand(t.cx, whole, 1, operand, "x", neg));
  EXPECT_EQ(part, "Dx(x^2)");
  EXPECT_EQ(operand, "x^2");
  EXPECT_EQ(t.cx.record.current, -1);
}

// The joined derivative of a sum that reaches 160 characters abandons the
// solve with error 67. Below that the joined text must still pass the sign
// tidying, which refuses more than 157 characters with error 1.
TEST(DifferentiationRules, SumTooLongIsError67) {
  // n terms x join to n * "+Dx(x)"; a last term x^22 adds 9 characters,
  // x^222 adds 10.
  struct Row {
    int xs;
    const char* last;
    int error;  // 0: accepted
  } rows[] = {{26, "", 0}, {25, "+x^22", 1}, {25, "+x^222", 67}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.error);
    TestContext t;
    std::string operand = "x";
    for (int i = 1; i < r.xs; ++i) operand += "+x";
    operand += r.last;
    std::string whole = "Dx(" + operand + ")";
    bool neg = false;
    if (r.error == 0) {
      EXPECT_TRUE(sum_rule(t.cx, whole, 1, operand, "x", neg));
      EXPECT_EQ(operand.size(), 155u);
      continue;
    }
    try {
      sum_rule(t.cx, whole, 1, operand, "x", neg);
      ADD_FAILURE() << "no error";
    } catch (const InternalError& e) {
      EXPECT_EQ(e.number(), r.error);
      EXPECT_EQ(std::string(e.message()),
                "Error " + std::to_string(r.error) + ": Problem grows too long.");
    }
  }
}

}  // namespace
}  // namespace tangra
