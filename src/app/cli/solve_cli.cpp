// tangra-solve: solves one problem (or every line of a file) and prints its
// worked solution on the terminal, as JSON, or as pictures.
//
// Sections: options, the terminal channel, reading a problem, printing,
// solving one problem, main.
#include "app/cli/solve_cli.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/cli_hooks.h"
#include "app/cli/html_page.h"
#include "core/context.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/notation.h"
#include "core/scope_exit.h"
#include "input/command_checks.h"
#include "record/step_kinds.h"
#include "record/steps.h"
#include "record/visibility.h"
#include "solver/drivers.h"
#include "typeset/solution_picture.h"
#include "ui/json.h"

namespace tangra::cli {

namespace {

using ui::JsonWriter;

// ---- options -------------------------------------------------------------------

struct Options {
  bool find = false;
  bool raw = false;
  bool json = false;
  bool all = false;
  bool raw_notation = false;  // --notation raw
  bool help = false;
  bool version = false;
  int depth = 1;
  std::optional<bool> answer;  // --yes / --no
  std::string batch;           // file name, "-" for standard input
  std::string png_dir;
  std::string html_file;
  std::string expression;
  // How maths is shown: the defaults, for the command line has no options
  // for them.
  DisplaySettings display;
};

constexpr const char* kUsage =
    "Usage: tangra-solve [options] EXPRESSION\n"
    "       tangra-solve [options] --batch FILE   (FILE '-' reads standard input)\n"
    "Solves a calculus problem step by step and prints the worked solution.\n"
    "\n"
    "  --find          work out the derivative operators written in the expression\n"
    "                  (default: differentiate the expression)\n"
    "  --raw           EXPRESSION is in expression notation, e.g. 'x*SIN(x)'\n"
    "  --depth N       show the steps down to explanation depth N (default 1)\n"
    "  --all           show every step with its depth and kind\n"
    "  --json          print one JSON object per problem\n"
    "  --notation raw  print expressions in expression notation\n"
    "  --png DIR       write a picture of every shown step into DIR\n"
    "  --yes / --no    the answer to questions when standard input is no terminal\n"
    "                  (default: yes)\n"
    "  --batch FILE    solve every non-empty line of FILE; lines beginning with #\n"
    "                  are comments (with --png: one numbered folder for each\n"
    "                  problem, DIR/001/step-001.png ...)\n"
    "  --html FILE     write the worked solution(s) as one web page into FILE\n"
    "  --version       print the version\n"
    "  --              what follows is the EXPRESSION, e.g. -- -x^2\n"
    "\n"
    "Exit codes: 0 solved; 1 usage error, input refused or output not written;\n"
    "2 abandoned by an internal error; 3 unsolved; 130 stopped by Ctrl-C.\n";

#ifndef TANGRA_VERSION
#define TANGRA_VERSION "0"
#endif
constexpr const char* kVersion = "tangra-solve " TANGRA_VERSION "\n";

constexpr int kExitSolved = 0;
constexpr int kExitRefused = 1;
constexpr int kExitAbandoned = 2;
constexpr int kExitUnsolved = 3;
constexpr int kExitStopped = 130;

constexpr int kDeepestDepth = 9999;

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Text from outside (arguments, lines of a file) as it may be shown on a
// terminal: control bytes are written as \n, \t, \r or \xNN, never raw.
std::string escaped(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// --word, or -word of letters only (-v, -x): an option, or a misspelt one.
// -x^2 and -2x are expressions.
bool looks_like_option(const std::string& a) {
  if (a.size() < 2 || a[0] != '-') return false;
  if (a[1] == '-') return true;
  for (std::size_t k = 1; k < a.size(); ++k) {
    const char c = a[k];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  }
  return true;
}

// Returns an empty string on success, else the usage error.
std::string parse_options(int argc, char** argv, Options& o) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      (void)name;
      return std::string(argv[++i]);
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--find") o.find = true;
    else if (a == "--raw") o.raw = true;
    else if (a == "--json") o.json = true;
    else if (a == "--all") o.all = true;
    else if (a == "--yes") o.answer = true;
    else if (a == "--no") o.answer = false;
    else if (a == "--depth") {
      const auto v = value("--depth");
      if (!v || !all_digits(*v)) return "--depth needs a number of 1 or more";
      const std::string digits = v->substr(std::min(v->find_first_not_of('0'), v->size()));
      if (digits.size() > 4)
        return "--depth " + *v + " is too large: the deepest is " + std::to_string(kDeepestDepth);
      o.depth = digits.empty() ? 0 : std::stoi(digits);
      if (o.depth < 1) return "--depth needs a number of 1 or more";
    } else if (a == "--notation") {
      const auto v = value("--notation");
      if (!v || (*v != "raw" && *v != "linear")) return "--notation takes 'raw' or 'linear'";
      o.raw_notation = *v == "raw";
    } else if (a == "--batch") {
      const auto v = value("--batch");
      if (!v || v->empty()) return "--batch needs a file name ('-' for standard input)";
      o.batch = *v;
    } else if (a == "--html") {
      const auto v = value("--html");
      if (!v || v->empty()) return "--html needs a file name";
      o.html_file = *v;
    } else if (a == "--png") {
      const auto v = value("--png");
      if (!v || v->empty()) return "--png needs a directory";
      o.png_dir = *v;
    } else if (a == "--") {
      for (++i; i < argc; ++i) positional.push_back(argv[i]);
    } else if (looks_like_option(a)) {
      if (a[1] == '-') return "unknown option " + a + " (tangra-solve --help lists the options)";
      return "unknown option " + a + " (an EXPRESSION that begins with '-' goes after --, e.g. "
             "tangra-solve -- " + a + ")";
    } else {
      positional.push_back(a);
    }
  }
  if (o.help || o.version) {
    const char* which = o.help ? "--help" : "--version";
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (a != which && !(o.help && a == "-h"))
        return "'" + a + "' does not go with " + which + ": tangra-solve " + which +
               " stands alone";
    }
    return {};
  }
  if (o.batch.empty()) {
    if (positional.size() != 1) return "give exactly one EXPRESSION (or --batch FILE)";
    o.expression = positional[0];
  } else if (!positional.empty()) {
    return "give either an EXPRESSION or --batch FILE, not both";
  }
  return {};
}

// ---- the terminal channel -------------------------------------------------------------

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void on_interrupt(int) { g_interrupted = 1; }

// Messages go to standard error as they come (and into the JSON record);
// questions are asked on the terminal when there is one, else answered by
// --yes / --no. Ctrl-C is the stop request.
class TerminalChannel : public UserChannel {
 public:
  struct Entry {
    std::string text;
    bool question = false;
    bool answer = false;
  };

  TerminalChannel(bool echo, std::optional<bool> answer) : echo_(echo), answer_(answer) {}

  void show_message(std::string_view text) override {
    entries.push_back({std::string(text)});
    if (echo_) std::cerr << label << escaped(text) << "\n";
  }
  using UserChannel::show_message;

  bool ask_yes_no(std::string_view question) override {
    bool yes = answer_.value_or(true);
    if (!answer_ && isatty(STDIN_FILENO)) {
      std::cerr << label << escaped(question) << " [y/n] " << std::flush;
      std::string line;
      yes = std::getline(std::cin, line) && !line.empty() && (line[0] == 'y' || line[0] == 'Y');
    } else if (echo_) {
      std::cerr << label << escaped(question) << " " << (yes ? "yes" : "no") << "\n";
    }
    entries.push_back({std::string(question), true, yes});
    return yes;
  }

  bool stop_requested() override { return g_interrupted != 0; }

  std::vector<Entry> entries;
  std::string label;  // put before every message: "line 3: " in a batch

 private:
  bool echo_;
  std::optional<bool> answer_;
};

// ---- reading a problem -------------------------------------------------------------------

struct Problem {
  std::string input;
  std::string expression;          // expression notation
  std::string refusal;             // why it was refused, when it was
  bool refusal_shown = false;      // the checks have shown it already
  std::string hint;                // what to do instead, beside a refusal of the checks
  std::vector<std::string> notes;  // how spellings that could be misread were read
};

// Reads the problem; on refusal the message has been shown through the
// channel (typed input) or is returned (raw input).
Problem read_problem(Context& cx, const TerminalChannel& channel, const Options& o,
                     const std::string& input) {
  Problem p;
  p.input = input;
  if (o.raw) {
    p.refusal = validate_expression(input);
    if (p.refusal.empty()) {
      // The solver works on the canonical form: redundant brackets and signs
      // go before the problem is stored, as the translation of typed input does.
      cx.variables = variable_letters(input);
      cx.root_display = true;
      p.expression = input;
      try {
        normalise(cx, p.expression);
      } catch (const InternalError& e) {
        p.refusal = e.message();
        p.expression.clear();
      }
    }
    return p;
  }
  TypedProblem typed;
  const bool read = read_typed_problem(cx, input, !o.find, typed);
  p.notes = typed.notes;
  if (!o.json)
    for (const auto& n : p.notes) std::cerr << channel.label << "Note: " << escaped(n) << "\n";
  if (!read) {
    const bool by_checks = typed.expression.empty() && typed.error == "The expression was refused.";
    p.refusal = by_checks && !channel.entries.empty() ? channel.entries.back().text : typed.error;
    p.refusal_shown = by_checks && !channel.entries.empty();
    return p;
  }
  p.expression = typed.expression;
  const char v = typed.unwrapped_variable;
  if (v != '\0' && cx.variables.empty()) cx.variables = std::string(1, v);
  if (v != '\0' && cx.variables.size() == 1 && cx.variables[0] != v)
    p.refusal = "The problem is in " + cx.variables + ", but d/d" + std::string(1, v) +
                " asks for the derivative with respect to " + std::string(1, v) +
                ": differentiate it with respect to " + cx.variables + " by typing it without d/d" +
                std::string(1, v) + ", or use --find.";
  return p;
}

// ---- printing ---------------------------------------------------------------------------------

std::string shown_expression(SolutionDisplay& display, const Options& o, const Step& step) {
  const std::string_view e = without_continuation(step.expression);
  std::string out = o.raw_notation ? std::string(e) : display.linear(e, step.root_display);
  return is_continued(step.expression) ? "= " + out : out;
}

// The width sentences are wrapped at: the terminal's, or 80 columns when
// standard output is no terminal.
int terminal_width() {
  winsize size{};
  if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20)
    return size.ws_col;
  return 80;
}

// A step's sentence as the terminal shows it; --notation raw keeps the
// solver's own text.
std::string shown_description(SolutionDisplay& display, const Options& o, const Step& step,
                              int width) {
  if (o.raw_notation) return step.description;
  return display.sentence_lines(step.description, step.root_display, width);
}

// Each line is put together and written at once; a conversion that shows a
// message is done before its line is written, as the line's pieces were
// written only after it before.
void print_text(Context& cx, SolutionDisplay& display, const Options& o, const Problem& p) {
  const int width = terminal_width();
  const SolutionRecord& r = cx.record;
  std::string line = o.find ? "Find: " : "Differentiate: ";
  line += o.raw_notation
              ? p.expression
              : display.linear(p.expression, r.current >= 0 ? r.at(0).root_display : true);
  line += '\n';
  std::cout << line;
  std::vector<int> shown;
  if (o.all) {
    for (int i = 0; i <= r.current; ++i) shown.push_back(i);
  } else {
    // As the viewer walks the solution at this depth.
    shown = shown_steps(r, o.depth);
  }
  // Outside --all, an expression the same as the one printed just before
  // (the last step's, or one that differs only in how roots are drawn) is
  // not printed again: the step's sentence stands alone.
  std::string before;
  for (int i : shown) {
    const Step& s = r.at(i);
    line = "\n";
    if (o.all) {
      line += '[';
      line += std::to_string(i);
      line += "] depth ";
      line += std::to_string(s.depth);
      line += ", kind ";
      line += std::to_string(s.kind);
      line += '\n';
    }
    std::cout << line;
    line = shown_description(display, o, s, width);
    line += '\n';
    std::cout << line;
    std::string e = shown_expression(display, o, s);
    const std::string bare = e.rfind("= ", 0) == 0 ? e.substr(2) : e;
    if (o.all || bare != before) {
      line = "    ";
      line += e;
      line += '\n';
      std::cout << line;
    }
    before = bare;
  }
}

const char* status_name(SolveStatus s) {
  switch (s) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::Unsolved: return "unsolved";
    case SolveStatus::Abandoned: return "abandoned";
  }
  return "abandoned";
}

// The steps 0 to last (-1: none) are printed.
void print_json(Context& cx, SolutionDisplay& display, const Options& o, const Problem& p,
                const char* status, const TerminalChannel& channel, const std::string& variable,
                int last) {
  JsonWriter j;
  j.begin_object();
  j.key("mode").value(o.find ? "find" : "differentiate");
  j.key("input").value(p.input);
  j.key("problem").value(p.expression);
  j.key("variable").value(variable);
  j.key("status").value(status);
  if (!p.refusal.empty()) j.key("refusal").value(p.refusal);
  if (!p.hint.empty()) j.key("hint").value(p.hint);
  j.key("notes").strings(p.notes);
  j.key("steps").begin_array();
  const SolutionRecord& r = cx.record;
  for (int i = 0; i <= last; ++i) {
    const Step& s = r.at(i);
    j.begin_object();
    j.key("index").value(i);
    j.key("depth").value(s.depth);
    j.key("kind").value(s.kind);
    j.key("rule").value(step_rule_name(s.kind));
    j.key("root_display").value(s.root_display);
    j.key("expression").value(without_continuation(s.expression));
    j.key("display").value(display.linear(without_continuation(s.expression), s.root_display));
    j.key("latex").value(display.markup(without_continuation(s.expression), s.root_display, true));
    j.key("description").value(s.description);
    j.key("description_display")
        .value(display.sentence_text(s.description, s.root_display));
    j.end_object();
  }
  j.end_array();
  j.key("result").value(last >= 0 ? without_continuation(r.at(last).expression)
                                  : std::string_view());
  j.key("messages").begin_array();
  for (const auto& m : channel.entries) {
    j.begin_object();
    j.key("text").value(m.text);
    if (m.question) j.key("answer").value(m.answer ? "yes" : "no");
    j.end_object();
  }
  j.end_array();
  j.end_object();
  std::cout << j.str() << "\n";
}

// ---- solving one problem -----------------------------------------------------------------------

// Where a problem of a batch stands: its number among the problems and its
// line of the file (both 0 for a single problem).
struct BatchPlace {
  int number = 0;
  int line = 0;
};

// The sections of the --html page, one for each problem.
using HtmlSections = std::vector<std::string>;

int solve_one(Context& cx, TerminalChannel& channel, SolutionDisplay& display, const Options& o,
              const std::string& input, HtmlSections& html, BatchPlace place = {}) {
  channel.entries.clear();
  // The record is freed when the problem is done, however it ends.
  const ScopeExit free_record([&cx] { free_steps(cx); });
  Problem p = read_problem(cx, channel, o, input);
  std::string variable;
  const char* status = "rejected";
  int code = kExitRefused;
  bool refused = !p.refusal.empty();
  bool abandoned = false;  // nothing of an abandoned solve is shown
  if (refused && !p.refusal_shown && !o.json) {
    std::cerr << channel.label << escaped(p.refusal) << "\n";
  }
  if (!refused && p.expression.empty()) {
    p.refusal = "There is nothing to solve: the expression is empty.";
    if (!o.json) std::cerr << channel.label << escaped(p.refusal) << "\n";
    refused = true;
  }
  if (!refused) {
    refused = o.find ? !check_find_command(cx, p.expression)
                     : !check_differentiate_command(cx, p.expression, variable);
    if (refused) p.refusal = channel.entries.empty() ? "" : channel.entries.back().text;
    if (refused && !o.find && has_derivative(p.expression))
      p.hint = "d/dx inside an expression needs --find; a d/dx around the whole problem can "
               "be left out.";
    if (refused && !o.find && has_integral(p.expression))
      p.hint = "An integral is worked out with --find.";
    if (!p.hint.empty() && !o.json) std::cerr << channel.label << escaped(p.hint) << "\n";
  }
  if (!refused && o.find) variable = cx.variables;  // the letters the problem used
  if (!refused) {
    std::string problem = p.expression;
    const SolveOutcome outcome =
        o.find ? run_find(cx, problem) : run_differentiate(cx, problem, variable);
    status = status_name(outcome.status);
    if (outcome.stopped) {
      code = kExitStopped;
      status = "stopped";
    } else if (outcome.status == SolveStatus::Abandoned) {
      code = kExitAbandoned;
    } else {
      code = outcome.status == SolveStatus::Solved ? kExitSolved : kExitUnsolved;
    }
    abandoned = outcome.status == SolveStatus::Abandoned;
  }
  const int last_shown = refused || abandoned ? -1 : cx.record.current;
  if (o.json) {
    print_json(cx, display, o, p, status, channel, variable, last_shown);
  } else if (!refused && code != kExitAbandoned && code != kExitStopped) {
    print_text(cx, display, o, p);
  }
  if (!o.html_file.empty())
    html.push_back(html_section(cx, display, o.find, p.input,
                                refused ? std::string() : p.expression, last_shown, p.refusal));
  if (!o.png_dir.empty() && last_shown >= 0) {
    std::string error;
    std::string dir = o.png_dir;
    if (place.number > 0) {
      char folder[16];
      std::snprintf(folder, sizeof folder, "/%03d", place.number);
      dir += folder;
    }
    if (!write_step_pictures(cx, o.display, dir, o.all ? 1000 : o.depth, error)) {
      std::cerr << channel.label << "tangra-solve: " << escaped(error) << "\n";
      if (code == kExitSolved) code = kExitRefused;
    }
  }
  return code;
}

// Standard output flushed; false when what was printed could not all be
// written (a full disk, a closed standard output, a reader that went away),
// with the system's reason.
// The first failure's reason is kept: later attempts see only a failed stream.
bool output_written(std::string& reason) {
  static std::string first_reason;
  errno = 0;
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && std::cout.good() && !std::ferror(stdout)) return true;
  if (first_reason.empty()) first_reason = errno != 0 ? std::strerror(errno) : "write error";
  reason = first_reason;
  return false;
}

// Why the batch file cannot be read, or an empty string when it can.
std::string batch_file_problem(const std::string& name) {
  struct stat st {};
  if (name == "-") {
    if (fcntl(STDIN_FILENO, F_GETFD) == -1) return "standard input is closed";
    if (fstat(STDIN_FILENO, &st) == 0 && S_ISDIR(st.st_mode)) return "standard input is a directory";
    return {};
  }
  if (stat(name.c_str(), &st) != 0)
    return "cannot read " + escaped(name) + ": " + std::strerror(errno);
  if (S_ISDIR(st.st_mode))
    return "cannot read " + escaped(name) + ": it is a directory, not a file of problems";
  return {};
}

// A line of a batch file that holds no problem: blank, or a comment.
bool is_blank_or_comment(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

int run_batch(Context& cx, TerminalChannel& channel, SolutionDisplay& display, const Options& o,
              HtmlSections& html) {
  const std::string problem = batch_file_problem(o.batch);
  if (!problem.empty()) {
    std::cerr << "tangra-solve: " << problem << "\n";
    return kExitRefused;
  }
  std::ifstream file;
  std::istream* in = &std::cin;
  if (o.batch != "-") {
    file.open(o.batch);
    if (!file) {
      std::cerr << "tangra-solve: cannot read " << escaped(o.batch) << ": " << std::strerror(errno)
                << "\n";
      return kExitRefused;
    }
    in = &file;
  }
  int worst = kExitSolved;
  BatchPlace place;
  std::string line;
  while (std::getline(*in, line)) {
    ++place.line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (is_blank_or_comment(line)) continue;
    if (!o.json && place.number > 0) std::cout << "\n----------------------------------------\n";
    ++place.number;
    channel.label = "line " + std::to_string(place.line) + ": ";
    const int code = solve_one(cx, channel, display, o, line, html, place);
    if (code > worst) worst = code;
    if (code == kExitStopped) break;
    std::string reason;
    if (!output_written(reason)) break;  // reported by the caller
  }
  // Ctrl-C while waiting for the next line ends the wait (the handler does
  // not restart the read).
  if (g_interrupted) return kExitStopped;
  if (in->bad()) {
    channel.label.clear();
    std::cerr << "tangra-solve: cannot read "
              << (o.batch == "-" ? std::string("standard input") : escaped(o.batch)) << "\n";
    if (worst < kExitRefused) worst = kExitRefused;
  }
  return worst;
}

}  // namespace

int solve_main(int argc, char** argv) {
  Options o;
  const std::string usage_error = parse_options(argc, argv, o);
  // A reader that goes away (tangra-solve ... | head) is a write error
  // reported below, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  std::string reason;
  if (!usage_error.empty()) {
    std::cerr << "tangra-solve: " << escaped(usage_error) << "\n\n" << kUsage;
    return kExitRefused;
  }
  if (o.help || o.version) {
    std::cout << (o.help ? kUsage : kVersion);
    if (output_written(reason)) return kExitSolved;
    std::cerr << "tangra-solve: cannot write standard output: " << reason << "\n";
    return kExitRefused;
  }
  struct sigaction interrupt {};
  interrupt.sa_handler = on_interrupt;
  sigemptyset(&interrupt.sa_mask);
  interrupt.sa_flags = 0;  // no SA_RESTART: Ctrl-C also ends a wait for input
  sigaction(SIGINT, &interrupt, nullptr);
  if (!o.png_dir.empty()) {
    // Every font of the pictures is checked before the first solve.
    std::string error;
    if (!picture_fonts_load(error)) {
      std::cerr << "tangra-solve: " << escaped(error) << "\n";
      return kExitRefused;
    }
  }
  TerminalChannel channel(!o.json, o.answer);
  Context cx(channel);
  // One display for the whole run: the problems of a batch share many
  // expressions (x^2, SIN(x) in their sentences).
  SolutionDisplay display(cx, o.display);
  HtmlSections html;
  int code = o.batch.empty() ? solve_one(cx, channel, display, o, o.expression, html)
                             : run_batch(cx, channel, display, o, html);
  if (!o.html_file.empty()) {
    std::ofstream page(o.html_file, std::ios::binary);
    page << html_page(html);
    if (!page.flush()) {
      std::cerr << "tangra-solve: cannot write " << escaped(o.html_file) << "\n";
      if (code == kExitSolved) code = kExitRefused;
    }
  }
  if (!output_written(reason)) {
    std::cerr << "tangra-solve: cannot write standard output: " << reason << "\n";
    if (code == kExitSolved) code = kExitRefused;
  }
  return code;
}

}  // namespace tangra::cli
