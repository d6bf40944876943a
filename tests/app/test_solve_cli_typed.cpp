// tangra-solve on lines as students type them: the notes on standard error,
// d/dx around the whole problem, the hints beside refusals, and JSON that
// keeps non-ASCII input as it was typed. Every derivative is checked with
// the numeric oracle.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/oracle.h"

namespace {

// What one run of tangra-solve leaves behind. run fills it, and the tests read the exit code and
// the two streams apart, since notes and refusals go to one stream and solutions to the other.
struct CliRun {
  // Stays -1 when the pipe could not be opened or the command did not exit normally, so it can't
  // be mistaken for the 0 and 1 the tests expect.
  int code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Makes a single shell word of any text. Within single quotes only the quote itself is special, so
// each one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file that cannot be opened reads as an empty text, the same as an empty file.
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

// Runs tangra-solve through the shell and waits for it. The arguments go in unquoted so that one
// string can hold several words, so a caller must pass any expression through quote or write the
// shell quotes itself.
CliRun run(const std::string& args, const std::string& input = "") {
  // One file for each test process: ctest runs the tests side by side.
  const std::string err_file =
      testing::TempDir() + "cli_typed_stderr_" + std::to_string(getpid()) + ".txt";
  // The redirection is joined to tangra-solve before any pipe is put in front, so it catches the
  // program's own errors and not those of printf.
  std::string cmd = std::string(TANGRA_BINARY_DIR) + "/tangra-solve " + args + " 2>" +
                    quote(err_file);
  // With %s the input is sent as it is, backslashes and percent signs included. The shell reports
  // the status of the last command in a pipe, which is tangra-solve. Without input the program
  // reads /dev/null, so it can't wait on the terminal.
  cmd = input.empty() ? cmd + " </dev/null" : "printf %s " + quote(input) + " | " + cmd;
  CliRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // pclose waits for the shell to end. It comes after the read loop, which has drained the output,
  // and before the error file is read, which is complete only then.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = read_file(err_file);
  std::remove(err_file.c_str());
  return r;
}

// The text of a JSON string field (no escapes are expected in these tests).
std::string json_field(const std::string& json, const std::string& key) {
  // The pattern holds both quotes and the colon, so it finds only a string value written with no
  // blank after the colon. The first match in the text counts.
  const std::string k = "\"" + key + "\":\"";
  std::size_t at = json.find(k);
  // A missing field gives the same empty text as an empty one.
  if (at == std::string::npos) return "";
  at += k.size();
  return json.substr(at, json.find('"', at) - at);
}

// Each line runs twice: as text, where the note must be on standard error, and with --json, where
// the note moves into the notes array and standard error stays empty.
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
    // A note of "" has the null character first, so it takes the other branch, which demands that
    // nothing at all is printed.
    if (*row.note) {
      EXPECT_NE(text.err.find(row.note), std::string::npos) << row.line << "\n" << text.err;
    } else {
      EXPECT_EQ(text.err, "") << row.line;
    }
    const CliRun json = run("--json " + quote(row.line));
    EXPECT_EQ(json_field(json.out, "problem"), row.problem) << json.out;
    EXPECT_EQ(json_field(json.out, "input"), row.line) << "the line as typed, once";
    const std::string result = json_field(json.out, "result");
    // An empty field gives the null character here, because a string may be indexed at its own
    // length. The row with d/dt is the one where this is t and not x.
    const char variable = json_field(json.out, "variable")[0];
    // The oracle takes the problem and the result as expressions, so a row need not fix the form
    // in which the answer is written.
    EXPECT_TRUE(tangra::test::DerivativeMatches(row.problem, result, variable)) << row.line;
    EXPECT_EQ(json.err, "") << "JSON runs keep standard error quiet";
    // With a note, the array must open with a string; without one, it must be closed at once.
    const char* notes = *row.note ? "\"notes\":[\"" : "\"notes\":[]";
    EXPECT_NE(json.out.find(notes), std::string::npos) << json.out;
  }
}

// A refusal in text mode means exit code 1, the message on standard error and nothing on standard
// output. With --json the same words come in fields on standard output.
TEST(SolveCliTyped, RefusalsSayWhatToDo) {
  struct Row {
    // Shell text with its own quotes, so that a row can also carry an option such as --find.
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
  // The pattern has no closing quote, so the hint may go on after these words.
  const CliRun json = run("--json 'd/dx(x^2) + 1'");
  EXPECT_NE(json.out.find("\"hint\":\"d/dx inside an expression needs --find"), std::string::npos)
      << json.out;
  // Columns count characters from 1: x is 1, the blanks are 2 and 4, + is 3 and ä is 5. The two
  // bytes of ä must come back whole inside the message.
  const CliRun utf8 = run("--json 'x + ä'");
  EXPECT_NE(utf8.out.find("\"refusal\":\"column 5: 'ä' cannot be read here\""), std::string::npos)
      << utf8.out;
}

// With --find the operator is part of the problem, so it stays as Dx(x^2). Without --find, the
// same operator around a whole line is dropped with a note, as the first test shows.
TEST(SolveCliTyped, FindKeepsTheDerivativeOperator) {
  const CliRun r = run("--json --find 'd/dx(x^2)'");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(json_field(r.out, "problem"), "Dx(x^2)");
  EXPECT_EQ(json_field(r.out, "result"), "2*x");
}

TEST(SolveCliTyped, OptionsVersionAndArgumentsThatLookLikeOptions) {
  const CliRun version = run("--version");
  EXPECT_EQ(version.code, 0);
  // A search backwards from position 0 can match only at the start, so a result of 0 means the
  // output begins with this text.
  EXPECT_EQ(version.out.rfind("tangra-solve ", 0), 0u) << version.out;
  struct Row {
    const char* args;
    const char* message;
  } rows[] = {
      {"-v", "unknown option -v (an EXPRESSION that begins with '-' goes after --, e.g. "
             "tangra-solve -- -v)"},
      {"-x", "e.g. tangra-solve -- -x)"},
      {"--versoin", "unknown option --versoin (tangra-solve --help lists the options)"},
  };
  for (const auto& row : rows) {
    const CliRun r = run(row.args);
    EXPECT_EQ(r.code, 1) << row.args;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << "\n" << r.err;
  }
  // After -- and in forms no option has, a leading minus is the expression's.
  for (const char* args : {"-- -x", "'-x^2'", "-2x", "'-sin x'"}) {
    // A minus and one letter is taken as an option, so -x needs the -- in front, while -x^2, -2x
    // and -sin x are read as expressions without it.
    const CliRun r = run(std::string("--json ") + args);
    EXPECT_EQ(r.code, 0) << args << "\n" << r.out << r.err;
    EXPECT_TRUE(tangra::test::DerivativeMatches(json_field(r.out, "problem"),
                                                json_field(r.out, "result")))
        << args;
  }
}

TEST(SolveCliTyped, BatchNamesLinesAndKeepsEachProblemsPictures) {
  const std::string lines = "x^2\n\nx+\ne^2x\nsin x\n";
  const CliRun text = run("--batch -", lines);
  // One refused line is enough for exit code 1, though the other lines are still solved.
  EXPECT_EQ(text.code, 1);
  EXPECT_NE(text.err.find("line 3: Mistake; there is a '+' on the end."), std::string::npos)
      << text.err;
  EXPECT_NE(text.err.find("line 4: column 2: 'e^2x' could mean"), std::string::npos) << text.err;
  // JSON gives one object a line, the same as each problem alone.
  const CliRun json = run("--json --batch -", lines);
  std::istringstream out(json.out);
  std::vector<std::string> objects;
  for (std::string l; std::getline(out, l);) objects.push_back(l);
  // Stops the test here if the count is wrong, since objects[2] is read next.
  ASSERT_EQ(objects.size(), 4u) << json.out;
  EXPECT_EQ(objects[2] + "\n", run("--json 'e^2x'").out);

  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tangra-batch-png-" + std::to_string(getpid()));
  // Clears what an earlier process with the same number may have left, or old pictures could pass
  // the checks below.
  std::filesystem::remove_all(dir);
  const CliRun png = run("--batch - --png " + dir.string(), "x^2\nsin x\nx+\nx^3\n");
  // Leaves the test when the program was built without PNG. The batch checks above have already
  // run by then.
  if (png.err.find("PNG support was not built") != std::string::npos) GTEST_SKIP() << png.err;
  for (const char* folder : {"001", "002", "004"})
    EXPECT_TRUE(std::filesystem::exists(dir / folder / "step-001.png")) << folder;
  // The third problem is refused but keeps its number, so x^3 is in 004 and the folders match the
  // input.
  EXPECT_FALSE(std::filesystem::exists(dir / "003")) << "a refused problem has no pictures";
  EXPECT_FALSE(std::filesystem::exists(dir / "step-001.png"));
  std::filesystem::remove_all(dir);
}

// The length of a UTF-8 text in characters.
int characters(const std::string& s) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted. For ä, the bytes C3 A4,
  // the first gives C0 under the mask and counts, the second gives 80 and does not.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Sentences read in the notation of the expression lines: no derivative
// operator Dx(, no upper-case function names, no '*', '~' or '|=|'; lines
// of at most 80 columns; each sentence the JSON description_display, broken
// between words; and no shown step repeats the expression before it.
TEST(SolveCliTyped, SentencesReadInConventionalNotation) {
  const char* problems[] = {"x sin(3x+1)", "ln(x^2+1)/x", "e^(2x) cos 3x", "sqrt(x^2+1)",
                            "tan^2 x", "asin(2x)", "(x+1)^3 (x-1)^2", "x^x"};
  for (const char* problem : problems) {
    for (const char* depth : {"1", "3"}) {
      const CliRun text = run(std::string("--depth ") + depth + " " + quote(problem));
      ASSERT_EQ(text.code, 0) << problem << text.err;
      std::istringstream in(text.out);
      // Starts empty for each run, so the last step of one run is not compared with the first of
      // the next.
      std::string previous_expression;
      for (std::string line; std::getline(in, line);) {
        EXPECT_LE(characters(line), 80) << problem << ": " << line;
        // Four blanks at the start mark an expression line. Those are compared with the expression
        // before and then skipped; the remaining lines are sentences and must be free of the
        // internal notation.
        if (line.rfind("    ", 0) == 0) {
          EXPECT_NE(line.substr(line.find_first_not_of(" =")), previous_expression)
              << problem << " at depth " << depth << ": a step repeats the one before";
          // Leading blanks and equals signs are cut off, so "    2x" and "    = 2x" count as the
          // same expression.
          previous_expression = line.substr(line.find_first_not_of(" ="));
          continue;
        }
        for (const char* internal : {"Dx(", "Du(", "SIN", "COS", "TAN", "LN(", "*", "~", "|=|"})
          EXPECT_EQ(line.find(internal), std::string::npos) << problem << ": " << line;
      }
    }
    // The wrapped sentences are the JSON's description_display, word for word.
    const CliRun all = run(std::string("--all ") + quote(problem));
    const CliRun json = run(std::string("--json ") + quote(problem));
    // Both texts are cut into words, so the places where the printed lines are broken don't
    // matter, only the words and their order.
    std::vector<std::string> printed, displayed;
    const auto words_of = [](const std::string& text, std::vector<std::string>& words) {
      std::istringstream in(text);
      for (std::string w; in >> w;) words.push_back(w);
    };
    // What is left after empty lines, lines that begin with '[', expression lines and the
    // "Differentiate:" heading are dropped is the sentences.
    std::istringstream in(all.out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '[' && line.rfind("    ", 0) != 0 &&
          line.rfind("Differentiate:", 0) != 0)
        words_of(line, printed);
    for (std::size_t at = json.out.find("\"description_display\":\""); at != std::string::npos;
         at = json.out.find("\"description_display\":\"", at + 1)) {
      // 23 is the length of the search pattern: 19 letters of the name, three quotes and a colon.
      // The value runs to the next quote, so a sentence with a quote inside would be cut short.
      const std::size_t from = at + 23;
      words_of(json.out.substr(from, json.out.find('"', from) - from), displayed);
    }
    EXPECT_EQ(printed, displayed) << problem;
  }
  // --notation raw keeps the solver's own sentences.
  const CliRun raw = run("--notation raw 'x sin x'");
  EXPECT_NE(raw.out.find("Apply the 'product rule' to Dx(x*SIN(x)).\n"), std::string::npos)
      << raw.out;
  const CliRun json = run("--json 'x^2'");
  EXPECT_NE(json.out.find("\"expression\":\"2*x^(2-1)\",\"display\":\"2x^(2-1)\","
                          "\"latex\":\"2 x^{2 - 1}\","
                          "\"description\":\"Dx(x^2) is 2*x^(2-1).\","
                          "\"description_display\":\"d/dx(x\u00b2) is 2x^(2-1).\""),
            std::string::npos)
      << json.out;
}

// The --html page holds every step of the record once, the finer steps
// folded under the step that sums them up, all maths as MathML, and nothing
// that loads from elsewhere.
TEST(SolveCliTyped, HtmlPageFollowsTheSolutionRecord) {
  const std::string page_file =
      testing::TempDir() + "tangra-page-" + std::to_string(getpid()) + ".html";
  // The third line is refused. That gives exit code 1, but the page must still be written, with
  // the refusal on it.
  const std::string lines = "x sin(3x+1)\nsqrt(x^2+1)/(x-1)\nx+\n";
  const CliRun r = run("--batch - --html " + quote(page_file), lines);
  EXPECT_EQ(r.code, 1) << r.err;
  const std::string page = read_file(page_file);
  std::remove(page_file.c_str());
  ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 200);
  for (const char* outside : {"<script", "src=", "href=", "http:", "https:", "@import", "url("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  EXPECT_NE(page.find("<p class=\"refusal\">Mistake; there is a '+' on the end.</p>"),
            std::string::npos);
  std::vector<std::string> sections;
  for (std::size_t at = page.find("<section>"); at != std::string::npos;
       at = page.find("<section>", at + 1))
    sections.push_back(page.substr(at, page.find("</section>", at) - at));
  // One section for each of the three lines. The loop below covers the first two, since the third
  // has no steps.
  ASSERT_EQ(sections.size(), 3u);
  const char* problems[] = {"x sin(3x+1)", "sqrt(x^2+1)/(x-1)"};
  for (int p = 0; p < 2; ++p) {
    const CliRun json = run("--json " + quote(problems[p]));
    std::vector<int> depths;
    // The pattern is 8 characters long, and stoi stops at the first character after the number, so
    // each match adds the depth of one step in the record's order.
    for (std::size_t at = json.out.find("\"depth\":"); at != std::string::npos;
         at = json.out.find("\"depth\":", at + 1))
      depths.push_back(std::stoi(json.out.substr(at + 8)));
    ASSERT_GT(depths.size(), 3u);
    const std::string& section = sections[static_cast<std::size_t>(p)];
    int steps = 0;
    for (std::size_t at = section.find("class=\"step\""); at != std::string::npos;
         at = section.find("class=\"step\"", at + 1))
      ++steps;
    EXPECT_EQ(steps, static_cast<int>(depths.size())) << problems[p];
    for (std::size_t k = 0; k < depths.size(); ++k) {
      // Finer steps come before the step that sums them up, so a step folds when the one before it
      // is deeper. Depths 1, 2, 2, 1 give three plain div elements and then a details element.
      const bool folds = k > 0 && depths[k - 1] > depths[k];
      const std::string tag = std::string(folds ? "<details" : "<div") +
                              " class=\"step\" id=\"step-" + std::to_string(k) + "\">";
      EXPECT_NE(section.find(tag), std::string::npos) << problems[p] << ": " << tag;
    }
    EXPECT_EQ(section.find("Dx("), std::string::npos) << "sentences show maths as MathML";
    EXPECT_NE(section.find("<math display=\"block\">"), std::string::npos);
  }
}

}  // namespace
