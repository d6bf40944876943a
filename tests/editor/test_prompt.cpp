// The prompt window on the headless screen: keys typed into the editor, the
// confirmed problem, and the solution it leads to (every derivative checked
// with the numeric oracle).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/context.h"
#include "editor/editor_messages.h"
#include "editor/prompt.h"
#include "input/display_settings.h"
#include "solver/drivers.h"
#include "support/oracle.h"
#include "support/problem_file.h"
#include "support/recording_channel.h"
#include "support/toolkit_fixture.h"
#include "ui/data_files.h"

namespace tangra::editor {
namespace {

struct Session {
  explicit Session(std::string script) : t(script), cx(channel) {
    main = t.fonts().load(data_path("MEDIUM.FNT"));
    power = t.fonts().load(data_path("SMALL.FNT"));
    hints.suppress_all();
  }
  EditOutcome edit(EditMode mode, std::string& problem) {
    EditRequest r{t.screen(), cx, display, t.fonts(), main, power};
    r.mode = mode;
    r.prompt = "Enter an expression to differentiate. ESC key to quit.";
    r.services.show_help = [this] { ++help_shown; };
    return edit_problem(r, problem, hints);
  }
  test::ToolkitFixture t;
  test::RecordingChannel channel;
  Context cx;
  DisplaySettings display;
  EditorHints hints;
  int main = 0, power = 0;
  int help_shown = 0;
};

TEST(EditorPrompt, FontsAreThere) {
  Session s("key Esc\n");
  ASSERT_NE(s.main, 0);
  ASSERT_NE(s.power, 0);
}

// Keys a student presses, the problem they confirm, and its solution.
TEST(EditorPrompt, TypedKeysBecomeTheProblemAndItsSolution) {
  struct Case {
    const char* script;
    const char* problem;
  };
  const Case cases[] = {
      {"type x\nkey Enter\n", "x"},
      {"type x^2\nkey Right\ntype +1\nkey Enter\n", "x^2+1"},
      {"type x^2\nkey Right\ntype SIN x\nkey Enter\n", "x^2*SIN(x)"},
      {"type 1/x\nkey Enter\n", "1/x"},
      {"type x+1/x-1\nkey Enter\n", "x+1/(x-1)"},
      {"type (x+1)/\ntype x-1\nkey Enter\n", "(x+1)/(x-1)"},
      {"type COS(3x)\nkey Enter\n", "COS(3*x)"},
      {"type (1/x\nkey Right\ntype )^2\nkey Enter\n", "(1/x)^2"},
      {"type e^x^2\nkey Enter\n", "e^(x^2)"},
      {"type x\nalt P\ntype 3\nkey Right\nkey Enter\n", "x^3"},
      {"type x\nalt Q\ntype 2\nkey Enter\n", "x/2"},
      {"type LN x\nkey Enter\n", "LN(x)"},
      {"type x^2\nkey Home\ntype 3\nkey Enter\n", "3*x^2"},
      {"type xx\nkey Backspace\nkey Enter\n", "x"},
      {"alt S\nkey Down\nkey Down\nkey Down\nkey Enter\ntype x+1\nkey Enter\n", "(x+1)^(1/2)"},
      {"type x\nalt R\n", "x"},
      // A quotient inside a power, roots of a quotient and of a sum, a
      // quotient inside a bracket raised to a power.
      {"type e^1/x\nkey Enter\n", "e^(1/x)"},
      {"alt S\nkey Down\nkey Down\nkey Down\nkey Enter\ntype 1/x\nkey Enter\n", "(1/x)^(1/2)"},
      {"alt S\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\ntype x^2\nkey Right\ntype +1\n"
       "key Enter\n", "(x^2+1)^(1/3)"},
      {"type (x+1/x\nkey Right\ntype )^3\nkey Enter\n", "(x+1/x)^3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script);
    std::string problem;
    ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed)
        << (s.channel.entries.empty() ? "" : s.channel.entries.back().text);
    EXPECT_EQ(problem, c.problem);
    std::string solved = problem;
    const SolveOutcome outcome = run_differentiate(s.cx, solved, "x");
    ASSERT_EQ(outcome.status, SolveStatus::Solved);
    const SolutionRecord& rec = s.cx.record;
    ASSERT_GE(rec.current, 0);
    EXPECT_ORACLE(c.problem, std::string(without_continuation(rec.at(rec.current).expression)));
  }
}

// Problems of the problem file, built with the keys a student would press:
// the editor confirms the file's own line, so the solution is the one
// tangra-solve gives for it.
TEST(EditorPrompt, ProblemsOfTheProblemFileTypedIntoTheEditor) {
  struct Case {
    const char* script;
    const char* problem;
  };
  const Case cases[] = {
      {"type x^3\nkey Enter\n", "x^3"},
      {"type 5x^2\nkey Right\ntype -3x+7\nkey Enter\n", "5*x^2-3*x+7"},
      {"type SIN(2x)\nkey Enter\n", "SIN(2*x)"},
      {"type xSIN x\nkey Enter\n", "x*SIN(x)"},
      {"type COS x/x\nkey Enter\n", "COS(x)/x"},
      {"type (x+1)^3\nkey Enter\n", "(x+1)^3"},
      {"type e^2x\nkey Enter\n", "e^(2*x)"},
      {"type 2^x\nkey Enter\n", "2^x"},
      {"type a^x\nkey Enter\n", "a^x"},
      {"type LN(x^2\nkey Right\ntype )\nkey Enter\n", "LN(x^2)"},
      {"type 1/x^2\nkey Enter\n", "1/x^2"},
      {"type x^1/2\nkey Enter\n", "x^(1/2)"},
      {"type SIN^2\nkey Right\ntype x\nkey Enter\n", "SIN(x)^2"},
      {"type TAN(3x+1)\nkey Enter\n", "TAN(3*x+1)"},
      {"type x^2\nkey Right\ntype e^x\nkey Enter\n", "x^2*e^x"},
      {"type ARCTAN(x^2\nkey Right\ntype )\nkey Enter\n", "ARCTAN(x^2)"},
      {"type SINH(x)COSH(x)\nkey Enter\n", "SINH(x)*COSH(x)"},
      {"type (x^2\nkey Right\ntype +1)/x-1\nkey Enter\n", "(x^2+1)/(x-1)"},
      {"type SIN(COS x)\nkey Enter\n", "SIN(COS(x))"},
      {"type -x/2a\nkey Enter\n", "-x/(2*a)"},
      {"type x^7\nkey Enter\n", "x^7"},
      {"type x^-1\nkey Enter\n", "x^(-1)"},
      {"type x^2/3\nkey Enter\n", "x^(2/3)"},
      {"type x^.5\nkey Enter\n", "x^.5"},
      {"type x/2\nkey Enter\n", "x/2"},
      {"type 3x/4\nkey Enter\n", "3*x/4"},
      {"type 2/x\nkey Enter\n", "2/x"},
      {"type a/x^3\nkey Enter\n", "a/x^3"},
      {"type x^2\nkey Right\ntype /2a\nkey Enter\n", "x^2/(2*a)"},
      {"type x/a\nkey Enter\n", "x/a"},
      {"type ax^2\nkey Right\ntype +bx+c\nkey Enter\n", "a*x^2+b*x+c"},
      {"type x^3\nkey Right\ntype -2x^2\nkey Right\ntype +x-1\nkey Enter\n", "x^3-2*x^2+x-1"},
      {"type SIN x\nkey Enter\n", "SIN(x)"},
      {"type SINH x\nkey Enter\n", "SINH(x)"},
  };
  const std::vector<std::string> file = test::test_problems("problems.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_NE(std::find(file.begin(), file.end(), c.problem), file.end()) << c.problem;
    Session s(c.script);
    std::string problem;
    ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed)
        << (s.channel.entries.empty() ? "" : s.channel.entries.back().text);
    EXPECT_EQ(problem, c.problem);
    std::string solved = problem;
    ASSERT_NE(run_differentiate(s.cx, solved, "x").status, SolveStatus::Abandoned);
    const SolutionRecord& rec = s.cx.record;
    ASSERT_GE(rec.current, 0);
    EXPECT_ORACLE(c.problem, std::string(without_continuation(rec.at(rec.current).expression)));
  }
}

TEST(EditorPrompt, EscLeavesTheProblemAsItWas) {
  Session s("type y+1\nkey Esc\n");
  std::string problem = "x^2";
  EXPECT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Abandoned);
  EXPECT_EQ(problem, "x^2");
}

TEST(EditorPrompt, TheEditorOpensOnTheProblem) {
  Session s("key End\ntype +1\nkey Enter\n");
  std::string problem = "x^2";
  ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed);
  EXPECT_EQ(problem, "x^2+1");
}

TEST(EditorPrompt, ARejectedStringStaysForEditing) {
  // An unmatched bracket is pointed at; the string stays and is mended.
  Session s("type (x+1\nkey Enter\ntype )\nkey Enter\n");
  std::string problem;
  ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed);
  EXPECT_EQ(problem, "x+1");
  EXPECT_FALSE(s.channel.entries.empty());
}

TEST(EditorPrompt, FindTakesIntegralsAndDerivatives) {
  struct Case {
    const char* script;
    const char* problem;
    const char* differentiated;  // what the derivative operators work out to
  };
  const Case cases[] = {
      // Symbols list: entry 3 is d/dx.
      {"alt S\nkey Down\nkey Down\nkey Enter\ntype (x^3\nkey Right\ntype )\nkey Enter\n",
       "Dx(x^3)", "3*x^2"},
      {"alt S\nkey Down\nkey Down\nkey Enter\ntype (SIN x)+x\nkey Enter\n",
       "Dx(SIN(x))+x", "COS(x)+x"},
      {"type 2\nalt S\nkey Down\nkey Down\nkey Enter\ntype (e^x^2\nkey Right\nkey Right\ntype )\n"
       "key Enter\n", "2*Dx(e^(x^2))", "4*x*e^(x^2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script);
    std::string problem;
    ASSERT_EQ(s.edit(EditMode::Find, problem), EditOutcome::Confirmed)
        << (s.channel.entries.empty() ? "" : s.channel.entries.back().text);
    EXPECT_EQ(problem, c.problem);
    std::string solved = problem;
    ASSERT_EQ(run_find(s.cx, solved).status, SolveStatus::Solved);
    const SolutionRecord& rec = s.cx.record;
    ASSERT_GE(rec.current, 0);
    EXPECT_TRUE(test::SameValue(c.differentiated,
                                std::string(without_continuation(rec.at(rec.current).expression))));
  }
}

TEST(EditorPrompt, IntegralsWithAndWithoutLimits) {
  struct Case {
    const char* script;
    const char* problem;
  };
  const Case cases[] = {
      {"alt S\nkey Down\nkey Enter\ntype x^2\nkey Right\ntype dx\nkey Enter\n", "Ix[0,1](x^2)"},
      {"alt S\nkey Enter\ntype x^2\nkey Right\ntype dx\nkey Enter\n", "Ix[,](x^2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script);
    std::string problem;
    ASSERT_EQ(s.edit(EditMode::Find, problem), EditOutcome::Confirmed);
    EXPECT_EQ(problem, c.problem);
    // Differentiate refuses the symbol: nothing is inserted.
    Session d(std::string("alt S\nkey Down\nkey Enter\nkey Esc\n"));
    std::string untouched = "x";
    EXPECT_EQ(d.edit(EditMode::Differentiate, untouched), EditOutcome::Abandoned);
    EXPECT_EQ(d.channel.count(kIntegralOnlyFind), 1);
  }
}

TEST(EditorPrompt, ButtonsByAltHotkey) {
  // Alt-H: help; Alt-C on a short string clears without asking.
  Session s("type x+y\nalt H\nalt C\ntype z\nkey Enter\n");
  std::string problem;
  ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed);
  EXPECT_EQ(s.help_shown, 1);
  EXPECT_EQ(problem, "z");
}

TEST(EditorPrompt, TheSnapshotShowsTheEditor) {
  Session s("type x^2\nalt H\nkey Esc\n");
  std::string seen;
  EditRequest r{s.t.screen(), s.cx, s.display, s.t.fonts(), s.main, s.power};
  r.prompt = "Enter an expression to differentiate. ESC key to quit.";
  r.services.show_help = [&] { seen = s.t.snapshot(); };
  std::string problem;
  EXPECT_EQ(edit_problem(r, problem, s.hints), EditOutcome::Abandoned);
  EXPECT_NE(seen.find("\"editor\":{\"string\":\"x^2&?@\",\"cursor\":4"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"kind\":\"editor_prompt\""), std::string::npos) << seen;
  EXPECT_NE(seen.find("Enter an expression to differentiate. ESC key to quit."), std::string::npos);
  EXPECT_NE(seen.find("open Gaps"), std::string::npos);
  // Closing the prompt window puts the screen back.
  EXPECT_EQ(s.t.snapshot().find("editor_prompt"), std::string::npos);
}

}  // namespace
}  // namespace tangra::editor
