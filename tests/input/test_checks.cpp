// The input checks: every message of the check table from a bad editor
// string, the accepted forms, and the spelling question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/checks.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Passes editor strings straight to check_and_translate, with no editor or screen, and compares
// its verdict, the rewritten text, the variable list in the context and the recorded messages. An
// accepted text is replaced in place by the solver's expression and the list by the variables
// found in it; a refused one must leave both alone. Channel and context are shared by the rows of
// a table, so the loops clear or reset what they compare before the next call. Where a question is
// expected, its answer is put in the channel beforehand.
struct BadInput {
  std::string editor;
  std::string message;
};

class ChecksTest : public ::testing::Test {
 protected:
  // Declared before cx, which is constructed from it. Googletest builds a new fixture for each
  // test, so nothing recorded in one reaches another.
  test::RecordingChannel channel;
  Context cx{channel};
};

TEST_F(ChecksTest, EveryMessageOfTheCheckTable) {
  // The strings use the editor's marks: @ ends the text or an argument, %a_b! is a quotient, ^ to
  // ? a power, \x80 or \x81 to # a square or cube root, Z[,] an integral with its limits, and ~ is
  // PI. Limits are compared by value, so Z[3-0,1] is refused because 3 is above 1, and equal
  // limits such as 1 and 1 are refused too. The last row has 160 characters, one more than the
  // message allows.
  const std::vector<BadInput> cases = {
      {"()@", "Empty pair of brackets!"},
      {"x**2@", "'**' is a mistake."},
      {"2..3@", "'..' is a mistake."},
      {"(x-)@", "'-)' is a mistake."},
      {"(x+)@", "'+)' is a mistake."},
      {"x--1@", "'--' is a mistake."},
      {"x+^2?@", "Mistake; power after + ."},
      {"x-^2?@", "Mistake; power after - ."},
      {"cscx@", "Mistake; use 'COSEC' rather than 'CSC'."},
      {"CSC(x)@", "Mistake; use 'COSEC' rather than 'CSC'."},
      {"\x80#@", "Mistake; empty square root!"},
      {"\x81#@", "Mistake; empty cube root!"},
      {"%1_2!%1_3!@", "Mistake; there should be an operator between the quotients."},
      {"x+@", "Mistake; there is a '+' on the end."},
      {"x-@", "Mistake; there is a '-' on the end."},
      {"x*@", "Mistake; there is a '*' on the end."},
      {"x=@", "Mistake; there is a '=' on the end."},
      {"x/@", "Mistake; there is a '/' on the end."},
      {"%d_da!(x)@", "'a' is a constant, and so can't be used as a variable of differentiation."},
      {"%d_de!(x)@", "'e' is a constant, and so can't be used as a variable of differentiation."},
      {"%d_d~!(x)@", "PI  is a constant, and so can't be used as a variable of differentiation."},
      {"Z[,]x@", "The integral does not have a following 'd' ."},
      {"Z[,]xdx+Z[,]x@", "One of the integrals does not have a following 'd' ."},
      {"Z[,]xZ[,]xZ[,]x@", "3 integrals do not have a following 'd' ."},
      {"Z[,]xdxZ[,]xZ[,]x@", "2 integrals do not have a following 'd' ."},
      {"Z(x)dx@", "limit chars missing in Z_to_I()"},
      {"Z[,]dx@", "Mistake; empty integral."},
      {"Z[,]xdb@", "'b' is a constant, and so can't be used as a variable of integration."},
      {"Z[,]xd~@", "PI  is a constant, and so can't be used as a variable of integration."},
      {"Z[,]xd2@", "There must be a variable of integration after the 'd'."},
      {"Z[,]xd@", "There must be a variable of integration after the 'd'."},
      {"Z[0,]xdx@", "Mistake on integral; one limit is empty, while the other is not."},
      {"Z[,1]xdx@", "Mistake on integral; one limit is empty, while the other is not."},
      {"Z[2,1]xdx@", "Mistake; integral lower limit should be smaller than the upper limit."},
      {"Z[1,1]xdx@", "Mistake; integral lower limit should be smaller than the upper limit."},
      {"Z[-1,-2.5]xdx@", "Mistake; integral lower limit should be smaller than the upper limit."},
      {"Z[3-0,1]xdx@", "Mistake; integral lower limit should be smaller than the upper limit."},
      {"Z[Z[,]xdx,1]xdx@", "Sorry, you can't put an integral in a limit."},
      {"%d_dx!@", "Mistake on argument of trig. function, integral, or derivative."},
      // the function translation
      {"SIN(x@", "Mistake on brackets for SIN function."},
      {"sin^2x@", "ERROR finding end of index on trig. function."},
      {"sin\x80x@", "ERROR checking roots on trig. function."},
      {"sin+x@", "Mistake; SIN should be followed by an argument, e.g. SINx."},
      {"(sin)@", "Mistake; SIN should be followed by an argument, e.g. SINx."},
      {"sinsinx@", "Mistake; SIN should be followed by an argument, e.g. SINx."},
      {"tan@", "Mistake on TAN function. Try using brackets, e.g. TAN( ... ) ."},
      {"%cos_2!@", "Mistake on COS function. Try using brackets, e.g. COS( ... ) ."},
      // text that no editor action makes
      {"x\x01@", "Mistake; this expression can't be read."},
      {"x#@", "Mistake; this expression can't be read."},
      {"(x)Q[0,1]@", "Mistake; this expression can't be read."},
      {"5.5.5@", "Mistake; this expression can't be read."},
      {std::string(160, 'x'), "Mistake; the expression is too long (at most 159 characters)."},
  };
  for (const auto& c : cases) {
    channel.entries.clear();
    // A value that none of the rows would produce by itself, so a list rebuilt before the refusal
    // would be noticed.
    cx.variables = "XYxy";
    // A copy, because the call rewrites its argument and the original is needed for the comparison
    // below.
    std::string text = c.editor;
    EXPECT_FALSE(check_and_translate(cx, text)) << c.editor;
    ASSERT_FALSE(channel.entries.empty()) << c.editor;
    // Just the last message is compared, so a row may record others before the one that refuses
    // it.
    EXPECT_EQ(channel.entries.back().text, c.message) << c.editor;
    EXPECT_EQ(text, c.editor) << "a refused text stays as it was";
    EXPECT_EQ(cx.variables, "XYxy") << "a refused text leaves the variable list alone";
  }
}

TEST_F(ChecksTest, AcceptedTextsAndTheirTranslation) {
  struct Good {
    std::string editor;
    std::string expression;
    // Lists the variables in the order they appear in the translated text: the nested integral
    // gives yx because Iy stands outside Ix. Letters taken as constants, such as a and b, are left
    // out. An empty problem leaves the list as it was, while 1/2, which has no variable, empties
    // it.
    std::string variables;
  };
  // An @ inside the text closes a function's argument: sin@x@x@ is SIN(x)*x, but sin@2x@ is
  // SIN(2*x). Power -1 on a trigonometric or hyperbolic function means its inverse, and on arcsin
  // it leads back to SIN, while on ln it stays an ordinary power. Brackets are added where the
  // line form needs them, so %x+1_2! becomes (x+1)/2, but the nested quotient of a, b and c is
  // plain a/b/c, read from left to right.
  const std::vector<Good> cases = {
      {"", "", "XYxy"},
      {"@", "", "XYxy"},
      {"@@@", "", "XYxy"},
      {"%1_2!@", "1/2", ""},
      {"2x@sin@x@", "2*x*SIN(x)", "x"},
      {"sinx@", "SIN(x)", "x"},
      {"sin@x@", "SIN(x)", "x"},
      {"sin@x@x@", "SIN(x)*x", "x"},
      {"2@sin@x@3@", "2*SIN(x)*3", "x"},
      {"sin@2x@", "SIN(2*x)", "x"},
      {"sin@h@", "SIN(h)", "h"},
      {"2@arc@tan@x@", "2*ARCTAN(x)", "x"},
      {"SECx+COSECx@", "SEC(x)+COSEC(x)", "x"},
      {"Z[,]e^x?@ln@xd@x@", "Ix[,](e^x*LN(x))", "x"},
      {"sin^-@1?x@", "ARCSIN(x)", "x"},
      {"SIN(x)@", "SIN(x)", "x"},
      {"Sin(x)@", "SIN(x)", "x"},
      {"x^2?+3x-1@", "x^2+3*x-1", "x"},
      {"\x80x+1#@", "(x+1)^(1/2)", "x"},
      {"\x81x#@", "x^(1/3)", "x"},
      {"sin^-1?x@", "ARCSIN(x)", "x"},
      {"sin^(-1)?x@", "ARCSIN(x)", "x"},
      {"arcsin^-1?x@", "SIN(x)", "x"},
      {"sech^-1?x@", "ARCSECH(x)", "x"},
      {"ln^-1?x@", "LN(x)^(-1)", "x"},
      {"sin^2?x@", "SIN(x)^2", "x"},
      {"sin^2?(x+1)@", "SIN(x+1)^2", "x"},
      {"cosec(x)cot@x@", "COSEC(x)*COT(x)", "x"},
      {"x^2?sinx@", "x^2*SIN(x)", "x"},
      {"e^sinx?@", "e^SIN(x)", "x"},
      {"%d_dx!(x^2?)@", "Dx(x^2)", "x"},
      {"%d_dx!x^2?+1@", "Dx(x^2)+1", "x"},
      {"%d_dt!(t^3?)+%d_dt!(sint)@", "Dt(t^3)+Dt(SIN(t))", "t"},
      {"Z[,]x^2?dx@", "Ix[,](x^2)", "x"},
      {"Z[0,1]x^2?dx@", "Ix[0,1](x^2)", "x"},
      {"Z[a,b]xdx@", "Ix[a,b](x)", "x"},
      {"Z[,](d*x)dx@", "Ix[,](d*x)", "x"},
      {"Z[,]Z[,]xydxdy@", "Iy[,](Ix[,](x*y))", "yx"},
      {"Z[,]xdxd@", "Ix[,](x)*d", "x"},
      {"{x}@", "ABS(x)", "x"},
      {"2(x+1)@", "2*(x+1)", "x"},
      {"x(x+1)@", "x*(x+1)", "x"},
      {"(x+1)(x-1)@", "(x+1)*(x-1)", "x"},
      {"x2@", "x*2", "x"},
      {"2~x@", "2*~*x", "x"},
      {"xy@", "x*y", "xy"},
      {"x^-1?@", "x^(-1)", "x"},
      {"%x+1_x-1!@", "(x+1)/(x-1)", "x"},
      {"%%a_b!_c!@", "a/b/c", ""},
      {"2%1_x!@", "2*1/x", "x"},
      {"%x+1_2!@", "(x+1)/2", "x"},
      {"-%x_2!@", "-x/2", "x"},
      {"2*-3@", "-2*3", ""},
      {"ab@", "a*b", ""},
  };
  for (const auto& c : cases) {
    channel.entries.clear();
    cx.variables = "XYxy";
    std::string text = c.editor;
    // The last message is printed on failure, since it tells why a text that should pass was
    // refused.
    EXPECT_TRUE(check_and_translate(cx, text)) << c.editor << " : "
                                               << (channel.entries.empty() ? "" : channel.entries.back().text);
    EXPECT_EQ(text, c.expression) << c.editor;
    EXPECT_EQ(cx.variables, c.variables) << c.editor;
  }
}

TEST_F(ChecksTest, StrayDIsAWarningOnly) {
  std::string text = "Z[,]xdx+d@";
  // The first d closes the integral with its x. The second has no integral left to close, so it is
  // reported and then kept as an ordinary letter, and the call still returns true.
  EXPECT_TRUE(check_and_translate(cx, text));
  EXPECT_EQ(text, "Ix[,](x)+d");
  EXPECT_EQ(channel.count("Warning; use of letter 'd' without a matching integral."), 1);
}

TEST_F(ChecksTest, SpellingQuestion) {
  const std::string question =
      "'sn' is not a recognized trig. or log. function. Is it a spelling mistake?";
  {
    std::string text = "sn@x@";
    // True means that the user agrees it is a misspelling, so the text is refused and can be
    // corrected. The question is then the sole entry, with no error message after it.
    channel.answers = {true};
    EXPECT_FALSE(check_and_translate(cx, text));
    ASSERT_EQ(channel.entries.size(), 1u);
    EXPECT_TRUE(channel.entries[0].question);
    EXPECT_EQ(channel.entries[0].text, question);
  }
  {
    channel.entries.clear();
    std::string text = "sn@x@";
    channel.answers = {false};
    EXPECT_TRUE(check_and_translate(cx, text)) << "no: the letters stay letters";
    // Once the user says no, sn is read as the product s*n, and both letters join the variable
    // list ahead of x.
    EXPECT_EQ(text, "s*n*x");
    EXPECT_EQ(cx.variables, "snx");
  }
  // Runs of letters that are products of constants and variables ask nothing.
  for (std::string text : {"ae^x?@", "2acosx@", "ecx@", "te^t?@", "xlnx@"}) {
    channel.entries.clear();
    EXPECT_TRUE(check_and_translate(cx, text)) << text;
    EXPECT_TRUE(channel.entries.empty()) << text;
  }
  // Misspellings of names are asked about, with the whole run of letters.
  for (auto [text, run] : std::vector<std::pair<std::string, std::string>>{
           {"cox", "co"}, {"lgx@", "lg"}, {"2tn(x)@", "tn"}}) {
    channel.entries.clear();
    // Set again for each row, so that one row's answer does not depend on what the row before left
    // behind.
    channel.answers = {true};
    EXPECT_FALSE(check_and_translate(cx, text)) << text;
    ASSERT_FALSE(channel.entries.empty()) << text;
    EXPECT_EQ(channel.entries[0].text,
              "'" + run + "' is not a recognized trig. or log. function. Is it a spelling mistake?");
  }
}

TEST_F(ChecksTest, LengthBoundary) {
  // Sign tidying needs two characters of room in an expression buffer: a
  // translation of 157 characters is accepted, 158 are refused with a
  // message, and so is an editor text of 160 characters.
  std::string text(157, '1');
  EXPECT_TRUE(check_and_translate(cx, text));
  EXPECT_EQ(text.size(), 157u);
  // 158 and 159 are within the editor's limit of 159 characters and fail for lack of room for the
  // translation; 160 and 400 are beyond that limit. They share one message, and it must be
  // recorded once.
  for (std::size_t n : {158u, 159u, 160u, 400u}) {
    channel.entries.clear();
    text = std::string(n, '1');
    EXPECT_FALSE(check_and_translate(cx, text)) << n;
    ASSERT_EQ(channel.entries.size(), 1u) << n;
    EXPECT_EQ(channel.entries[0].text, std::string(kExpressionTooLong)) << n;
  }
  // Growth by translation counts too: 18 quotients of x+1 over 2 in 146
  // editor characters need 180 once translated.
  text.clear();
  for (int i = 0; i < 18; ++i) text += "%x+1_2!+";
  text += "x@";
  // Shows that the text is short enough by itself, so the refusal below cannot come from the limit
  // on editor input.
  ASSERT_LT(text.size(), 150u);
  EXPECT_FALSE(check_and_translate(cx, text));
}

}  // namespace
}  // namespace tangra
