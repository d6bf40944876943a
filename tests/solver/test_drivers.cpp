// The problem set-up and the solve drivers: step 0, the failure steps, the
// root display steps, the return point for abandoned solves.
#include <gtest/gtest.h>

#include "core/internal_error.h"
#include "record/steps.h"
#include "solver/drivers.h"
#include "solver/roots.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::Solved;
using test::solve_differentiate;
using test::solve_find;
using test::TestContext;

TEST(Drivers, StepZeroOfDifferentiateAndFind) {
  const Solved d = solve_differentiate("x^2");
  ASSERT_FALSE(d.steps.empty());
  EXPECT_EQ(d.steps[0].description, "The initial problem is to differentiate x^2 with respect to x.");
  EXPECT_EQ(d.steps[0].expression, "Dx(x^2)");
  EXPECT_EQ(d.steps[0].depth, 1);
  EXPECT_EQ(d.steps[0].kind, 0);
  const Solved f = solve_find("Dx(x^2)+1");
  ASSERT_FALSE(f.steps.empty());
  EXPECT_EQ(f.steps[0].description, "The initial problem is to find Dx(x^2)+1.");
  EXPECT_EQ(f.steps[0].expression, "Dx(x^2)+1");
}

TEST(Drivers, NothingToDifferentiateEndsWithSorry) {
  // An integral is an opaque factor: no rule differentiates it.
  const Solved d = solve_differentiate("Ix[,](x)");
  ASSERT_GE(d.steps.size(), 2u);
  EXPECT_EQ(d.steps.back().description, "Sorry, can't find Dx(Ix[,](x)).");
  EXPECT_EQ(d.steps.back().depth, 1);
  EXPECT_EQ(d.steps.back().expression, "=@Dx(Ix[,](x))");
  EXPECT_EQ(d.outcome.status, SolveStatus::Unsolved);
}

// When no rule differentiates the problem, the simplifier goes on with the
// problem as the first simplify pass left it, not as it was typed: the typed
// x/x^3 no longer stands in the whole, and its rewrite was Error 32. (y is a
// second variable, so no rule fits the power.)
TEST(Drivers, AProblemNoRuleDifferentiatesIsSimplifiedAsItStands) {
  const Solved d = solve_differentiate("y^(~^3-x/x^3)", 'x');
  EXPECT_NE(d.outcome.status, SolveStatus::Abandoned) << d.dump();
  EXPECT_EQ(d.outcome.error_number, 0) << d.dump();
  ASSERT_FALSE(d.steps.empty());
  EXPECT_EQ(d.result, "Dx(y^(~^3-1/x^2))") << d.dump();
}

TEST(Drivers, RootsBecomePowersWhenTheFlagIsSet) {
  struct Row {
    const char* problem;
    const char* sentence;
  } rows[] = {
      {"x^(1/2)", "We can write square roots as powers of a half."},
      {"x^(1/2)+x^(1/3)",
       "We can write square roots as powers of a half, and cube roots as powers of a third."},
      {"(x+1)^(1/3)", "We can write cube roots as powers of a third."},
      {"x^.5", "We can write square roots as powers of a half."},
  };
  for (const auto& r : rows) {
    const Solved d = solve_differentiate(r.problem, 'x', true);
    ASSERT_GE(d.steps.size(), 2u) << r.problem;
    EXPECT_EQ(d.steps[1].description, r.sentence);
    EXPECT_EQ(d.steps[1].kind, 183);
    EXPECT_TRUE(d.steps[0].root_display);
    EXPECT_FALSE(d.steps[1].root_display);
  }
  // Typed as a fraction (flag clear), or no roots at all: no such step.
  EXPECT_TRUE(solve_differentiate("x^(1/2)", 'x', false).sentences_of_kind(183).empty());
  EXPECT_TRUE(solve_differentiate("x^2", 'x', true).sentences_of_kind(183).empty());
}

TEST(Roots, PowersToRootsCountsAndForgetsAnUnusedFirstStep) {
  TestContext t("x");
  t.cx.root_display = false;
  std::string whole = "x^(1/2)*y^(1/2)+x^(1/3)";
  std::string part = whole;
  start_step(t.cx, 0);
  set_expression(t.cx, whole, false);
  EXPECT_TRUE(powers_to_roots(t.cx, whole, 1, part));
  EXPECT_EQ(t.cx.record.at(1).description,
            "Write the powers of a half as square roots, and the power of a third as a cube root.");
  EXPECT_TRUE(t.cx.record.at(1).root_display);

  TestContext u("x");
  std::string w = "x^(1/2)";
  std::string p = w;
  start_step(u.cx, 0);
  set_expression(u.cx, w, false);
  EXPECT_TRUE(roots_to_powers(u.cx, w, 1, p));
  EXPECT_FALSE(powers_to_roots(u.cx, w, 1, p));  // nothing happened in between
  EXPECT_EQ(u.cx.record.current, 0);
  EXPECT_TRUE(u.cx.root_display);
}

TEST(Drivers, AGrowingExpressionRaisesItsErrorAndLeavesTheBufferIntact) {
  TestContext t("x");
  std::string whole = "x";
  while (whole.size() < 155) whole += "+x";
  const std::string before = whole;
  start_step(t.cx, 0);
  build_descrip(t.cx, {"grow"});
  try {
    change_ok_first(t.cx, whole, "x", "SIN(x)^2", 1);
    FAIL() << "expected an internal error";
  } catch (const InternalError& e) {
    EXPECT_NE(e.message().find("Problem grows too long."), std::string::npos) << e.message();
  }
  EXPECT_EQ(whole, before);
}

TEST(Drivers, AnAbandonedSolveRestoresTheVariableList) {
  test::RecordingChannel channel;
  Context cx(channel);
  cx.variables = "x";
  channel.stop_after = 3;
  std::string problem = "SIN(x)*COS(x)^2+x^3";
  const SolveOutcome outcome = run_differentiate(cx, problem, "x");
  if (outcome.status == SolveStatus::Abandoned) {
    EXPECT_TRUE(outcome.stopped);
  }
  EXPECT_EQ(cx.variables, "x");
  EXPECT_FALSE(cx.solving);
  EXPECT_EQ(problem, "SIN(x)*COS(x)^2+x^3");
}

}  // namespace
}  // namespace tangra
