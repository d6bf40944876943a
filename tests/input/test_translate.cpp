// Translation between editor notation and expression notation: the forward
// steps, the backward translation with the root display flag, and the
// display settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/limits.h"
#include "input/checks.h"
#include "input/translate.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Tests the translation in both directions, first step by step and then as whole conversions.
// Towards expression notation the steps edit a string in place, and each table shows the form of
// text its step works on, with some markers already replaced and others still there. The other
// way, to_editor puts the markers in, bracket and display steps shape the text, and editor_form
// and maths_word_form give the finished result. Refusals appear as entries in the recording
// channel, so several tests also check that it stayed empty.
struct Case {
  std::string in;
  std::string out;
};

// GoogleTest makes a new fixture for each test, so a root_display flag or message left by one test
// does not reach another.
class TranslateTest : public ::testing::Test {
 protected:
  // Must stay declared before cx: members are initialised in order of declaration, and cx is built
  // from the channel.
  test::RecordingChannel channel;
  Context cx{channel};
};

TEST_F(TranslateTest, MarkersBeforeTidying) {
  // '%', '_' and '!' open, divide and close a quotient; '?' closes a power. The bottom is put in
  // brackets, and the top where it is a sum or follows a digit: "2%1_x!" becomes "2(1)/(x)", since
  // without the bracket 2 and 1 would read as 21. After a letter no such bracket is needed, as in
  // "x1/(2)".
  const std::vector<Case> cases = {
      {"%1_2!", "1/(2)"},
      {"x^2?", "x^(2)"},
      {"{x}", "ABS(x)"},
      {"%%a_b!_c!", "a/(b)/(c)"},
      {"%x+1_2!", "(x+1)/(2)"},
      {"2%1_x!", "2(1)/(x)"},
      {"x%1_2!", "x1/(2)"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    translate_markers(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(TranslateTest, ImplicitMultiplication) {
  // A '*' goes between neighbours that are separate factors, but not inside a number ("12"), a
  // function name, or between an operator and its bracket: "x(x+1)" is a product while "Dx(x)" and
  // "Ix[0,1](x)" stay whole.
  const std::vector<Case> cases = {
      {"2x", "2*x"},          {"2xSIN(x)", "2*x*SIN(x)"}, {")(", ")*("},
      {"x(x+1)", "x*(x+1)"},  {"2(x)", "2*(x)"},          {"Dx(x)", "Dx(x)"},
      {"2Dx(x)", "2*Dx(x)"},  {"Ix[0,1](x)", "Ix[0,1](x)"}, {"(x)2", "(x)*2"},
      {"x2", "x*2"},          {"2.5x", "2.5*x"},          {"~x", "~*x"},
      {"x~", "x*~"},          {"(x)SIN(x)", "(x)*SIN(x)"}, {"ARCSIN(x)", "ARCSIN(x)"},
      {"12", "12"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    insert_implicit_multiplication(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(TranslateTest, FunctionTranslation) {
  // Powers still carry their closing '?' at this step. A power on the name moves behind the
  // argument, except -1, which switches between a function and its inverse: "sin^-1?x" gives
  // ARCSIN and "arcsin^((-1))?x" gives SIN. An argument without brackets takes in a power or a
  // whole quotient and ends at a sign, a marker that closes what surrounds it, or the d of an
  // integral: "lnx^2?+1" becomes "LN(x^2?)+1". Capitals that spell no function are lowered.
  const std::vector<Case> cases = {
      {"sinx", "SIN(x)"},
      {"2xsinx", "2xSIN(x)"},
      {"sin^2?x", "SIN(x)^2?"},
      {"sin^2?(x+1)", "SIN(x+1)^2?"},
      {"sin^-1?x", "ARCSIN(x)"},
      {"arcsin^((-1))?x", "SIN(x)"},
      {"sinhx", "SINH(x)"},
      {"arcsinhx", "ARCSINH(x)"},
      {"cosecx", "COSEC(x)"},
      {"lnx^2?+1", "LN(x^2?)+1"},
      {"sin%x_2!", "SIN(%x_2!)"},
      {"%sinx_2!", "%SIN(x)_2!"},
      {"e^sinx?", "e^SIN(x)?"},
      {"sin(x)cosx", "SIN(x)COS(x)"},
      {"Z[,]sinxdx", "Z[,]SIN(x)dx"},
      {"AB", "ab"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EXPECT_TRUE(translate_functions(cx, text)) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(TranslateTest, DerivativesAndIntegrals) {
  // A bracket after the operator is the whole argument, so in "2%d_dx!(x)y" the y stays outside.
  // Without one the argument runs to the next sign, and a second operator nests inside the first.
  // "%d_dxy!" is not an operator: it stays a quotient and still counts as success.
  const std::vector<Case> derivatives = {
      {"%d_dx!(x^2?)", "Dx(x^2?)"},
      {"%d_dx!x^2?+1", "Dx(x^2?)+1"},
      {"%d_dx!%d_dx!x", "Dx(Dx(x))"},
      {"2%d_dx!(x)y", "2Dx(x)y"},
      {"%d_dxy!", "%d_dxy!"},
  };
  for (const auto& c : derivatives) {
    std::string text = c.in;
    EXPECT_TRUE(translate_derivatives(cx, text)) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
  // The variable is found at the closing d and moves to the front, behind the I. The first d
  // closes the innermost sign, so "Z[,]Z[,]xdxdy" gives Iy around Ix. A d inside brackets closes
  // nothing, as in "Z[,](dx)dx".
  const std::vector<Case> integrals = {
      {"Z[,]x^2?dx", "Ix[,](x^2?)"},
      {"Z[0,1]xdx+Z[,]tdt", "Ix[0,1](x)+It[,](t)"},
      {"Z[,]Z[,]xdxdy", "Iy[,](Ix[,](x))"},
      {"Z[,](dx)dx", "Ix[,]((dx))"},
  };
  for (const auto& c : integrals) {
    std::string text = c.in;
    EXPECT_TRUE(translate_integrals(cx, text)) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(TranslateTest, RootsBecomePowers) {
  // A hexadecimal escape takes in every hexadecimal digit that follows it. The x after \x80 ends
  // the escape, but a digit or a letter from a to f there would become part of it.
  std::string text = "\x80x+1#";
  EXPECT_TRUE(translate_roots(cx, text));
  EXPECT_EQ(text, "(x+1)^(1/2)?");
  // The first '#' closes the inner square root and the second the cube root. Each power keeps a
  // '?' as its end marker.
  text = "\x81\x80x#+1#";
  EXPECT_TRUE(translate_roots(cx, text));
  EXPECT_EQ(text, "((x)^(1/2)?+1)^(1/3)?");
}

TEST_F(TranslateTest, CollectVariablesInOrderOfAppearance) {
  // The constants a and e are left out, the second y adds nothing, and the capitals of SIN and D
  // are not variables.
  EXPECT_EQ(collect_variables("a*y+x*SIN(y)+Dt(t)+e"), "yxt");
  EXPECT_EQ(collect_variables("2*~+a*b"), "");
}

TEST_F(TranslateTest, BackwardTranslation) {
  // A quotient takes the factors before the '/' back to the nearest sign, and the bottom stops at
  // the next '*': "2*x/3" puts 2*x on top, "-x/2" leaves the minus outside, and "x/2*y" leaves y
  // outside. The unfinished texts at the end must come through without a message.
  const std::vector<Case> cases = {
      {"2*x*SIN(x)", "2*x*SIN(x)"},
      {"x^2+1", "x^2?+1"},
      {"1/2", "%1_2!"},
      {"2*x/3", "%2*x_3!"},
      {"-x/2", "-%x_2!"},
      {"a/b/c", "%%a_b!_c!"},
      {"x/2*y", "%x_2!*y"},
      {"(x+1)/(x-1)", "%(x+1)_(x-1)!"},
      {"SIN(x)^2", "SIN^2?(x)"},
      {"e^(2*x)", "e^(2*x)?"},
      {"x^(-1)", "x^(-1)?"},
      {"e^SIN(x)", "e^SIN(x)?"},
      {"Dx(x^2)", "%d_dx!(x^2?)"},
      {"Ix[0,1](x^2)", "Z[0,1]x^2?dx"},
      {"Ix[,](x)", "Z[,]xdx"},
      // An inner integral's d closes the inner sign: no bracket round it.
      {"Ix[0,1](Ix[0,2](x))", "Z[0,1]Z[0,2]xdxdx"},
      {"Ix[,](x*Ix[,](x))", "Z[,]x*Z[,]xdxdx"},
      {"Ix[,](Ix[,](x)+1)", "Z[,]Z[,]xdx+1dx"},
      // A letter d of the integrand's own would close the sign early.
      {"Ix[,](d*x)", "Z[,](d*x)dx"},
      {"Ix[,](d*Ix[,](x))", "Z[,](d*Z[,]xdx)dx"},
      {"ABS(x+1)", "{x+1}"},
      {"ABS((x+1))", "{x+1}"},
      {"-", "-"},
      {").", ")."},
      {"=2*x.", "=2*x."},
      {"x+1,", "x+1,"},
      {"x^2.", "x^2.?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_editor(cx, c.in), c.out) << c.in;
  }
  EXPECT_TRUE(channel.entries.empty());
}

TEST_F(TranslateTest, RootsFollowTheRootDisplayFlag) {
  cx.root_display = true;
  EXPECT_EQ(to_editor(cx, "(x+1)^(1/2)"), "\x80(x+1)#");
  EXPECT_EQ(to_editor(cx, "x^(1/3)"), "\x81x#");
  // The decimal exponents .5 and .33 count as the square and cube root; 2/3 has no root sign and
  // stays a power under either flag.
  EXPECT_EQ(to_editor(cx, "x^.5+1"), "\x80x#+1");
  EXPECT_EQ(to_editor(cx, "x^.33"), "\x81x#");
  EXPECT_EQ(to_editor(cx, "x^(2/3)"), "x^(%2_3!)?");
  cx.root_display = false;
  EXPECT_EQ(to_editor(cx, "(x+1)^(1/2)"), "(x+1)^(%1_2!)?");
  // The full form drops the bracket round the exponent, since '%' and '!' already mark where the
  // quotient begins and ends, and adds the final blank '@'.
  EXPECT_EQ(editor_form(cx, {}, "(x+1)^(1/2)"), "(x+1)^%1_2!?@");
}

// An expression the flag cannot change is told apart from one it can: the
// display keeps one conversion for both flags of the first kind.
TEST_F(TranslateTest, RootDisplayMattersOnlyWhereAnExponentCanBeARoot) {
  const char* expressions[] = {"x*SIN(x)", "x^2+x^(2/3)", "x^(1/2)", "x^.5", "x^.33+1",
                               "(x+1)^(1/3)", "x^(1/4)", "x^.25", "x^(-1/2)", "SIN(x)^(1/2)",
                               "x^(1/2", "2.5*x^.5.", "x^(1/x)", "1/2*x^2"};
  for (const char* e : expressions) {
    cx.root_display = true;
    const std::string with_roots = to_editor(cx, e);
    cx.root_display = false;
    const std::string without = to_editor(cx, e);
    // Only a false answer is a promise: the two texts must then be equal. A true answer may still
    // go with equal texts, so nothing is asked of it here.
    if (!root_display_matters(e)) {
      EXPECT_EQ(with_roots, without) << e;
    }
  }
  EXPECT_FALSE(root_display_matters("x*SIN(x)+x^2-1/2"));
  EXPECT_TRUE(root_display_matters("x^(1/2)"));
  EXPECT_TRUE(root_display_matters("x^.33"));
  EXPECT_TRUE(root_display_matters("x^2*y^(1/3)"));  // at a later '^'
  // The third stands before the '^' as a base, and the exponent is empty, so no root can arise.
  EXPECT_FALSE(root_display_matters("x^2*(1/3)^"));
}

// The bracket conversion that also gives its first stage gives what the two
// conversions give one by one, for texts with brackets to drop, function
// brackets to drop, both, neither, and a '/' that leaves the text alone.
TEST_F(TranslateTest, BracketConversionWithItsFirstStageIsBothConversions) {
  cx.variables = "x";
  const char* expressions[] = {"x*SIN(x)",          "SIN(x)*COS(x+1)", "((x+1))*2",
                               "SIN((x))^2",        "(SIN(x))",        "x^(2/3)+COS((2*x))",
                               "(x+1)/(x-1)",       "SIN(h)",          "EXP(x)*LN(x^2+1)",
                               "x^2"};
  for (const char* e : expressions) {
    for (bool keep : {false, true}) {
      // The conversion edits its argument, so each of the three calls needs its own copy. "kept"
      // is the reference for the first stage, which must be the same whichever value of keep the
      // combined call gets.
      std::string text = to_editor(cx, e);
      std::string alone = text, kept = text, first_stage;
      convert_brackets(cx, alone, keep);
      convert_brackets(cx, kept, true);
      EXPECT_TRUE(convert_brackets(cx, text, keep, &first_stage)) << e;
      EXPECT_EQ(text, alone) << e << " keep " << keep;
      EXPECT_EQ(first_stage, kept) << e << " keep " << keep;
    }
  }
  std::string slash = "(x)/(2)", first_stage;
  // The output string must be filled even when the text is left alone; an empty first stage would
  // fail below.
  EXPECT_TRUE(convert_brackets(cx, slash, false, &first_stage));
  EXPECT_EQ(slash, "(x)/(2)");
  EXPECT_EQ(first_stage, "(x)/(2)");
  EXPECT_TRUE(channel.entries.empty());
}

TEST_F(TranslateTest, BackwardRefusalsLeaveTheTextOrSayTooLarge) {
  // Unmatched brackets return the text as it came, with one message.
  EXPECT_EQ(to_editor(cx, "(x+1"), "(x+1");
  ASSERT_EQ(channel.entries.size(), 1u);
  EXPECT_EQ(channel.entries[0].text, "Bracket mismatch on (x+1");

  // A full expression with many powers has room in the display buffer.
  channel.entries.clear();
  std::string long_powers;
  while (long_powers.size() + 4 <= 159) long_powers += "x^2+";
  while (long_powers.size() < 159) long_powers += "1";
  // 39 times "x^2+" makes 156 characters and three digits fill up to 159. Each power gains one
  // '?', so the display text has 198 characters.
  ASSERT_EQ(long_powers.size(), 159u);
  std::string expected;
  for (std::size_t i = 0; i < long_powers.size(); ++i)
    expected += long_powers.substr(i, 1) + (long_powers.compare(i, 2, "2+") == 0 ? "?" : "");
  EXPECT_EQ(to_editor(cx, long_powers), expected);
  EXPECT_TRUE(channel.entries.empty());

  // Only a text whose display text would not fit the buffer is too large.
  std::string overlong = "x";
  while (static_cast<int>(overlong.size()) < kDisplayBuffer / 2) overlong += "/x";
  // Each "/x" adds two characters here but four to the display text: "x/x/x" becomes "%%x_x!_x!",
  // 5 characters to 9. Half the buffer's length is therefore enough to reach its limit.
  EXPECT_EQ(to_editor(cx, overlong), kTooLargeText);
  ASSERT_EQ(channel.entries.size(), 1u);
  EXPECT_EQ(channel.entries[0].text, kTooLargeMessage);
}

// The expressions of the solver's full length with the most mark-up: every
// one converts, with every combination of display settings, into a display
// text that fits its buffer, and no message is shown.
TEST_F(TranslateTest, TheWorstMarkupOfAFullExpressionFitsTheDisplayBuffer) {
  // Adds whole units only, so the text stays within kMaxExprLen and no term is cut in the middle.
  auto repeat = [](std::string_view first, std::string_view more) {
    std::string s(first);
    while (s.size() + more.size() <= static_cast<std::size_t>(kMaxExprLen)) s += more;
    return s;
  };
  auto nest = [](std::string_view open, std::string_view inner) {
    std::string head, tail;
    // The extra 1 counts the closing bracket that comes with each opening; a level of "LN(" costs
    // four characters.
    while (head.size() + open.size() + inner.size() + tail.size() + 1 <=
           static_cast<std::size_t>(kMaxExprLen)) {
      head += open;
      tail += ")";
    }
    return head + std::string(inner) + tail;
  };
  const std::vector<std::string> worst = {
      repeat("x", "/x"),                        // quotients: three markers a '/'
      repeat("x", "-x"),                        // signs: spaced terms
      repeat("1/x", "-1/x"),                    // both
      repeat("x", "^x"),                        // powers
      repeat("x^(-1)", "-x^(-1)"),              // signed powers
      nest("ARCSIN(", "x"),                     // inverse names as powers -1, spaced
      nest("ARCCOSECH(", "x"),
      repeat("ARCTAN(x)", "-ARCTAN(x)"),
      repeat("LN(x)^2", "-LN(x)^2"),            // powers moved to the name
      nest("LN(", "x"),                         // spaced function names
      nest("Dx(", "x"),                         // derivative operators
      repeat("Ix[0,1](x)", "-Ix[0,1](x)"),      // integrals
      nest("Ix[,](", "x"),
      repeat("ABS(x/x)", "-ABS(x/x)"),
      "=@" + repeat("x", "/x"),                 // a continued step
  };
  for (const std::string& e : worst) {
    ASSERT_LE(e.size(), static_cast<std::size_t>(kMaxStepExprLen)) << e;
    // The five low bits stand for the five settings, so 0 to 31 covers every combination, each
    // with the root flag off and on.
    for (int bits = 0; bits < 32; ++bits) {
      DisplaySettings d;
      d.upper_case_names = bits & 1;
      d.all_function_brackets = bits & 2;
      d.arc_names = bits & 4;
      d.spaced_terms = bits & 8;
      d.spaced_functions = bits & 16;
      for (bool root : {false, true}) {
        cx.root_display = root;
        const std::string word = maths_word_form(cx, d, e);
        EXPECT_LT(static_cast<int>(word.size()), kDisplayBuffer) << e << " settings " << bits;
        // A refusal gives back a short text that would pass the size check, so its wording is
        // looked for as well.
        EXPECT_EQ(word.find("too large"), std::string::npos) << e << " settings " << bits;
      }
    }
    EXPECT_TRUE(channel.entries.empty()) << e << ": " << channel.entries[0].text;
    channel.entries.clear();
  }
}

TEST_F(TranslateTest, DisplaySettings) {
  std::string text = "ARCSECH(x)+ARCSIN(x)+ARCCOSEC(x)";
  inverse_as_powers(text);
  EXPECT_EQ(text, "SECH^-1?(x)+SIN^-1?(x)+COSEC^-1?(x)");

  // The Z of an integral is not a name and keeps its capital. So does a C that stands alone, as
  // after the bracket in "SEC(x)C", while the C inside SEC is lowered.
  const std::vector<Case> lower = {
      {"SIN(x)", "sin(x)"},     {"COSEC(x)", "cosec(x)"}, {"SEC(x)C", "sec(x)C"},
      {"ARCCOT(x)", "arccot(x)"}, {"Z[,]xdx", "Z[,]xdx"},   {"ARC@SIN", "arc@sin"},
      // a C is judged by the letters as they were: after an E lowered just
      // before it, before a C still in capitals
      {"EC", "ec"},               {"CC", "cC"},             {"SECH(x)+C", "sech(x)+C"},
  };
  for (const auto& c : lower) {
    std::string t = c.in;
    lower_case_names(t);
    EXPECT_EQ(t, c.out) << c.in;
  }

  // The '*' stays where its loss would change the reading or the layout: between digits, before a
  // minus, beside some brackets and quotients, after a root and in the bottom of d/(d*x). Letters
  // are judged in pairs, so "x*s*t" loses only its first '*'. Elsewhere it goes, as in "t*e".
  const std::vector<Case> hidden = {
      {"2*x", "2x"},
      {"2*3", "2*3"},
      {"x*SIN(x)", "xSIN(x)"},
      {"x^2?*(x+1)", "x^2?*(x+1)"},
      {"x^2?*e^x?", "x^2?e^x?"},
      {"%1_2!*x", "%1_2!*x"},
      {"%1_2!*x*y", "%1_2!*xy"},
      {"2*-3", "2*-3"},
      {"\x80x#*2", "\x80x#*2"},
      {"Z[,]x*2dx*2", "Z[,]x2dx*2"},
      {"(x+1)*2", "(x+1)*2"},
      {"(x)*%1_2!", "(x)*%1_2!"},
      {"2*%1_2!", "2*%1_2!"},
      {"x*%1_2!", "x%1_2!"},
      // hiding must not make what the checks take for a misspelt name
      {"s*t", "s*t"},
      {"x*s*t", "xs*t"},
      {"t*a", "t*a"},
      {"t*e", "te"},
      {"t*sin(x)", "tsin(x)"},
      {"a*c", "ac"},
      {"%d_d*x!", "%d_d*x!"},
  };
  for (const auto& c : hidden) {
    std::string t = c.in;
    hide_multiplication(cx, t);
    EXPECT_EQ(t, c.out) << c.in;
  }

  text = "x+y-z=1";
  space_out_terms(text);
  EXPECT_EQ(text, "x@+@y@-@z@=@1");
}

TEST_F(TranslateTest, EditorFormAndMathsWords) {
  cx.root_display = true;
  // Function brackets are dropped only where the text still reads the same. In "sin(x)cosx" the
  // first pair keeps the cos out of the argument of sin; "sin(h)" would turn into sinh and
  // "cos(ec)" into cosec. For the same reason "c*o*sx" keeps two of its '*'. An empty expression
  // is just the final blank.
  const std::vector<Case> editor = {
      {"2*x*SIN(x)", "2xsinx@"},
      {"ARCSECH(x)", "sech^-1?x@"},
      {"Dx(x^2)", "%d_dx!(x^2?)@"},
      {"(x+1)^(1/2)", "\x80x+1#@"},
      {"SIN(x)*COS(x)", "sin(x)cosx@"},
      {"SIN(x+1)", "sin(x+1)@"},
      {"SIN(h)", "sin(h)@"},
      {"COS(e*c)", "cos(ec)@"},
      {"c*o*s*x", "c*o*sx@"},
      {"", "@"},
  };
  DisplaySettings display;
  for (const auto& c : editor) EXPECT_EQ(editor_form(cx, display, c.in), c.out) << c.in;

  display.arc_names = true;
  display.upper_case_names = true;
  display.all_function_brackets = true;
  EXPECT_EQ(editor_form(cx, display, "ARCSECH(x)"), "ARCSECH(x)@");
  display = DisplaySettings{};
  display.spaced_terms = true;
  EXPECT_EQ(editor_form(cx, display, "x+1"), "x@+@1@");
  display = DisplaySettings{};
  display.spaced_functions = true;
  EXPECT_EQ(editor_form(cx, display, "2*SIN(x)"), "2@sin@x@");
  display = DisplaySettings{};

  // This form drops the comma at the end and adds no final blank, unlike editor_form.
  EXPECT_EQ(maths_word_form(cx, display, "2*x,"), "2x");
  EXPECT_EQ(maths_word_form(cx, display, "ARCTAN(x)"), "tan^-1?x");
  EXPECT_EQ(maths_word_form(cx, display, "x^2"), "x^2?");
}

TEST_F(TranslateTest, SpacingOutFunctionNames) {
  // Blanks go round the name with its bracket and inside the bracket. None is added before a name
  // that starts the text, or after the closing bracket when a full stop or the end follows.
  std::string text = "2*SIN(x)*3";
  space_out_functions(text);
  EXPECT_EQ(text, "2*@SIN(@x@)@*3");
  text = "SIN^2?(x)";
  space_out_functions(text);
  EXPECT_EQ(text, "SIN^2?(@x@)");
  text = "ARCSIN(x).";
  space_out_functions(text);
  EXPECT_EQ(text, "ARCSIN(@x@).");
}

}  // namespace
}  // namespace tangra
