// How a solve that ran to its end is reported: a solution is only "solved"
// when its answer is worked out. A failure step, or an answer that still
// holds a derivative operator, is reported as unsolved, never as success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/steps.h"
#include "solver/drivers.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

struct StepText {
  const char* description;
  const char* expression;
};

TEST(FinishedStatus, OnlyAWorkedOutAnswerIsSolved) {
  struct Case {
    std::vector<StepText> steps;
    SolveStatus expected;
  } cases[] = {
      {{{"The initial problem is to differentiate x^2 with respect to x.", "Dx(x^2)"},
        {"Dx(x^2) is 2*x^(2-1).", "=@2*x^(2-1)"},
        {"The +2 minus 1 is +1.", "=@2*x"}},
       SolveStatus::Solved},
      {{{"The initial problem is to differentiate 8^b*x^x with respect to x.", "Dx(8^b*x^x)"},
        {"Sorry, can't find Dx(8^b*x^x).", "=@Dx(8^b*x^x)"}},
       SolveStatus::Unsolved},
      {{{"The initial problem is to find Dx(x^x).", "Dx(x^x)"},
        {"Unable to find Dx(x^x).", "Dx(x^x)"},
        {"Tidy up.", "=@Dx(x^x)"}},
       SolveStatus::Unsolved},
      // Steps that never reached the whole leave the operator standing.
      {{{"The initial problem is to differentiate x^2*x with respect to x.", "Dx(x^2*x)"},
        {"In x^2*x the factor of x occurs twice.", "=@Dx(x^(2+1))"}},
       SolveStatus::Unsolved},
      {{{"The initial problem is to find 2*Dy(y^2)+x.", "2*Dy(y^2)+x"},
        {"Tidy up.", "=@2*Dy(y^2)+x"}},
       SolveStatus::Unsolved},
      {{{"The initial problem is to find Ix[0,1](x)+1.", "Ix[0,1](x)+1"}}, SolveStatus::Solved},
      {{}, SolveStatus::Solved},
  };
  for (const Case& c : cases) {
    test::TestContext t("x");
    for (const StepText& s : c.steps) {
      start_step(t.cx, step_kind::none);
      build_descrip(t.cx, {s.description});
      const std::string e = s.expression;
      const bool continued = e.rfind("=@", 0) == 0;
      set_expression(t.cx, continued ? e.substr(2) : e, continued);
    }
    EXPECT_EQ(finished_status(t.cx.record), c.expected)
        << (c.steps.empty() ? "(no steps)" : c.steps.back().expression);
    free_steps(t.cx);
  }
}

}  // namespace
}  // namespace tangra
