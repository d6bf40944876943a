// Round trip: every problem in expression notation, converted for the
// editor as it opens and confirmed unchanged, gives back an equal
// expression, and the root display flag survives. The problems are a table
// of typical ones and every line of the solver's problem files
// (tests/data/*.txt, one expression per line).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/expression_text.h"
#include "input/confirm.h"
#include "input/translate.h"
#include "notation/editor_notation.h"
#include "simplify/compare.h"
#include "support/oracle.h"
#include "support/problem_file.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Converts a problem to editor text, confirms that text as if the user had changed nothing, and
// compares the expression that comes back with the one it began with. One helper does this for a
// single problem under a chosen root display flag and one of two conversions; the table and the
// problem files both go through it. The display settings test has its own loop and is stricter,
// asking for equal text after normalise. Conversion and confirmation share one context, because
// the confirm step also sets the root display flag that is checked at the end.
const std::vector<std::string> kTypicalProblems = {
    "x^2",
    "3*x^2+2*x-5",
    "a*x^2+b*x+c",
    "2*x*SIN(x)",
    "SIN(x)*COS(x)",
    "SIN(x)^2",
    "SIN(x)^2*COS(x)",
    "SIN(2*x)",
    "COS(x^2+1)",
    "TAN(3*x)",
    "SEC(x)*TAN(x)",
    "COSEC(x)*COT(x)",
    "SINH(x)+COSH(x)",
    "TANH(2*x)",
    "ARCSIN(x)",
    "ARCTAN(x^2)",
    "ARCSECH(x)",
    "ARCCOSECH(2*x)",
    "LN(x)",
    "LN(x^2+1)",
    "LOG(x)/x",
    "x*LN(x)",
    "e^x",
    "e^(2*x)",
    "e^(-x)",
    "e^SIN(x)",
    "x^2*e^x",
    "e^(2*x)*SIN(3*x)",
    "(x+1)^(1/2)",
    "x^(1/3)",
    "x*(x+1)^(1/3)",
    "(x^2+1)^(1/2)/x",
    "1/x",
    "1/(x+1)",
    "1/(x+1)^2",
    "(x+1)/(x-1)",
    "(x^2+1)/(x-1)",
    "2*x/3",
    "x/2*y",
    "-SIN(x)/COS(x)^2",
    "-x^2",
    "-(x+1)",
    "x^(-1)",
    "3*x^(-2)",
    "x^(2/3)",
    "(x^2)^3",
    "(x+1)*(x-1)",
    "2*(x+1)^3",
    "x^x",
    "2^x",
    "~*x^2",
    "SIN(COS(x))",
    "LN(LN(x))",
    "SIN(x)^(-1)",
    "LN(x)^(-1)",
    "ABS(x)",
    "Dx(x^2)",
    "Dx(x^2)+Dx(SIN(x))",
    "2*Dx(x^3)",
    "Ix[0,1](x^2)",
    "Ix[,](x*e^x)",
    "Ix[,](d*x)",
    "Ix[0,d](x+d)",
    "(-1)^n*x",
    "x*y+y^2",
    "s*t+t^2*a",
    "Dt(s*t^2)",
    "d/(d*x)",
    "d/(d*d*x)",
    "SEC(s*c)+c*s*c",
    "SECH(x)*(-1/x)",
    "~*SIN(h)",
    "COS(e*c)",
    "SEC(h*x)",
    "c*o*s*x",
    "a*r*c*SIN(x)",
    "2*3+4",
    "SIN(x)*x",
    "COS(x)*e^x",
};

// Reads the .txt files that lie directly in the data directory; subdirectories are not entered. A
// missing directory gives an empty list, which the caller turns into a skipped test.
std::vector<std::string> problem_file_lines() {
  std::vector<std::string> lines;
  std::filesystem::path dir(TANGRA_TEST_DATA);
  std::error_code ec;
  // The error_code form returns false for a missing directory, where the other form could throw.
  if (!std::filesystem::is_directory(dir, ec)) return lines;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".txt") continue;
    test::read_problem_file(entry.path().string(), lines);
  }
  return lines;
}

// The decimal roots read as the same roots as the fractional powers.
std::string decimal_roots_as_fractions(std::string text) {
  // Neither replacement contains the text searched for, so the inner loop ends. "x^.5+1" becomes
  // "x^(1/2)+1".
  for (auto [find, repl] : {std::pair{"^.5", "^(1/2)"}, std::pair{"^.33", "^(1/3)"}}) {
    std::size_t at;
    while ((at = text.find(find)) != std::string::npos) text.replace(at, std::string(find).size(), repl);
  }
  return text;
}

void expect_round_trip(const std::string& problem, bool root_display, bool full_form) {
  test::RecordingChannel channel;
  Context cx(channel);
  cx.root_display = root_display;
  // The full form goes through the display steps with default settings; the other branch tests the
  // bare conversion, where '*' and capital names are still present.
  std::string editor = full_form ? editor_form(cx, {}, problem) : to_editor(cx, problem);
  std::string back;
  ASSERT_TRUE(confirm_editor_string(cx, editor, back))
      << problem << " -> " << editor << ": "
      << (channel.entries.empty() ? "" : channel.entries.back().text);
  // With roots displayed, "x^.5" opens as a square root and comes back as "x^(1/2)", so the wanted
  // text is rewritten first. With the flag off no root is drawn and the problem stands as it is.
  std::string want = root_display ? decimal_roots_as_fractions(problem) : problem;
  normalise(cx, want);
  normalise(cx, back);
  // Equal text, or equal in the solver's comparison; otherwise (operators
  // aside, which the oracle cannot evaluate) equal in value.
  bool same = back == want || equal_expressions(cx, back, want);
  // The comparison of values is the last resort. A text with a derivative or an integral cannot
  // use it, so there a difference that remains is a failure.
  if (!same && !has_derivative(want) && !has_integral(want)) {
    EXPECT_TRUE(test::SameValue(want, back, 'x')) << problem << " -> " << editor << " -> " << back;
  } else {
    EXPECT_TRUE(same) << problem << " -> " << editor << " -> " << back;
  }
  // The flag is cleared only by a half or third power written as a quotient.
  bool has_root_power = problem.find("^(1/2)") != std::string::npos ||
                        problem.find("^(1/3)") != std::string::npos;
  // Without a quotient power the flag must come out true even if it went in false: "x^2" started
  // with false ends with true, while "x^(1/2)" keeps false.
  EXPECT_EQ(cx.root_display, has_root_power ? root_display : true) << problem << " -> " << editor;
}

TEST(RoundTrip, TypicalProblemsThroughTheEditorForm) {
  ASSERT_GE(kTypicalProblems.size(), 40u);
  for (const auto& problem : kTypicalProblems) {
    expect_round_trip(problem, true, true);
    expect_round_trip(problem, false, true);
    expect_round_trip(problem, true, false);
  }
}

TEST(RoundTrip, ProblemFilesOfTheSolver) {
  std::vector<std::string> lines = problem_file_lines();
  if (lines.empty()) GTEST_SKIP() << "no problem files in " << TANGRA_TEST_DATA;
  for (const auto& problem : lines) {
    // A quotient grows most visibly: "1/2" has 3 characters and "%1_2!" has 5.
    if (static_cast<int>(problem.size()) > 120) continue;  // leaves room for the editor's markers
    expect_round_trip(problem, true, true);
    expect_round_trip(problem, false, true);
  }
}

TEST(RoundTrip, DisplayOptionsKeepTheMeaning) {
  const std::vector<DisplaySettings> options = [] {
    std::vector<DisplaySettings> list;
    DisplaySettings d;
    d.arc_names = true;
    list.push_back(d);
    d = {};
    d.upper_case_names = true;
    d.all_function_brackets = true;
    list.push_back(d);
    d = {};
    d.spaced_terms = true;
    list.push_back(d);
    d = {};
    d.spaced_functions = true;
    list.push_back(d);
    // The settings are not reset here, so this last entry still has spaced_functions and tests
    // three options together.
    d.arc_names = true;
    d.spaced_terms = true;
    list.push_back(d);
    return list;
  }();
  for (const auto& display : options) {
    for (const auto& problem : kTypicalProblems) {
      test::RecordingChannel channel;
      Context cx(channel);
      std::string editor = editor_form(cx, display, problem);
      std::string back;
      ASSERT_TRUE(confirm_editor_string(cx, editor, back)) << problem << " -> " << editor;
      std::string want = problem;
      normalise(cx, want);
      normalise(cx, back);
      // No fallback to equal value here: whatever the display settings, the text itself must agree
      // once both sides are normalised.
      EXPECT_EQ(back, want) << problem << " -> " << editor;
    }
  }
}

}  // namespace
}  // namespace tangra
