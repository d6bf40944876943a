// Every spelling of a typed line that a student could mean in more than one
// way, with what it must mean: read as the student means it (and said so in
// a note where another reading is common), or refused with a message that
// says how to write each reading. Nothing is read in a way a student would
// not expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/confirm.h"
#include "input/typed_input.h"
#include "support/oracle.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Runs tables of typed lines through read_typed_line and then confirm_editor_string, and compares
// the problem text that comes out with the expected text, character by character. A refusal at
// either step is turned into an empty problem with the refusal's words beside it, so one table can
// hold both lines that are read and lines that are not. For a line that is read, the notes are
// checked as well. The last test compares by value instead, so there the wording of the problem
// may differ.
struct Spelling {
  std::string line;
  std::string problem;  // expression notation after the confirm path; "" when refused
  std::string message;  // a part of the note (read) or of the refusal; "" for none
};

// Reads and confirms a line; the problem, or "" when it was refused.
std::string confirmed(const std::string& line, const TypedOptions& options, TypedReading& reading,
                      std::string& refusal) {
  if (!read_typed_line(line, options, reading)) {
    refusal = reading.error;
    return "";
  }
  // A new channel and context for each line, so the last entry below can only come from this line.
  test::RecordingChannel channel;
  Context cx(channel);
  std::string problem;
  if (!confirm_editor_string(cx, reading.editor, problem)) {
    // The confirm step puts its message on the channel and not in the reading; "refused" stands in
    // when nothing was shown, so a failed check still prints something.
    refusal = channel.entries.empty() ? "refused" : channel.entries.back().text;
    return "";
  }
  return problem;
}

// With the default options a d/dx around the problem stays in it: d/dx(x^2) comes out as Dx(x^2).
void expect_spellings(const std::vector<Spelling>& rows, const TypedOptions& options = {}) {
  for (const auto& row : rows) {
    // Declared inside the loop so that notes from one row cannot be counted against the next.
    TypedReading reading;
    std::string refusal;
    const std::string problem = confirmed(row.line, options, reading, refusal);
    EXPECT_EQ(problem, row.problem) << row.line << ": " << refusal;
    if (row.problem.empty()) {
      // A part of the message is enough. An empty message would match every refusal, since find
      // gives 0 for it, so a refused row needs its words filled in.
      EXPECT_NE(refusal.find(row.message), std::string::npos) << row.line << ": " << refusal;
      continue;
    }
    std::string notes;
    for (const auto& n : reading.notes) notes += n + "\n";
    // Strict on purpose: an empty message on a line that is read claims that there are no notes at
    // all. A note added to the reader therefore fails these rows until they name it.
    if (row.message.empty())
      EXPECT_EQ(notes, "") << row.line;
    else
      EXPECT_NE(notes.find(row.message), std::string::npos) << row.line << ": " << notes;
  }
}

// Names such as asin carry a note because they could also be a product, while 'a sin x', with the
// space, is that product and needs none. The place of the power matters too: sin^-1 x is the
// inverse, but sin(x)^-1 is SIN(x)^(-1), one over the sine.
TEST(TypedSpellings, InverseAndHyperbolicNames) {
  expect_spellings({
      {"asin x", "ARCSIN(x)", "'asin' is read as arcsin, the inverse of sin; for a times sin, write 'a sin' with a space."},
      {"asinx", "ARCSIN(x)", "'asin' is read as arcsin"},
      {"acos(x)", "ARCCOS(x)", "'acos' is read as arccos"},
      {"atan x", "ARCTAN(x)", "'atan' is read as arctan"},
      {"asec x", "ARCSEC(x)", "'asec' is read as arcsec"},
      {"acot x", "ARCCOT(x)", "'acot' is read as arccot"},
      {"acosec x", "ARCCOSEC(x)", "'acosec' is read as arccosec"},
      {"acsc x", "ARCCOSEC(x)", ""},
      {"arccsc x", "ARCCOSEC(x)", ""},
      {"asinh x", "ARCSINH(x)", "'asinh' is read as arcsinh"},
      {"acosh x", "ARCCOSH(x)", "'acosh' is read as arccosh"},
      {"atanh x", "ARCTANH(x)", "'atanh' is read as arctanh"},
      {"asech x", "ARCSECH(x)", "'asech' is read as arcsech"},
      {"acoth x", "ARCCOTH(x)", "'acoth' is read as arccoth"},
      {"acsch x", "ARCCOSECH(x)", ""},
      {"acosech x", "ARCCOSECH(x)", "'acosech' is read as arccosech"},
      {"arsinh x", "ARCSINH(x)", ""},
      {"arcosh x", "ARCCOSH(x)", ""},
      {"artanh x", "ARCTANH(x)", ""},
      {"arsech x", "ARCSECH(x)", ""},
      {"arcoth x", "ARCCOTH(x)", ""},
      {"arcsch x", "ARCCOSECH(x)", ""},
      {"arccsch x", "ARCCOSECH(x)", ""},
      {"arcsin x", "ARCSIN(x)", ""},
      {"ARCCOSH(x)", "ARCCOSH(x)", ""},
      {"sin^-1 x", "ARCSIN(x)", ""},
      {"sin^(-1) x", "ARCSIN(x)", ""},
      {"sin^{-1}(x)", "ARCSIN(x)", ""},
      {"tanh^-1 x", "ARCTANH(x)", ""},
      {"sin(x)^-1", "SIN(x)^(-1)", ""},
      {"a sin x", "a*SIN(x)", ""},
      {"a*sin(x)", "a*SIN(x)", ""},
      {"csc x", "COSEC(x)", ""},
      {"CSC(x)", "COSEC(x)", ""},
      {"csch x", "COSECH(x)", ""},
      {"cosec x", "COSEC(x)", ""},
  });
}

// A bracket or a space settles whether digits after log are the base: log10 x has base 10, log 10x
// takes 10x as its argument, log2x is refused, and log10 with no argument after it is the
// logarithm of 10. Bases other than 10 and e become a quotient of LN, bracketed under a power:
// without the brackets in (LN(x)/LN(3))^2 only LN(3) would be squared.
TEST(TypedSpellings, Logarithms) {
  expect_spellings({
      {"log x", "LOG(x)", "log is the logarithm to base 10; write ln for the natural logarithm."},
      {"log10(x)", "LOG(x)", ""},
      {"log10 x", "LOG(x)", ""},
      {"log_10(x)", "LOG(x)", ""},
      {"log_{10} x", "LOG(x)", ""},
      {"log 10x", "LOG(10*x)", "base 10"},
      {"log10", "LOG(10)", "base 10"},
      {"log10 + x", "LOG(10)+x", "base 10"},
      {"log2(x)", "LN(x)/LN(2)", "'log2(x)' is read as ln(x)/ln(2), the logarithm to base 2."},
      {"log_2 x", "LN(x)/LN(2)", "'log_2 x' is read as ln(x)/ln(2)"},
      {"log_2(x+1)", "LN(x+1)/LN(2)", "ln(x+1)/ln(2)"},
      {"log_3(x)^2", "(LN(x)/LN(3))^2", "the logarithm to base 3"},
      {"2 log2(x)", "2*LN(x)/LN(2)", "base 2"},
      {"log_e x", "LN(x)", ""},
      {"log2x", "", "'log2x' could mean log2(x) or log(2x): write log2(x) for the logarithm to base 2, or log(2x)"},
      {"log10x", "", "'log10x' could mean log10(x) or log(10x)"},
      {"log_", "", "'log_' needs a base, e.g. log_2(x)"},
      {"ln x", "LN(x)", ""},
      {"ln2x", "LN(2*x)", ""},
      {"ln x^2", "LN(x^2)", ""},
  });
}

TEST(TypedSpellings, PowersProductsAndQuotients) {
  expect_spellings({
      {"e^2x", "", "column 2: 'e^2x' could mean e^(2x) or e^2 times x: write e^(2x) or e^2 x"},
      {"e^-2x", "", "'e^-2x' could mean e^(-2x) or e^-2 times x"},
      {"x^2x", "", "'x^2x' could mean x^(2x) or x^2 times x"},
      {"e^(2x)", "e^(2*x)", ""},
      {"e^2 x", "e^2*x", ""},
      {"e^-x", "e^(-x)", ""},
      {"e^x^2", "e^(x^2)", ""},
      {"x^1/2", "", "column 2: for the power 1/2 write x^(1/2), with brackets; for x divided by 2 write x/2"},
      {"x^-1/2", "", "for the power -1/2 write x^(-1/2)"},
      {"x^(1/2)", "x^(1/2)", ""},
      {"x^2/3", "x^2/3", ""},
      {"x^2 sin x", "x^2*SIN(x)", ""},
      {"x^2sinx", "x^2*SIN(x)", ""},
      {"x^2(x+1)", "x^2*(x+1)", ""},
      {"sin^2 x", "SIN(x)^2", ""},
      {"sin x^2", "SIN(x^2)", ""},
      {"sin 2x", "SIN(2*x)", ""},
      {"sin2x", "SIN(2*x)", ""},
      {"sin x cos x", "SIN(x)*COS(x)", ""},
      {"x2", "", "column 1: 'x2' could mean x^2 or 2x: use ^ for powers (x^2), or write 2x for a product"},
      {"3x2+1", "", "'x2' could mean x^2 or 2x"},
      {"sin x2", "", "'x2' could mean"},
      {"x 2", "x*2", ""},
      {"2x", "2*x", ""},
      {"x**2", "x^2", ""},
      {"1/2x", "1/(2*x)", "'1/2x' is read as 1/(2x): the factors after '/' stay together."},
      {"1/2 x", "1/(2*x)", "is read as 1/(2 x)"},
      {"(1/2)x", "1/2*x", ""},
      {"x/2", "x/2", ""},
      {"sin x/x", "SIN(x)/x", ""},
      {"1/x sin x", "1/(x*SIN(x))", "'1/x sin x' is read as 1/(x sin x)"},
      {"exp x", "e^x", ""},
      {"pi x", "~*x", ""},
  });
}

TEST(TypedSpellings, DerivativesAndLeftSides) {
  expect_spellings({
      {"y = x^2", "x^2", "'y =' is left out: the problem is the right side."},
      {"f(x) = sin x", "SIN(x)", "'f(x) =' is left out"},
      {"Y=x^3", "x^3", "'Y=' is left out"},
      {"d^2/dx^2 x^3", "", "column 1: a second derivative is written d/dx(d/dx(...)), and is worked out with --find"},
      {"dy/dx", "", "column 1: 'dy/dx' is not read"},
      {"d/dx(x^2)", "Dx(x^2)", ""},  // left for the Differentiate check without unwrapping
      {"d x", "d*x", ""},
  });
  TypedOptions differentiate;
  differentiate.unwrap_derivative = true;
  // The d/dx goes only when it covers the whole problem. In d/dx(x) d/dx(x) the line starts with
  // one and ends with a closing bracket, but neither covers the other, so both stay as Dx. Without
  // brackets, d/dx x^3 sin x covers the whole product.
  expect_spellings(
      {
          {"d/dx(x^2)", "x^2", "'d/dx' around the whole problem is left out"},
          {"d/dx x^3 sin x", "x^3*SIN(x)", "'d/dx' around the whole problem is left out"},
          {"y = d/dx(sin x)", "SIN(x)", "'y =' is left out"},
          {"d/dx(x^2) + 1", "Dx(x^2)+1", ""},
          {"d/dx(x) d/dx(x)", "Dx(x)*Dx(x)", ""},
      },
      differentiate);
  // Reading alone is enough here: the variable of the removed d/dx is handed back in the reading,
  // not in the problem text.
  TypedReading reading;
  ASSERT_TRUE(read_typed_line("d/dt(t^3)", differentiate, reading));
  EXPECT_EQ(reading.unwrapped_variable, 't');
}

// Every spelling that is read is read as the conventional expression: the
// value of the reading against the same meaning written out in full.
TEST(TypedSpellings, ReadingsHaveTheConventionalValue) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"asin(x/2)", "ARCSIN(x/2)"},  {"log2(x)", "LN(x)/LN(2)"},  {"log10(x)", "LOG(x)"},
      {"log_3 x^2", "LN(x^2)/LN(3)"}, {"1/2x", "1/(2*x)"},        {"e^x^2", "e^(x^2)"},
      {"ln|x|", "LN(ABS(x))"},       {"x^2sinx", "x^2*SIN(x)"},  {"csc x", "1/SIN(x)"},
  };
  for (const auto& [line, meaning] : rows) {
    TypedReading reading;
    std::string refusal;
    const std::string problem = confirmed(line, TypedOptions{}, reading, refusal);
    // Stops before the comparison, since an empty problem has no value to compare.
    ASSERT_FALSE(problem.empty()) << line << ": " << refusal;
    // By value, csc x may come out as COSEC(x) and still match 1/SIN(x).
    EXPECT_TRUE(test::SameValue(meaning, problem)) << line << " -> " << problem;
  }
}

}  // namespace
}  // namespace tangra
