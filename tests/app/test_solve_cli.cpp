// tangra-solve as a user runs it: exit codes, refusals, JSON and batch
// output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct CliRun {
  int code = -1;
  std::string out;  // standard output and standard error together
};

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

CliRun run(const std::string& args, const std::string& input = "") {
  std::string cmd = std::string(TANGRA_BINARY_DIR) + "/tangra-solve " + args + " 2>&1";
  cmd = input.empty() ? cmd + " </dev/null" : "printf %s " + quote(input) + " | " + cmd;
  CliRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(SolveCli, JsonShowsStepZeroOfTheProblem) {
  const CliRun r = run("--raw --json 'x^2'");
  EXPECT_NE(r.out.find("\"mode\":\"differentiate\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"description\":\"The initial problem is to differentiate x^2 with "
                       "respect to x.\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"expression\":\"Dx(x^2)\""), std::string::npos);
  EXPECT_NE(r.out.find("\"variable\":\"x\""), std::string::npos);
}

TEST(SolveCli, RefusalsExitWithCodeOne) {
  struct Row {
    const char* args;
    const char* message;
  } rows[] = {
      {"--raw 'x+'", "Mistake at column 3: the expression ends after '+'."},
      {"--raw '(x'", "Mistake at column 1: this '(' has no matching ')'."},
      {"--raw 'x*y'", "There can only be ONE variable. You are using x and y."},
      {"--raw 'Dx(x^2)'",
       "Using the differentiation symbol with the 'Differentiate' option is a mistake."},
      {"--raw 'Ix[0,1](x)'", "Using the integral symbol with the 'Differentiate' option is a mistake."},
      {"--raw --find --no 'x^2'",
       "Usually differentiation or integral symbols are used with 'Find'. Continue anyway? no"},
      {"--raw --find --no 'Dx(x*y)'",
       "It is normal to use only ONE variable. You are using x and y. Continue anyway? no"},
      {"--bogus 'x'", "unknown option --bogus"},
      {"", "give exactly one EXPRESSION"},
      {"--raw --depth 0 'x'", "--depth needs a number of 1 or more"},
  };
  for (const auto& row : rows) {
    const CliRun r = run(row.args);
    EXPECT_EQ(r.code, 1) << row.args << "\n" << r.out;
    EXPECT_NE(r.out.find(row.message), std::string::npos) << row.args << "\n" << r.out;
  }
}

TEST(SolveCli, JsonRecordsRefusalsAndAnswers) {
  const CliRun r = run("--raw --json --find --yes 'x^2'");
  EXPECT_NE(r.out.find("\"mode\":\"find\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"answer\":\"yes\""), std::string::npos) << r.out;
  const CliRun refused = run("--raw --json 'x*y'");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find("\"status\":\"rejected\""), std::string::npos) << refused.out;
}

TEST(SolveCli, BatchSolvesEveryLineAndReportsTheWorstCode) {
  const CliRun r = run("--raw --json --batch -", "(x\n\n x+\nSIN(x\n");
  int lines = 0;
  for (char c : r.out) lines += c == '\n';
  EXPECT_EQ(lines, 3) << r.out;
  EXPECT_EQ(r.code, 1) << r.out;
  const CliRun missing = run("--raw --batch /nonexistent/problems.txt");
  EXPECT_EQ(missing.code, 1);
}

TEST(SolveCli, ConstantProblemIsDifferentiatedWithRespectToX) {
  const CliRun r = run("--raw --json '5'");
  EXPECT_NE(r.out.find("\"expression\":\"Dx(5)\""), std::string::npos) << r.out;
}

}  // namespace
