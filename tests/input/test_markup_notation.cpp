// Expressions as LaTeX and MathML, from the same display conversion as the
// terminal's notation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/markup_notation.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Compares the LaTeX and MathML text that to_markup gives for an expression with exact expected
// strings, then checks the nesting of MathML tags on further expressions. A table row holds one
// expression with both outputs, so the two formats are tested from the same input. The balance
// test compares no text: it walks the tags and keeps a depth, so a new expression can be added
// there without writing out its markup.
struct MarkupCase {
  std::string expr;
  std::string latex;
  std::string mathml;
};

TEST(MarkupNotation, LatexAndMathMl) {
  const std::vector<MarkupCase> cases = {
      {"2*x*SIN(x)", "2 x \\cdot \\sin x",
       "<mn>2</mn><mo>&#x2062;</mo><mi>x</mi><mo>&#x22C5;</mo><mi>sin</mi><mo>&#x2061;</mo>"
       "<mi>x</mi>"},
      {"(x+1)^(1/2)/(x-1)", "\\frac{\\sqrt{x + 1}}{x - 1}",
       "<mfrac><mrow><msqrt><mi>x</mi><mo>+</mo><mn>1</mn></msqrt></mrow><mrow><mi>x</mi>"
       "<mo>-</mo><mn>1</mn></mrow></mfrac>"},
      {"x^(1/3)", "\\sqrt[3]{x}", "<mroot><mrow><mi>x</mi></mrow><mn>3</mn></mroot>"},
      {"Dx(x^2)", "\\frac{d}{d x} \\left( x^{2} \\right)",
       "<mfrac><mrow><mi>d</mi></mrow><mrow><mi>d</mi><mi>x</mi></mrow></mfrac><mrow><mo>(</mo>"
       "<msup><mi>x</mi><mrow><mn>2</mn></mrow></msup><mo>)</mo></mrow>"},
      {"ARCSIN(x)", "\\sin^{- 1} x",
       "<msup><mi>sin</mi><mrow><mo>-</mo><mn>1</mn></mrow></msup><mo>&#x2061;</mo><mi>x</mi>"},
      {"COSEC(x)", "\\operatorname{cosec} x", "<mi>cosec</mi><mo>&#x2061;</mo><mi>x</mi>"},
      {"2*~*ABS(x)", "2 \\pi \\left| x \\right|",
       "<mn>2</mn><mo>&#x2062;</mo><mi>&#x3C0;</mi><mo>&#x2062;</mo><mrow><mo>|</mo><mi>x</mi>"
       "<mo>|</mo></mrow>"},
      {"Ix[0,1](x^2)", "\\int_{0}^{1} x^{2} \\,dx",
       "<msubsup><mo>&#x222B;</mo><mrow><mn>0</mn></mrow><mrow><mn>1</mn></mrow></msubsup>"
       "<msup><mi>x</mi><mrow><mn>2</mn></mrow></msup><mo>&#x2009;</mo><mi>d</mi><mi>x</mi>"},
      {"(x+1)^3", "\\left( x + 1 \\right)^{3}",
       "<msup><mrow><mo>(</mo><mi>x</mi><mo>+</mo><mn>1</mn><mo>)</mo></mrow><mrow><mn>3</mn>"
       "</mrow></msup>"},
      {"x<1", "x < 1", "<mi>x</mi><mo>&lt;</mo><mn>1</mn>"},
  };
  for (const auto& c : cases) {
    // The channel and context are made anew for each row, so nothing one expression leaves in them
    // reaches the next. The two calls of a row do share them, LaTeX first.
    test::RecordingChannel channel;
    Context cx(channel);
    EXPECT_EQ(to_markup(cx, {}, c.expr, Markup::Latex), c.latex) << c.expr;
    EXPECT_EQ(to_markup(cx, {}, c.expr, Markup::MathMl), c.mathml) << c.expr;
  }
}

// Whatever the expression, MathML elements open and close in pairs.
TEST(MarkupNotation, MathMlIsBalanced) {
  const std::vector<std::string> exprs = {
      "SIN(x)^2*COS(x)", "e^(2*x)*COSEC(3*x)", "1/(x+1)^2", "Dx(Ix[,](x))", "x^(2^3)",
      "(x^2+1)^(1/2)*LN(ABS(x))", "-SIN(x)/COS(x)^2", "ARCCOSECH(x^2)",
  };
  for (const auto& e : exprs) {
    test::RecordingChannel channel;
    Context cx(channel);
    const std::string m = to_markup(cx, {}, e, Markup::MathMl);
    int depth = 0;
    // A less-than sign of the expression itself is written as &lt;, so a '<' in the output starts
    // a tag.
    for (std::size_t i = m.find('<'); i != std::string::npos; i = m.find('<', i + 1)) {
      const std::size_t close = m.find('>', i);
      ASSERT_NE(close, std::string::npos) << e;
      // An element that closes itself, ending in "/>", leaves the depth as it is.
      if (m[close - 1] == '/') continue;
      depth += m[i + 1] == '/' ? -1 : 1;
      // The final zero alone would not catch a closing tag that comes before its opening one:
      // "</mi><mi>" goes to -1 and back to 0.
      ASSERT_GE(depth, 0) << e << ": " << m;
    }
    EXPECT_EQ(depth, 0) << e << ": " << m;
  }
}

}  // namespace
}  // namespace tangra
