// Typed problems end to end: the typed line through the confirm path, then
// solved; every derivative checked numerically against the problem, and the
// reading of the line checked numerically against what the student meant.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "input/confirm.h"
#include "input/typed_input.h"
#include "notation/editor_notation.h"
#include "support/oracle.h"
#include "support/recording_channel.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

struct Confirmed {
  std::string problem;
  bool root_display = true;
};

Confirmed confirm_typed(const std::string& line) {
  std::string editor, error;
  EXPECT_TRUE(typed_to_editor(line, editor, error)) << line << ": " << error;
  if (editor.empty()) return {};
  test::RecordingChannel channel;
  Context cx(channel);
  Confirmed out;
  EXPECT_TRUE(confirm_editor_string(cx, editor, out.problem)) << line;
  out.root_display = cx.root_display;
  return out;
}

TEST(TypedSolving, LinesMeanWhatTheStudentMeans) {
  struct Meaning {
    std::string line;
    std::string conventional;  // the same in expression notation, brackets spelled out
  };
  const std::vector<Meaning> cases = {
      {"2x sin x", "2*x*SIN(x)"},
      {"1/2x", "1/(2*x)"},
      {"x^2/3", "(x^2)/3"},
      {"a/b/c x", "(a/b)/(c*x)"},
      {"sin x/x", "SIN(x)/x"},
      {"sin 2x cos 3x", "SIN(2*x)*COS(3*x)"},
      {"sin^2 x + cos^2 x", "SIN(x)^2+COS(x)^2"},
      {"e^-x sin x", "e^(-x)*SIN(x)"},
      {"x^2^3", "x^(2^3)"},
      {"sqrt(x+1)/x", "(x+1)^(1/2)/x"},
      {"cbrt x^2", "(x^2)^(1/3)"},
      {"2(x+1)(x-1)", "2*(x+1)*(x-1)"},
      {"ln x^2", "LN(x^2)"},
      {"pi x^2", "~*x^2"},
      {"-x^2", "-(x^2)"},
      {"2^-x", "2^(-x)"},
  };
  for (const auto& c : cases) {
    Confirmed got = confirm_typed(c.line);
    EXPECT_TRUE(test::SameValue(c.conventional, got.problem)) << c.line << " -> " << got.problem;
  }
}

TEST(TypedSolving, TypedProblemsSolve) {
  const std::vector<std::string> lines = {
      "2x sin x", "sqrt(x+1)", "x^(1/2)", "e^(2x)/(x+1)", "sin^2 x", "ln(x^2+1)", "1/(x+1)",
  };
  for (const auto& line : lines) {
    Confirmed got = confirm_typed(line);
    test::Solved solved = test::solve_differentiate(got.problem, 'x', got.root_display);
    ASSERT_EQ(solved.outcome.status, SolveStatus::Solved) << line << "\n" << solved.dump();
    EXPECT_ORACLE(got.problem, solved.result) << line;
  }
}

// The spellings students type (calculator names, logarithms to a base,
// pasted characters) solve to the derivative of what they mean.
TEST(TypedSolving, StudentSpellingsSolve) {
  const std::vector<std::string> lines = {
      "asin x",   "acos(2x)",      "atan x^2",  "asec x",   "acot x",      "acsc x",
      "asinh x",  "acosh x",       "atanh x",   "acoth x",  "arsinh(2x)",  "csc x",
      "csch x",   "log10(x)",      "log2(x)",   "log_3(x^2+1)", "log x",  "x²+3x",
      "√(x+1)",   "e⁻ˣ sin x",     "∛x",        "π x²",     "y = x^3",     "x**3",
      "2·x − 1",  "x ÷ (x+1)",     "1/2x",      "sin⁻¹x",   "x³√x",
  };
  for (const auto& line : lines) {
    Confirmed got = confirm_typed(line);
    test::Solved solved = test::solve_differentiate(got.problem, 'x', got.root_display);
    ASSERT_EQ(solved.outcome.status, SolveStatus::Solved) << line << "\n" << solved.dump();
    EXPECT_ORACLE(got.problem, solved.result) << line;
  }
}

// Sixty lines typed the way students type them into online derivative
// tools (tests/data/typed/students.txt): every one is read, and every one
// solves to the derivative of what it means.
TEST(TypedSolving, StudentTrialFile) {
  std::ifstream file(std::string(TANGRA_TEST_DATA) + "/typed/students.txt");
  ASSERT_TRUE(file) << "typed/students.txt";
  TypedOptions differentiate;
  differentiate.unwrap_derivative = true;
  int lines = 0, solved = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty()) continue;
    ++lines;
    TypedReading reading;
    ASSERT_TRUE(read_typed_line(line, differentiate, reading)) << line << ": " << reading.error;
    test::RecordingChannel channel;
    Context cx(channel);
    std::string problem;
    ASSERT_TRUE(confirm_editor_string(cx, reading.editor, problem)) << line;
    test::Solved got = test::solve_differentiate(problem, 'x', cx.root_display);
    ASSERT_EQ(got.outcome.status, SolveStatus::Solved) << line << "\n" << got.dump();
    EXPECT_ORACLE(problem, got.result) << line;
    ++solved;
  }
  EXPECT_EQ(lines, 60);
  EXPECT_EQ(solved, 60);
}

TEST(TypedSolving, RootsTypedAsRootsAreWrittenAsPowers) {
  const std::string sentence = "We can write square roots as powers of a half.";
  Confirmed root = confirm_typed("sqrt(x+1)");
  EXPECT_TRUE(root.root_display);
  test::Solved solved = test::solve_differentiate(root.problem, 'x', root.root_display);
  EXPECT_TRUE(solved.has_sentence(sentence)) << solved.dump();

  Confirmed power = confirm_typed("x^(1/2)");
  EXPECT_FALSE(power.root_display);
  solved = test::solve_differentiate(power.problem, 'x', power.root_display);
  EXPECT_FALSE(solved.has_sentence(sentence)) << solved.dump();
}

}  // namespace
}  // namespace tangra
