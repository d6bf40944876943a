// tangra-solve on lines as students type them: the notes on standard error,
// d/dx around the whole problem, the hints beside refusals, and JSON that
// keeps non-ASCII input as it was typed. Every derivative is checked with
// the numeric oracle.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/oracle.h"

namespace {

struct CliRun {
  int code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string read_file(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

CliRun run(const std::string& args) {
  // One file for each test process: ctest runs the tests side by side.
  const std::string err_file =
      testing::TempDir() + "cli_typed_stderr_" + std::to_string(getpid()) + ".txt";
  const std::string cmd = std::string(TANGRA_BINARY_DIR) + "/tangra-solve " + args + " 2>" +
                          quote(err_file) + " </dev/null";
  CliRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = read_file(err_file);
  std::remove(err_file.c_str());
  return r;
}

// The text of a JSON string field (no escapes are expected in these tests).
std::string json_field(const std::string& json, const std::string& key) {
  const std::string k = "\"" + key + "\":\"";
  std::size_t at = json.find(k);
  if (at == std::string::npos) return "";
  at += k.size();
  return json.substr(at, json.find('"', at) - at);
}

TEST(SolveCliTyped, StudentLinesSolveWithTheirNotes) {
  struct Row {
    const char* line;
    const char* problem;  // expression notation
    const char* note;     // a part of what standard error says; "" for nothing
  } rows[] = {
      {"asin x", "ARCSIN(x)", "Note: 'asin' is read as arcsin, the inverse of sin"},
      {"log2(x)", "LN(x)/LN(2)", "Note: 'log2(x)' is read as ln(x)/ln(2)"},
      {"log10(x)", "LOG(x)", ""},
      {"y = x²", "x^2", "Note: 'y =' is left out: the problem is the right side."},
      {"d/dx(x^3 sin x)", "x^3*SIN(x)", "Note: 'd/dx' around the whole problem is left out"},
      {"d/dt(t^3)", "t^3", "differentiated with respect to t"},
      {"√(x+1) · e⁻ˣ", "(x+1)^(1/2)*e^(-x)", ""},
  };
  for (const auto& row : rows) {
    const CliRun text = run(quote(row.line));
    EXPECT_EQ(text.code, 0) << row.line << "\n" << text.out << text.err;
    if (*row.note) {
      EXPECT_NE(text.err.find(row.note), std::string::npos) << row.line << "\n" << text.err;
    } else {
      EXPECT_EQ(text.err, "") << row.line;
    }
    const CliRun json = run("--json " + quote(row.line));
    EXPECT_EQ(json_field(json.out, "problem"), row.problem) << json.out;
    EXPECT_EQ(json_field(json.out, "input"), row.line) << "the line as typed, once";
    const std::string result = json_field(json.out, "result");
    const char variable = json_field(json.out, "variable")[0];
    EXPECT_TRUE(tangra::test::DerivativeMatches(row.problem, result, variable)) << row.line;
    EXPECT_EQ(json.err, "") << "JSON runs keep standard error quiet";
    if (*row.note)
      EXPECT_NE(json.out.find("\"notes\":[\""), std::string::npos) << json.out;
    else
      EXPECT_NE(json.out.find("\"notes\":[]"), std::string::npos) << json.out;
  }
}

TEST(SolveCliTyped, RefusalsSayWhatToDo) {
  struct Row {
    const char* args;
    const char* message;
  } rows[] = {
      {"'d/dx(x^2) + 1'", "d/dx inside an expression needs --find"},
      {"'int(x) dx'", "An integral is worked out with --find."},
      {"'d/dt(x^2)'", "The problem is in x, but d/dt asks for the derivative with respect to t"},
      {"'e^2x'", "column 2: 'e^2x' could mean e^(2x) or e^2 times x: write e^(2x) or e^2 x"},
      {"'x2'", "use ^ for powers (x^2)"},
      {"'log2x'", "could mean log2(x) or log(2x)"},
      {"'x + ä'", "column 5: 'ä' cannot be read here"},
      {"--find 'dy/dx'", "'dy/dx' is not read"},
  };
  for (const auto& row : rows) {
    const CliRun r = run(row.args);
    EXPECT_EQ(r.code, 1) << row.args << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << row.args;
  }
  const CliRun json = run("--json 'd/dx(x^2) + 1'");
  EXPECT_NE(json.out.find("\"hint\":\"d/dx inside an expression needs --find"), std::string::npos)
      << json.out;
  const CliRun utf8 = run("--json 'x + ä'");
  EXPECT_NE(utf8.out.find("\"refusal\":\"column 5: 'ä' cannot be read here\""), std::string::npos)
      << utf8.out;
}

TEST(SolveCliTyped, FindKeepsTheDerivativeOperator) {
  const CliRun r = run("--json --find 'd/dx(x^2)'");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(json_field(r.out, "problem"), "Dx(x^2)");
  EXPECT_EQ(json_field(r.out, "result"), "2*x");
}

}  // namespace
