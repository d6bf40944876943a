// The typed one-line syntax: good lines to editor notation and through the
// confirm path to expression notation; bad lines to a message with a column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/confirm.h"
#include "input/typed_input.h"
#include "notation/editor_notation.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Sends typed lines through typed_to_editor and, when it accepts them, on through
// confirm_editor_string, as a problem typed at the terminal would go. A line can fail at either
// stage: the reader gives an error string with a column, while the later checks put a message or a
// question in the channel. The tables are split by that stage, so a line moves to another table if
// the reader starts or stops accepting it. The refusal tables also check that the output string is
// left untouched.
struct TypedCase {
  std::string line;
  std::string editor;      // without the final blank
  std::string expression;  // after the confirm path
  bool root_display = true;
};

TEST(TypedInput, GoodLines) {
  // An argument without brackets ends before the next function name or sign, so "sin 2x cos 3x" is
  // a product and "d/dx x^2 + 1" differentiates only the square. A quotient takes the whole
  // implied product below it: "1/2x" is 1/(2*x). Powers group from the right, and a blank between
  // numbers is a product, so "2 3" is 2*3 and not 23. Only a half or third power typed as a
  // fraction turns root display off; sqrt and cbrt leave it on.
  const std::vector<TypedCase> cases = {
      {"2x sin x", "2xSIN(x)", "2*x*SIN(x)"},
      {"x sin x", "xSIN(x)", "x*SIN(x)"},
      {"SIN(2x)", "SIN(2x)", "SIN(2*x)"},
      {"Sin X", "SIN(x)", "SIN(x)"},
      {"sin x + cos x", "SIN(x)+COS(x)", "SIN(x)+COS(x)"},
      {"sin x cos x", "SIN(x)COS(x)", "SIN(x)*COS(x)"},
      {"sin 2x cos 3x", "SIN(2x)COS(3x)", "SIN(2*x)*COS(3*x)"},
      {"sin^2 x", "SIN^2?(x)", "SIN(x)^2"},
      {"sin(x)^2", "SIN(x)^2?", "SIN(x)^2"},
      {"sin^-1 x", "SIN^-1?(x)", "ARCSIN(x)"},
      {"cos^-1(2x)", "COS^-1?(2x)", "ARCCOS(2*x)"},
      {"arctan x", "ARCTAN(x)", "ARCTAN(x)"},
      {"ARCSINH(x)", "ARCSINH(x)", "ARCSINH(x)"},
      {"cosec x sec x", "COSEC(x)SEC(x)", "COSEC(x)*SEC(x)"},
      {"ln(ln x)", "LN(LN(x))", "LN(LN(x))"},
      {"log x^2", "LOG(x^2?)", "LOG(x^2)"},
      {"e^sin x", "e^SIN(x)?", "e^SIN(x)"},
      {"sqrt(x+1)", "\x80x+1#", "(x+1)^(1/2)"},
      {"sqrt x", "\x80x#", "x^(1/2)"},
      {"cbrt(x^2+1)", "\x81x^2?+1#", "(x^2+1)^(1/3)"},
      {"sqrt(x)^2", "(\x80x#)^2?", "(x^(1/2))^2"},
      {"x^(1/2)", "x^(%1_2!)?", "x^(1/2)", false},
      {"x^(1/3)", "x^(%1_3!)?", "x^(1/3)", false},
      {"x^(2/3)", "x^(%2_3!)?", "x^(2/3)"},
      {"1/(x+1)", "%1_x+1!", "1/(x+1)"},
      {"(x+1)/(x-1)", "%x+1_x-1!", "(x+1)/(x-1)"},
      {"x^2/3", "%x^2?_3!", "x^2/3"},
      {"a/b/c", "%%a_b!_c!", "a/b/c"},
      {"1/2x", "%1_2x!", "1/(2*x)"},
      {"1/(x+1)^2", "%1_(x+1)^2?!", "1/(x+1)^2"},
      {"e^(2x)", "e^(2x)?", "e^(2*x)"},
      {"e^-x", "e^-x?", "e^(-x)"},
      {"exp(2x)", "e^(2x)?", "e^(2*x)"},
      {"exp x + 1", "e^(x)?+1", "e^x+1"},
      {"x^-1", "x^-1?", "x^(-1)"},
      {"x^2^3", "x^2^3??", "x^(2^3)"},
      {"2 3", "2*3", "2*3"},
      {"2*-3", "2*-3", "-2*3"},
      {"-(x+1)", "-(x+1)", "-(x+1)"},
      {"[x+1]{x-1}", "(x+1)(x-1)", "(x+1)*(x-1)"},
      {"pi x", "~x", "~*x"},
      {"2~", "2~", "2*~"},
      {"a x^2 + b x + c", "ax^2?+bx+c", "a*x^2+b*x+c"},
      {"x y", "xy", "x*y"},
      {"d/dx(x^2)", "%d_dx!(x^2?)", "Dx(x^2)"},
      {"d/dx x^2 + 1", "%d_dx!(x^2?)+1", "Dx(x^2)+1"},
      {"d/dt(t^3) + d/dt(sin t)", "%d_dt!(t^3?)+%d_dt!(SIN(t))", "Dt(t^3)+Dt(SIN(t))"},
      {"d/dx(x^2)+d/dx(sin x)", "%d_dx!(x^2?)+%d_dx!(SIN(x))", "Dx(x^2)+Dx(SIN(x))"},
      {"int(x^2) dx", "Z[,](x^2?)dx", "Ix[,](x^2)"},
      {"int x dx", "Z[,](x)dx", "Ix[,](x)"},
      {"int[0,1](x^2) dx", "Z[0,1](x^2?)dx", "Ix[0,1](x^2)"},
      {"int[0,pi] sin x dx", "Z[0,~](SIN(x))dx", "Ix[0,~](SIN(x))"},
      {"int(d x) dx", "Z[,](dx)dx", "Ix[,](d*x)"},
      {"  x  ", "x", "x"},
      {"x**2", "x^2?", "x^2"},
      {"|x|", "{x}", "ABS(x)"},
      {"abs(x+1)", "{x+1}", "ABS(x+1)"},
      {"ln|x|", "LN({x})", "LN(ABS(x))"},
      {"2|x| + |x-1|", "2{x}+{x-1}", "2*ABS(x)+ABS(x-1)"},
      {"|sin x|^2", "{SIN(x)}^2?", "ABS(SIN(x))^2"},
  };
  for (const auto& c : cases) {
    std::string editor, error;
    ASSERT_TRUE(typed_to_editor(c.line, editor, error)) << c.line << ": " << error;
    // The table leaves out the '@' that the reader puts at the end of each line.
    EXPECT_EQ(editor, c.editor + "@") << c.line;
    test::RecordingChannel channel;
    Context cx(channel);
    // Starts from the opposite of the expected flag, so a confirm step that never set it would
    // fail.
    cx.root_display = !c.root_display;
    std::string problem;
    EXPECT_TRUE(confirm_editor_string(cx, editor, problem))
        << c.line << ": " << (channel.entries.empty() ? "" : channel.entries.back().text);
    EXPECT_EQ(problem, c.expression) << c.line;
    EXPECT_EQ(cx.root_display, c.root_display) << c.line;
  }
}

// Lines the reader accepts but the checks refuse, with the checks' own words.
TEST(TypedInput, LinesRefusedByTheChecks) {
  // These lines have nothing the reader objects to, such as an unmatched bracket or an unknown
  // sign. What is wrong lies in the finished expression: an operator with nothing after it, a
  // constant as the variable, or limits in the wrong order.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x+", "Mistake; there is a '+' on the end."},
      {"x *", "Mistake; there is a '*' on the end."},
      {"x/", "Mistake; there is a '/' on the end."},
      {"x--1", "'--' is a mistake."},
      {"2..3", "'..' is a mistake."},
      {"()", "Empty pair of brackets!"},
      {"(x+)", "'+)' is a mistake."},
      {"d/da(x)", "'a' is a constant, and so can't be used as a variable of differentiation."},
      {"int(x) da", "'a' is a constant, and so can't be used as a variable of integration."},
      {"int[2,1](x) dx", "Mistake; integral lower limit should be smaller than the upper limit."},
      {"int[0,](x) dx", "Mistake on integral; one limit is empty, while the other is not."},
      {"d/dx", "Mistake on argument of trig. function, integral, or derivative."},
      {"5.5.5", "Mistake; this expression can't be read."},
  };
  for (const auto& [line, message] : cases) {
    std::string editor, error;
    // Stops the test if the reader itself refuses, because the message checked below has to come
    // from the confirm step.
    ASSERT_TRUE(typed_to_editor(line, editor, error)) << line << ": " << error;
    test::RecordingChannel channel;
    Context cx(channel);
    // A marked starting value shows that a refused confirmation writes nothing to its output.
    std::string problem = "unchanged";
    EXPECT_FALSE(confirm_editor_string(cx, editor, problem)) << line;
    EXPECT_EQ(problem, "unchanged");
    ASSERT_FALSE(channel.entries.empty()) << line;
    EXPECT_EQ(channel.entries.back().text, message) << line;
  }
}

TEST(TypedInput, SpellingMistakeIsAsked) {
  std::string editor, error;
  // The reader lets "sn" through as plain letters; it is the confirm step that suspects a misspelt
  // name. It asks one question, and with this channel the confirmation then ends in a refusal.
  ASSERT_TRUE(typed_to_editor("sn x", editor, error));
  test::RecordingChannel channel;
  Context cx(channel);
  std::string problem;
  EXPECT_FALSE(confirm_editor_string(cx, editor, problem));
  ASSERT_EQ(channel.entries.size(), 1u);
  EXPECT_TRUE(channel.entries[0].question);
  EXPECT_EQ(channel.entries[0].text,
            "'sn' is not a recognized trig. or log. function. Is it a spelling mistake?");
}

TEST(TypedInput, BadLinesSayWhereAndWhy) {
  // Columns count from 1 and point at the sign or word that lacks its partner, not at the end of
  // the line: "x^ + 1" is reported at the '^'. An integral without its d is reported at the start
  // if the line ends there, but at the '+' in "int(x^2) + 1", column 10. For the overlong line it
  // is the first character past the limit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "column 1: the line is empty"},
      {"   ", "column 1: the line is empty"},
      {"x)", "column 2: ')' has no matching opening bracket"},
      {"((x)", "column 1: '(' has no matching ')'"},
      {"[x+1)", "column 5: ')' does not match '['"},
      {"|x", "column 1: '|' has no matching '|'"},
      {"(|x)|", "column 4: ')' does not match '|'"},
      {"||", "column 2: '|' has no matching '|'"},
      {"x $ y", "column 3: unexpected '$'"},
      {"x^", "column 2: '^' needs an exponent"},
      {"x^ + 1", "column 2: '^' needs an exponent"},
      {"sin", "column 1: 'sin' needs an argument, e.g. sin x or sin(x+1)"},
      {"2 + sqrt", "column 5: the root needs an argument, e.g. sin x or sin(x+1)"},
      {"int(x^2)", "column 1: an integral ends with d and its variable, e.g. int(x^2) dx"},
      {"int(x^2) + 1", "column 10: an integral ends with d and its variable, e.g. int(x^2) dx"},
      {"int[0 1](x) dx", "column 8: the limits of an integral are written [lower,upper]"},
      {"x + 1 = 2", "column 7: '=' can only follow y or f(x) at the start, as in y = x^2"},
      {"f'(x)", "column 2: a prime is not read; write the expression itself, e.g. x^2 for f(x) = x^2"},
      {"2\\sin x", "column 2: LaTeX is not read: write sin x for \\sin x, (a)/(b) for \\frac{a}{b}"},
      {std::string(160, 'x'), "column 160: the line is longer than 159 characters"},
  };
  // Each case also checks that a refused line leaves the caller's editor string as it was, with
  // only the error filled in.
  for (const auto& [line, message] : cases) {
    std::string editor = "unchanged", error;
    EXPECT_FALSE(typed_to_editor(line, editor, error)) << line;
    EXPECT_EQ(error, message) << line;
    EXPECT_EQ(editor, "unchanged") << line;
  }
}

TEST(TypedInput, LengthBoundary) {
  std::string editor, error;
  // Two limits are at work. A typed line of 159 characters is still short enough to be read, but
  // the final '@' makes the editor text 160 long, so the second limit refuses it with a different
  // message.
  std::string line(159, '1');
  EXPECT_FALSE(typed_to_editor(line, editor, error)) << "159 digits and the final blank";
  EXPECT_EQ(error, "column 1: the expression is too long to be read (at most 159 characters)");
  // One digit fewer gives 158 and the blank, exactly the 159 allowed.
  line = std::string(158, '1');
  EXPECT_TRUE(typed_to_editor(line, editor, error)) << error;
  EXPECT_EQ(editor.size(), 159u);
  // Markers count: 40 square roots of x need 3 characters each plus the blank.
  line.clear();
  for (int i = 0; i < 40; ++i) line += "sqrt x+";
  line.pop_back();
  EXPECT_FALSE(typed_to_editor(line, editor, error));
}

}  // namespace
}  // namespace tangra
