// The one-line notation of the terminal output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/linear_notation.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

TEST(LinearNotation, ReadsAsAStudentWritesIt) {
  struct Case {
    std::string expr;
    std::string linear;
  };
  const std::vector<Case> cases = {
      {"2*x*SIN(x)", "2x·sin x"},
      {"x^2+3*x-1", "x²+3x-1"},
      {"(x+1)^(1/2)", "√(x+1)"},
      {"x^(1/3)", "∛(x)"},
      {"ARCSECH(x)", "sech⁻¹ x"},
      {"Dx(x^2)", "d/dx(x²)"},
      {"SIN(x)^2*COS(x)", "sin²(x)·cos(x)"},  // one way for every function of an expression
      {"2*SIN(x)*COS(x)", "2·sin(x)·cos(x)"},
      {"SIN(x)+COS(x)", "sin x+cos x"},
      {"SIN(3*x+1)*COS(x)", "sin(3x+1)·cos x"},  // brackets a sum needs are no mixture
      {"e^(2*x)*SIN(3*x)", "e^(2x)·sin 3x"},
      {"1/(x+1)^2", "1/(x+1)²"},
      {"(x^2+1)/(x-1)", "(x²+1)/(x-1)"},
      {"1/(2*x)", "1/(2x)"},
      {"x/2*y", "x/2·y"},
      {"2*3", "2·3"},
      {"2*~*x", "2πx"},
      {"x^(-1)", "x⁻¹"},
      {"x^n", "xⁿ"},
      {"x^(2^3)", "x^(2³)"},
      {"ABS(x)", "|x|"},
      {"Ix[0,1](x^2)", "∫[0,1] x² dx"},
      {"LN(x^2+1)", "ln(x²+1)"},
      {"x*(x+1)", "x(x+1)"},
      {"x*2", "x·2"},
      {"SIN(x)/x", "(sin x)/x"},
      {"-SIN(x)/COS(x)^2", "-(sin x)/(cos² x)"},
  };
  for (const auto& c : cases) {
    test::RecordingChannel channel;
    Context cx(channel);
    EXPECT_EQ(to_linear(cx, {}, c.expr), c.linear) << c.expr;
  }
}

// Editor text that ends in an unclosed power: the writer reads nothing past
// the end of the text, and the empty exponent shows as ^().
TEST(LinearNotation, AnUnclosedPowerAtTheEndReadsNothingPastIt) {
  EXPECT_EQ(editor_to_linear("x^"), "x^()");
  EXPECT_EQ(editor_to_linear(std::string_view("x^(", 2)), "x^()");  // "(" lies past the end
  EXPECT_EQ(editor_to_linear("x^2"), "x²");
}

TEST(LinearNotation, PowersOneHalfTypedAsFractionsStayPowers) {
  test::RecordingChannel channel;
  Context cx(channel);
  cx.root_display = false;
  EXPECT_EQ(to_linear(cx, {}, "x^(1/2)"), "x^(1/2)");
}

}  // namespace
}  // namespace tangra
