// tangra-solve as a user runs it: exit codes, refusals, text, JSON, batch
// and picture output, and the stop request.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct CliRun {
  // Stays -1 when the command could not be started or did not exit normally, so no expected exit
  // code matches it by accident.
  int code = -1;
  std::string out;  // standard output and standard error together
};

// Makes one shell word of any text. Nothing can be escaped inside single quotes, so a quote in the
// text closes the word, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the shell command and gives its exit code and all it printed.
CliRun run_command(const std::string& cmd) {
  CliRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // The output has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The arguments go to the shell as they stand, so callers quote their expressions themselves.
// Standard error is merged into the output, which lets the tests look for refusals and results in
// one string.
CliRun run(const std::string& args, const std::string& input = "") {
  std::string cmd = std::string(TANGRA_BINARY_DIR) + "/tangra-solve " + args + " 2>&1";
  // Without input the program reads /dev/null and cannot wait at a terminal. With input, the text
  // is an argument of %s and not the format, so percent signs and backslashes arrive unchanged;
  // the pipeline's status is that of its last command, tangra-solve.
  cmd = input.empty() ? cmd + " </dev/null" : "printf %s " + quote(input) + " | " + cmd;
  return run_command(cmd);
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

// The rows mix three causes that share code 1: an expression that is refused, a question answered
// with --no, and a mistake on the command line.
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

// With --yes the question raised by an x^2 that holds no symbol to find is answered and recorded;
// a refusal still writes JSON, with its own status, next to code 1.
TEST(SolveCli, JsonRecordsRefusalsAndAnswers) {
  const CliRun r = run("--raw --json --find --yes 'x^2'");
  EXPECT_NE(r.out.find("\"mode\":\"find\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"answer\":\"yes\""), std::string::npos) << r.out;
  const CliRun refused = run("--raw --json 'x*y'");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find("\"status\":\"rejected\""), std::string::npos) << refused.out;
}

TEST(SolveCli, BatchSolvesEveryLineAndReportsTheWorstCode) {
  // Of the four input lines the empty one gives no output, and the three malformed ones give one
  // line of JSON each, so a refusal does not end the batch.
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


// Code 0 stands for solved, 2 for abandoned and 3 for unsolved. The last two are tried both as
// JSON and as text, since the code must not depend on the output format.
TEST(SolveCli, ExitCodesSayHowTheSolveEnded) {
  struct Row {
    const char* args;
    int code;
    const char* output;  // a piece of what it prints
  } rows[] = {
      {"--raw --json 'x^2'", 0, "\"status\":\"solved\""},
      // Every factor doubles the product rule's text: it outgrows its buffer.
      {"--raw --json 'SIN(x)*COS(x)*TAN(x)*LN(x)*SINH(x)*COSH(x)'", 2,
       "\"status\":\"abandoned\""},
      {"--raw 'SIN(x)*COS(x)*TAN(x)*LN(x)*SINH(x)*COSH(x)'", 2, "Problem grows too long."},
      {"--raw --json --find 'Dx(Ix[,](x))'", 3, "\"status\":\"unsolved\""},
      {"--raw --find 'Dx(Ix[,](x))'", 3, "Unable to find d/dx(\u222b x dx)."},
  };
  for (const auto& row : rows) {
    const CliRun r = run(row.args);
    EXPECT_EQ(r.code, row.code) << row.args << "\n" << r.out;
    EXPECT_NE(r.out.find(row.output), std::string::npos) << row.args << "\n" << r.out;
  }
  // An abandoned solve shows no steps.
  const CliRun abandoned = run("--raw --json 'SIN(x)*COS(x)*TAN(x)*LN(x)*SINH(x)*COSH(x)'");
  EXPECT_NE(abandoned.out.find("\"steps\":[]"), std::string::npos) << abandoned.out;
}

TEST(SolveCli, TextShowsEveryStepInConventionalNotation) {
  const CliRun r = run("--raw 'x^2'");
  EXPECT_EQ(r.code, 0);
  // Compares the whole output, so blank lines, indents and the leading equals sign of later steps
  // are all part of what is checked. A change to the text layout has to be made here too.
  EXPECT_EQ(r.out,
            "Differentiate: x\u00b2\n"
            "\n"
            "The initial problem is to differentiate x\u00b2 with respect to x.\n"
            "    d/dx(x\u00b2)\n"
            "\n"
            "d/dx(x\u00b2) is 2x^(2-1).\n"
            "    = 2x^(2-1)\n"
            "\n"
            "The +2 minus 1 is +1.\n"
            "    = 2x\n");
  const CliRun all = run("--raw --all 'x^2'");
  EXPECT_NE(all.out.find("[1] depth 1, kind 354\n"), std::string::npos) << all.out;
  // Raw notation keeps the multiplication sign and the Dx form that the conventional text above
  // turns into 2x and d/dx.
  const CliRun raw = run("--raw --notation raw 'x^2'");
  EXPECT_NE(raw.out.find("    = 2*x\n"), std::string::npos) << raw.out;
  EXPECT_NE(raw.out.find("Dx(x^2) is 2*x^(2-1).\n"), std::string::npos) << "the solver's own text";
}

TEST(SolveCli, JsonNamesTheRuleOfEachStep) {
  const CliRun r = run("--raw --json 'x*SIN(x)'");
  EXPECT_NE(r.out.find("\"kind\":0,\"rule\":\"none\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"kind\":386,\"rule\":\"product_rule\""), std::string::npos) << r.out;
}

TEST(SolveCli, PngWritesAPictureOfEveryShownStep) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory; a leftover from an earlier process with the same id is removed first.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tangra-png-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const CliRun r = run("--raw --png " + dir.string() + " 'x^2'");
  // A build without PNG support is skipped rather than failed; this has to come before the exit
  // code is checked.
  if (r.out.find("PNG support was not built") != std::string::npos) GTEST_SKIP() << r.out;
  EXPECT_EQ(r.code, 0) << r.out;
  // The problem x^2 has three shown steps, the initial problem and two more, so pictures 001 to
  // 003 must exist and 004 must not.
  for (const char* name : {"step-001.png", "step-002.png", "step-003.png"}) {
    std::ifstream in(dir / name, std::ios::binary);
    // The zeroed buffer makes a missing or short file fail the comparison instead of reading
    // undefined bytes. In a PNG file the letters stand at bytes 1 to 3, after one non-text byte.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "step-004.png"));
  std::filesystem::remove_all(dir);
  // No directory can be made under /proc, not even by root, so this fails whoever runs the tests.
  const CliRun unwritable = run("--raw --png /proc/tangra-cannot-write 'x^2'");
  EXPECT_EQ(unwritable.code, 1) << unwritable.out;
}

// Ctrl-C during a batch: the solve under way or the next one stops and the
// batch ends with code 130. The signal is sent only once the first problem's
// question has been answered on standard error, so the handler is in place.
TEST(SolveCli, StopRequestEndsTheBatchWithCode130) {
  // Uses its own pipes and fork instead of run, because the test needs the process id for the
  // signal and must write input and read output in turns.
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  const std::string program = std::string(TANGRA_BINARY_DIR) + "/tangra-solve";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    dup2(from_child[1], STDERR_FILENO);
    // The originals must go once they are duplicated: a child that kept the write end of its own
    // input would never see that input end.
    close(to_child[0]);
    close(to_child[1]);
    close(from_child[0]);
    close(from_child[1]);
    execl(program.c_str(), "tangra-solve", "--raw", "--find", "--yes", "--batch", "-", nullptr);
    // Reached only when execl fails. _exit leaves without running the exit handlers and buffer
    // flushes that the forked copy inherited from the test program.
    _exit(127);
  }
  close(to_child[0]);
  // While the parent held this write end, its reads would never reach the end of the output, even
  // after the child had exited.
  close(from_child[1]);
  const std::string first = "x^2\n", second = "Dx(x^3)\n";
  ASSERT_EQ(write(to_child[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  std::string out;
  char c;
  // Reads a byte at a time to stop right at the answer; the loop also ends if the child closes its
  // output early, so a failed start does not hang here.
  while (out.find("Continue anyway? yes\n") == std::string::npos && read(from_child[0], &c, 1) == 1)
    out += c;
  kill(pid, SIGINT);
  // The stopped batch may already have ended and closed its input: writing
  // then fails with EPIPE (and must not kill the test with SIGPIPE).
  void (*const old_pipe_handler)(int) = signal(SIGPIPE, SIG_IGN);
  const ssize_t written = write(to_child[1], second.data(), second.size());
  // Saved at once, since the call to signal that follows may change errno.
  const int write_error = errno;
  signal(SIGPIPE, old_pipe_handler);
  if (written < 0) {
    EXPECT_EQ(write_error, EPIPE);
  } else {
    EXPECT_EQ(written, static_cast<ssize_t>(second.size()));
  }
  // Ends the batch's input, so that a child which missed the signal would still finish and fail
  // the code check instead of waiting for more lines.
  close(to_child[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(from_child[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  close(from_child[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The program has to catch the signal and exit by itself; a death by SIGINT would fail here,
  // before the code is looked at.
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 130) << out;
  // The heading of the second problem must be absent, which shows that the batch did not go on to
  // it.
  EXPECT_EQ(out.find("Find: d/dx(x\u00b3)"), std::string::npos) << out;
}

}  // namespace

namespace {

// Runs a shell line in which $T is tangra-solve; only standard error (and
// the status) come back, so the line decides where standard output goes.
CliRun run_shell(const std::string& line) {
  // The order of the redirections matters: standard error first takes over the pipe, then standard
  // output goes to /dev/null. The other way round, both would be lost. A redirection inside the
  // line still wins for its own command.
  const std::string cmd = "T=" + std::string(TANGRA_BINARY_DIR) + "/tangra-solve; { " + line +
                          "; } 2>&1 >/dev/null";
  // The quoting keeps $T and the other variables from the shell that popen starts; they are
  // expanded by the inner sh, where T is set.
  return run_command("sh -c " + quote("{ " + cmd + "; }"));
}

// Writing to /dev/full fails with a full-disk error, while >&- and <&- start the program with that
// stream closed. The rows ask only for some non-zero code together with the message.
TEST(SolveCli, EveryFailureIsReportedWithANonZeroCode) {
  struct Row {
    const char* line;
    const char* message;
  } rows[] = {
      {"$T --raw x^2 >/dev/full", "cannot write standard output: No space left on device"},
      {"$T --raw x^2 >&-", "cannot write standard output: Bad file descriptor"},
      {"$T --raw --batch /tmp", "cannot read /tmp: it is a directory"},
      {"$T --raw --batch - <&-", "standard input is closed"},
      {"$T --raw --depth 99999 x", "--depth 99999 is too large: the deepest is 9999"},
      {"$T --help x", "'x' does not go with --help"},
      {"$T --raw --png '' x", "--png needs a directory"},
      {"$T --raw --png /proc/tangra-cannot-write x^2",
       "cannot create /proc/tangra-cannot-write: No such file or directory"},
  };
  for (const auto& row : rows) {
    const CliRun r = run_shell(row.line);
    EXPECT_NE(r.code, 0) << row.line << "\n" << r.out;
    EXPECT_NE(r.out.find(row.message), std::string::npos) << row.line << "\n" << r.out;
  }
}

TEST(SolveCli, ABrokenPipeIsAWriteError) {
  // Many problems, so that output is still being written when head has gone.
  const CliRun r = run_shell(
      "yes x^2 | head -2000 > /tmp/tangra-pipe-$$.txt; "
      "$T --raw --all --batch /tmp/tangra-pipe-$$.txt 2>/tmp/tangra-pipe-$$.err | head -c1; "
      "code=$?; cat /tmp/tangra-pipe-$$.err >&2; rm -f /tmp/tangra-pipe-$$.*; exit $code");
  EXPECT_NE(r.out.find("cannot write standard output: Broken pipe"), std::string::npos) << r.out;
}

TEST(SolveCli, BatchCommentsAreSkippedAndControlBytesEscaped) {
  // A comment may have blanks before its # sign. Only x^2 is left to solve, hence a single line of
  // JSON.
  const CliRun r = run("--raw --json --batch -", "# a comment\n  # another\nx^2\n");
  EXPECT_EQ(r.code, 0) << r.out;
  int lines = 0;
  for (char c : r.out) lines += c == '\n';
  EXPECT_EQ(lines, 1) << r.out;
  // The expression carries a real escape byte. The refusal must print it as the visible text \x1B,
  // or quoting the input would send a control sequence to the terminal.
  const CliRun bad = run("--raw 'x\x1b[2J+'");
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.out.find('\x1b'), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("\\x1B"), std::string::npos) << bad.out;
}

}  // namespace

namespace {

TEST(SolveCli, CtrlCEndsTheWaitForTheNextLine) {
  // sleep holds the pipe open without sending a line, so the program is waiting for input when the
  // signal comes, 0.3 seconds later. $! is the last process of the background pipeline,
  // tangra-solve, and wait passes on its code.
  const CliRun r = run_shell("sleep 5 | $T --raw --batch - & p=$!; sleep 0.3; kill -INT $p; wait $p");
  EXPECT_EQ(r.code, 130) << r.out;
}

}  // namespace

namespace {

// --png checks every font of the pictures before it solves anything.
TEST(SolveCli, PngRefusesAtTheStartWhenAFontIsCorruptOrMissing) {
  const std::string data = std::string(TANGRA_TEST_DATA) + "/../../data";
  // Builds a data directory of links to the real files and removes only the link to TINY.FNT, so
  // each case below can put something else in its place without touching the real font.
  const std::string make = "d=/tmp/tangra-fonts-$$; rm -rf $d; mkdir $d; for f in " + data +
                           "/*; do ln -s \"$f\" $d/; done; rm $d/TINY.FNT; ";
  // The exit code is kept in c because ls and rm would overwrite $? before the final exit.
  const CliRun corrupt = run_shell(make + "printf 'no font' >$d/TINY.FNT; TANGRA_DATA=$d $T --raw "
                                          "--png $d/out x^2; c=$?; ls $d/out >&2; rm -rf $d; exit $c");
  EXPECT_EQ(corrupt.code, 1) << corrupt.out;
  EXPECT_NE(corrupt.out.find("The font file 'TINY.FNT' is missing from the current directory, or "
                             "is corrupted."),
            std::string::npos)
      << corrupt.out;
  // Opening a FIFO that has no writer normally blocks a reader, so this case also needs the
  // program to refuse the font without waiting.
  const CliRun fifo = run_shell(make + "mkfifo $d/TINY.FNT; TANGRA_DATA=$d $T --raw --png $d/out "
                                       "x^2; c=$?; rm -rf $d; exit $c");
  EXPECT_EQ(fifo.code, 1) << fifo.out;
  EXPECT_NE(fifo.out.find("Can't open font"), std::string::npos) << fifo.out;
}

}  // namespace
