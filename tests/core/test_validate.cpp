// Raw expression notation from outside is checked before it reaches the
// solver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/context.h"
#include "core/notation.h"
#include "input/confirm.h"
#include "input/typed_input.h"

namespace tangra {
namespace {

// Feeds strings to validate_expression, which answers with an empty string for well-formed
// notation and a message for the rest. Fixed lists cover both answers; then lines of problem
// files, and typed lines taken through typed_to_editor and confirm_editor_string, must pass the
// same check. The last tests pin the longest accepted length and the letters that variable_letters
// reports.
TEST(ValidateExpression, AcceptsTheNotation) {
  for (const char* good :
       {"x^2", "5*x^2-3*x+7", "SIN(2*x)", "-x/(2*a)", "x^(1/2)", "(x^2)^3", "e^(2*x)", "x^(-1)",
        "ARCCOSECH(x)+LOG(x)", "Dx(x^2)+Dy(SIN(y))", "Ix[0,1](x^2)", "Ix[,](x)", ".5*x", "~*x",
        "(-1)^n*x", "e^SIN(x)", "2^LN(x)", "x^COS(2*x)"})
    EXPECT_EQ(validate_expression(good), "") << good;
}

// Columns count from 1. A missing operand is reported where it was expected, so "x+" gives column
// 3, one past its end, while an unmatched '(' is reported at the bracket itself, column 1 in "(x".
TEST(ValidateExpression, RefusesMalformedTextWithItsPlace) {
  struct Row {
    std::string text;
    std::string message;
  } rows[] = {
      {"x+", "Mistake at column 3: the expression ends after '+'."},
      {"(x", "Mistake at column 1: this '(' has no matching ')'."},
      {"x)", "Mistake at column 2: this ')' has no matching '('."},
      {"x**2", "Mistake at column 3: an operand is missing before '*'."},
      {"x*-2", "Mistake at column 3: a sign may only stand at the start of an expression or a bracket."},
      {"2x", "Mistake at column 2: a '*' is missing: expression notation has no implicit multiplication."},
      {"Da(x)", "Mistake at column 2: 'a' is a constant, and so can't be the variable of differentiation."},
      {"D~(x)", "Mistake at column 2: '~' is a constant, and so can't be the variable of differentiation."},
      {"SINE(x)", "Mistake at column 1: 'SINE' is not a function name."},
      {"SIN x", "Mistake at column 4: a space is not a character of expression notation."},
      {"x^-1", "Mistake at column 3: a negative power must be in brackets, as in x^(-1)."},
      {"x^2^3", "Mistake at column 4: a power of a power needs brackets, as in (x^2)^3."},
      {"e^SIN(x)^2", "Mistake at column 9: a power of a power needs brackets, as in (x^2)^3."},
      {"x^Dx(x)",
       "Mistake at column 3: '^' must be followed by a number, a letter, a function or a "
       "bracket, not 'D'."},
      {"e^SINE(x)", "Mistake at column 3: 'SINE' is not a function name."},
      {"()", "Mistake at column 2: empty brackets."},
      {"1..2", "Mistake at column 3: a number has two decimal points."},
      {"", "The expression is empty."},
      {std::string(160, 'x'), "The expression has 160 characters; at most 159 fit."},
  };
  for (const auto& r : rows) EXPECT_EQ(validate_expression(r.text), r.message) << r.text;
}

// The raw check accepts whatever the translation of typed input hands the
// solver, so a problem can be given either way: every problem of the
// problem files, and typed lines whose translation puts a function in an
// exponent.
TEST(ValidateExpression, AcceptsWhatTheTranslationOfTypedInputWrites) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TANGRA_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    // Files with "typed" in their name are passed over, so their lines aren't held to this
    // notation.
    if (entry.path().extension() != ".txt" || name.find("typed") != std::string::npos) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      EXPECT_EQ(validate_expression(line), "") << name << ": " << line;
      ++checked;
    }
  }
  // A directory without matching files would pass the loop with nothing checked; this count rules
  // that out.
  EXPECT_GT(checked, 300);
  for (const char* typed : {"e^sin x", "e^(sin 2x)", "2^ln x", "x^cos x", "e^sin(x^2)"}) {
    SilentChannel channel;
    Context cx(channel);
    std::string editor, error, problem;
    // Each step works on the result of the one before, so ASSERT ends the test at the first that
    // fails.
    ASSERT_TRUE(typed_to_editor(typed, editor, error)) << typed << ": " << error;
    ASSERT_TRUE(confirm_editor_string(cx, editor, problem)) << typed;
    EXPECT_EQ(validate_expression(problem), "") << typed << " -> " << problem;
  }
}

TEST(ValidateExpression, BoundaryOfTheBuffer) {
  std::string longest = "x";
  while (longest.size() < 159) longest += "+x";
  // One x and 79 times "+x" make 1 + 2 * 79 = 159 characters.
  ASSERT_EQ(longest.size(), 159u);
  EXPECT_EQ(validate_expression(longest), "");
  EXPECT_NE(validate_expression(longest + "x"), "");
}

// The y comes first because it appears first, and its second use adds nothing. The letters of SIN
// and the D of Dx are skipped, and the constants a and e aren't reported.
TEST(VariableLetters, InOrderOfFirstAppearanceOutsideNames) {
  EXPECT_EQ(variable_letters("y*SIN(x)+a*y"), "yx");
  EXPECT_EQ(variable_letters("Dx(x^2)"), "x");
  EXPECT_EQ(variable_letters("2*a+e"), "");
}

}  // namespace
}  // namespace tangra
