// The interactive program run whole on the headless presenter: start-up
// with its messages and exit codes, the main loop, the commands and their
// checks, read through the state snapshots the scripts write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands.h"
#include "app/main_loop.h"
#include "app/plain_solution.h"
#include "app/shell.h"
#include "app/shell_constants.h"
#include "app/typed_problem.h"
#include "app/startup.h"
#include "core/solution_record.h"
#include "platform/keyboard.h"
#include "platform/script.h"
#include "support/oracle.h"
#include "ui/data_files.h"
#include "ui/headless_presenter.h"

namespace tangra::app {
namespace {

namespace fs = std::filesystem;

// A file that isn't there reads as an empty text. A snapshot the script never reached therefore
// fails the checks that look for something in it, but would pass a check that something is absent.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of its own for each run's snapshots and data files.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the X characters, so this must be an array of its own and
    // not a pointer to a literal.
    char name[] = "/tmp/tangra-test-XXXXXX";
    path_ = mkdtemp(name);
  }
  // The folder goes with the object, so a copy would delete it under the first one. Run holds a
  // TempDir and is handed out by unique_ptr, which keeps a single owner.
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The data folder as TANGRA_DATA names it, for the runs that need fonts
// missing or broken; put back afterwards.
class DataFolder {
 public:
  // The environment belongs to the whole process, so the change holds for every run made while
  // this object lives. The tests declare it after the TempDir it names, so the variable is put
  // back before that folder is deleted.
  explicit DataFolder(const fs::path& dir) {
    // The value is copied before setenv runs, because the pointer from getenv may not outlive the
    // change.
    if (const char* old = std::getenv("TANGRA_DATA")) old_ = old;
    setenv("TANGRA_DATA", dir.c_str(), 1);
  }
  ~DataFolder() {
    // An empty old_ means there was nothing to restore, so the variable is removed and not set to
    // an empty text.
    if (old_.empty()) unsetenv("TANGRA_DATA");
    else setenv("TANGRA_DATA", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// The default list is the set with which a V5 run starts; tests pass a shorter list to leave one
// out. They call this before making their DataFolder, while TANGRA_DATA is still as it was.
void copy_fonts(const fs::path& to, std::vector<std::string> names = {"MEDIUM.FNT", "SMALL.FNT", "ICON2"}) {
  for (const std::string& n : names) fs::copy_file(data_path(n), to / n, fs::copy_options::overwrite_existing);
}

// A text screen whose key does something first (a disk put in).
class ActingTextScreen : public platform::RecordedTextScreen {
 public:
  // The keys go to the recorded screen, which hands them out as usual; on_key runs once for each
  // key read.
  ActingTextScreen(std::string keys, std::function<void()> on_key)
      : platform::RecordedTextScreen(std::move(keys)), on_key_(std::move(on_key)) {}
  int read_key() override {
    // The action comes before the key is returned, so whatever it does is already in place when
    // the program acts on the key.
    if (on_key_) on_key_();
    return platform::RecordedTextScreen::read_key();
  }

 private:
  std::function<void()> on_key_;
};

// The outcome of one whole run. The folder lives as long as this object, so snapshots can be read
// after the program has ended, but not after the Run is gone.
struct Run {
  int code = -1;
  std::string out;  // the text screen
  std::string err;
  TempDir dir;
  // Takes the short name used in the script, since run placed the file in this folder.
  std::string state(const std::string& name) const { return read_file(dir.path() / name); }
};

// The loop's tests type problems on one line (the typed-problem form); the
// runs through the expression editor are marked as such.
CommandHooks typed_hooks() {
  // Only the editor is swapped. The other hooks stay as in standard_hooks, so solving and viewing
  // go through the usual path.
  CommandHooks h = standard_hooks();
  h.edit_problem = edit_typed_problem;
  return h;
}

// The settings a test may change; the defaults suit the runs that only follow the keys.
struct RunOptions {
  // Left empty in most tests; the run without arguments below then reports a VGA card and display.
  std::optional<platform::VideoBios> adapter;
  long free_memory = platform::kDefaultFreeMemory;
  // Must point to a RecordedTextScreen or a class derived from it, because run casts it back to
  // read the output. Null means that run uses a screen of its own.
  platform::TextScreen* text = nullptr;
  CommandHooks hooks = typed_hooks();
};

// Runs tangra with the arguments and the script; "state NAME" and "snap
// NAME" in the script write into the run's folder.
std::unique_ptr<Run> run(std::vector<std::string> args, std::string script, RunOptions o = {}) {
  auto r = std::make_unique<Run>();
  std::string text;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // Only the two commands that write files are changed; the other lines pass through as they
    // are.
    if (line.rfind("state ", 0) == 0 || line.rfind("snap ", 0) == 0) {
      const std::size_t blank = line.find(' ');
      // Keeps the command and its blank and puts the folder before the name: "state s.json"
      // becomes "state", a blank and the full path of s.json in this run's folder.
      line = line.substr(0, blank + 1) + (r->dir.path() / line.substr(blank + 1)).string();
    }
    text += line + "\n";
  }
  std::vector<platform::ScriptCommand> commands;
  platform::ScriptError error;
  // A script that doesn't parse marks the test as failed with the parser's message, but the run
  // still goes ahead with what was read.
  EXPECT_TRUE(platform::parse_script(text, commands, error)) << error.text();
  platform::RecordedTextScreen recorded;
  std::ostringstream errors;
  RunSetup setup;
  setup.args = std::move(args);
  setup.settings.presenter = platform::PresenterKind::Headless;
  setup.settings.adapter = o.adapter;
  setup.settings.free_memory = o.free_memory;
  // The setup holds plain pointers to the screen and the error stream. Both are locals declared
  // before it, so they are still there when run_tangra returns and their text is copied out.
  setup.text = o.text ? o.text : &recorded;
  setup.errors = &errors;
  setup.hooks = o.hooks;
  // The parsed commands go in through a ready presenter, so no script file is needed.
  setup.presenter = std::make_unique<ui::HeadlessPresenter>(std::move(commands));
  r->code = run_tangra(std::move(setup));
  // The cast relies on the rule for RunOptions::text; nothing checks it at run time.
  r->out = o.text ? static_cast<platform::RecordedTextScreen*>(o.text)->output : recorded.output;
  r->err = errors.str();
  return r;
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// ---- start-up ----------------------------------------------------------------------------

TEST(TangraStartup, NoArgumentsPrintsTheAdapterAndUsage) {
  // With no V option the card is named and the usage printed, and the run stops with the start-up
  // code. The start and the end of the text are checked here, the whole usage text in the video
  // mode tests.
  const auto r = run({}, "");
  EXPECT_EQ(r->code, kExitStartup);
  EXPECT_EQ(r->out.rfind("\n*** You have a VGA card and a VGA display ***\n\n\nUsage: TANGRA V#\n", 0), 0u) << r->out;
  EXPECT_TRUE(r->out.ends_with("if you are using TANGRUN.BAT.\nRun aborted.\n")) << r->out;
}

// Follows a V option through to the screen that is opened. CGA can't be chosen by V0 but starts
// with V1, which shows that a named mode goes past the automatic choice.
TEST(TangraStartup, VideoOptionOnEachAdapter) {
  struct Case {
    const char* adapter;
    const char* args;
    int code;
    const char* screen;  // the snapshot's screen, or the end of the text printed
  };
  const Case cases[] = {
      {"vga", "V0", kExitQuit, "\"screen\":{\"width\":640,\"height\":350,\"colours\":16}"},
      {"ega-colour", "v0", kExitQuit, "\"screen\":{\"width\":640,\"height\":350,\"colours\":16}"},
      {"ega-mono", "V0", kExitQuit, "\"screen\":{\"width\":640,\"height\":350,\"colours\":2}"},
      {"hercules", "V0", kExitQuit, "\"screen\":{\"width\":720,\"height\":348,\"colours\":2}"},
      {"cga", "V0", kExitStartup, "TANGRUN.BAT.\nRun aborted.\n"},
      {"vga", "V12", kExitStartup, "TANGRUN.BAT.\nRun aborted.\n"},
      {"cga", "V1", kExitQuit, "\"screen\":{\"width\":320,\"height\":200,\"colours\":4}"},
      {"vga", "V7", kExitQuit, "\"screen\":{\"width\":640,\"height\":480,\"colours\":16}"},
      {"mda", "V5", kExitStartup, "Sorry, no graphics on a Monchrome Display Card\n"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.adapter = platform::emulated_adapter(c.adapter);
    // The same script serves all rows. In the rows that fail at start-up it isn't reached, so no
    // snapshot exists and the printed text is compared instead.
    const auto r = run({c.args}, "state s.json\nkey Q\nkey Y\n", o);
    EXPECT_EQ(r->code, c.code) << c.adapter << " " << c.args << r->out << r->err;
    if (c.code == kExitQuit)
      EXPECT_TRUE(has(r->state("s.json"), c.screen)) << c.adapter << " " << r->state("s.json");
    else
      EXPECT_TRUE(r->out.ends_with(c.screen)) << c.adapter << " " << r->out;
  }
  // The table looks only at the end of the output, so the complaint at its start is checked here.
  RunOptions o;
  o.adapter = platform::emulated_adapter("vga");
  EXPECT_EQ(run({"V12"}, "", o)->out.rfind("Illegal video option - '12'\n\n*** You have a VGA card", 0), 0u);
}

// One unknown letter ends the run although V5 before it is valid. The second run shows the options
// in lower case and in another order.
TEST(TangraStartup, UnknownOptionEndsTheRun) {
  const auto r = run({"V5", "Q"}, "");
  EXPECT_EQ(r->code, kExitStartup);
  EXPECT_EQ(r->out.rfind("Note; unrecognised startup option 'Q'.\nValid options are:\n", 0), 0u) << r->out;
  EXPECT_TRUE(r->out.ends_with("\nRun ends.\n"));
  EXPECT_EQ(run({"m", "p3", "v5"}, "key Q\nkey Y\n")->code, kExitQuit);
}

TEST(TangraStartup, NotEnoughMemory) {
  RunOptions o;
  // Below the 1,080 that enough_memory asks for mode 5 even when it needs no save space.
  o.free_memory = 1000;
  const auto r = run({"V5"}, "", o);
  EXPECT_EQ(r->code, kExitStartup);
  EXPECT_EQ(r->out, "Not enough memory for video mode.\nRun aborted.\n");
}

// Three runs share one data folder: the named font is absent, then present, and then an argument
// that is no font name at all is passed and ignored.
TEST(TangraStartup, FontFileArgument) {
  TempDir data;
  copy_fonts(data.path());
  DataFolder folder(data.path());
  // Named, but not there.
  auto r = run({"V5", "BIG.@"}, "");
  EXPECT_EQ(r->code, kExitStartup);
  EXPECT_EQ(r->out,
            "The font file 'BIG.@' is missing from the current directory, or is \ncorrupted.  Run ends.\n");
  // There: it is the description font.
  fs::copy_file(data.path() / "MEDIUM.FNT", data.path() / "BIG.@");
  r = run({"V5", "BIG.@"}, "key Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->out;
  // ".@" alone is neither a font file nor an option.
  r = run({"V5", ".@"}, "key Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->out;
}

// The file is there but its content is no font. The message is the same as for a missing file, and
// it names the font that failed.
TEST(TangraStartup, CorruptFontFile) {
  TempDir data;
  copy_fonts(data.path(), {"MEDIUM.FNT", "ICON2"});
  std::ofstream(data.path() / "SMALL.FNT") << "not a font";
  DataFolder folder(data.path());
  const auto r = run({"V5"}, "");
  EXPECT_EQ(r->code, kExitStartup);
  EXPECT_EQ(r->out,
            "The font file 'SMALL.FNT' is missing from the current directory, or is \ncorrupted.  Run ends.\n");
}

TEST(TangraStartup, DiskPromptWhileTheMainFontIsMissing) {
  TempDir data;
  copy_fonts(data.path(), {"SMALL.FNT", "ICON2"});
  // Looked up before DataFolder points TANGRA_DATA at the folder that lacks this font; the second
  // run copies from here.
  const std::string medium = data_path("MEDIUM.FNT");
  DataFolder folder(data.path());
  const std::string prompt = "\nInsert Disk No. 2, then press any key, ( ESC to quit ).\n\n";
  {
    // Esc: the run ends with the font's message.
    platform::RecordedTextScreen text;  // no keys: Esc
    RunOptions o;
    // Passed in from outside so that the test decides which keys the disk prompt receives.
    o.text = &text;
    const auto r = run({"V5"}, "", o);
    EXPECT_EQ(r->code, kExitStartup);
    EXPECT_EQ(r->out, prompt + "The font file 'MEDIUM.FNT' is missing from the current directory, or is \n"
                               "corrupted.  Run ends.\n");
  }
  {
    // A key, the disk is in: the run goes on, and Quit asks for the first
    // disk back.
    ActingTextScreen text("aa", [&] { fs::copy_file(medium, data.path() / "MEDIUM.FNT", fs::copy_options::overwrite_existing); });
    RunOptions o;
    // The first key answers the disk prompt and the copy makes the font appear. The second answers
    // the request for the first disk on leaving. The action runs for both, so its copy must be
    // allowed to overwrite.
    o.text = &text;
    const auto r = run({"V5"}, "key Q\nkey Y\n", o);
    EXPECT_EQ(r->code, kExitQuit) << r->err;
    EXPECT_EQ(r->out, prompt + "Now please insert Disk No.1, then press any key\n\n");
    // Exactly two keys: one prompt was enough to find the font, and the closing message waited for
    // its key.
    EXPECT_EQ(text.keys_read, 2);
  }
}

TEST(TangraStartup, BadScriptsAndEndedInput) {
  // S opens the pull-down and then there is no more input. The run must end with a code of its own
  // instead of waiting.
  const auto r = run({"V5"}, "key S\n");  // the script runs out in the pull-down
  EXPECT_EQ(r->code, kExitInputEnded);
  EXPECT_TRUE(has(r->err, "the script ended")) << r->err;
  // A picture that cannot be written ends the run with its own exit code.
  std::vector<platform::ScriptCommand> commands;
  // This run is set up by hand because run would move the path of the snap command into its own
  // folder, where the picture could be written.
  platform::ScriptError parse_error;
  ASSERT_TRUE(platform::parse_script("snap /nonexistent-folder/a.png\nkey Q\nkey Y\n", commands, parse_error));
  platform::RecordedTextScreen text;
  std::ostringstream errors;
  RunSetup setup;
  setup.args = {"V5"};
  setup.settings.presenter = platform::PresenterKind::Headless;
  setup.text = &text;
  setup.errors = &errors;
  setup.hooks = standard_hooks();
  setup.presenter = std::make_unique<ui::HeadlessPresenter>(std::move(commands));
  // The Q and Y after the snap would give the quit code, so this code shows that the failed
  // picture ended the run.
  EXPECT_EQ(run_tangra(std::move(setup)), kExitSettings);
  EXPECT_TRUE(has(errors.str(), "/nonexistent-folder/a.png")) << errors.str();
  // A malformed script is refused, with its line, before anything runs.
  TempDir dir;
  std::ofstream(dir.path() / "bad.txt") << "key S\nkee D\n";
  platform::PlatformSettings s;
  s.presenter = platform::PresenterKind::Headless;
  s.script_path = (dir.path() / "bad.txt").string();
  std::string error;
  // Starts at 0, so the value checked below must come from make_presenter. A null result goes
  // together with a filled error and code.
  int code = 0;
  EXPECT_EQ(make_presenter(s, error, code), nullptr);
  EXPECT_EQ(code, kExitSettings);
  EXPECT_TRUE(has(error, "line 2")) << error;
  s.script_path = (dir.path() / "none.txt").string();
  EXPECT_EQ(make_presenter(s, error, code), nullptr);
  EXPECT_TRUE(has(error, "cannot read the script")) << error;
}

// ---- the main loop and its commands ----------------------------------------------------------

TEST(TangraLoop, InstructionsMenuAndQuit) {
  // Walks the menu once: S opens Solve, Esc closes it, Q asks and N declines, then Alt with Q asks
  // again and Y leaves.
  const auto r = run({"V5"}, "state start.json\nkey S\nstate solve.json\nkey Esc\nkey Q\nstate quit.json\nkey N\n"
                             "state declined.json\nalt Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("start.json"), "\"items\":[\"Help\",\"Solve\",\"Quit\"],\"open\":null"))
      << r->state("start.json");
  EXPECT_TRUE(has(r->state("solve.json"), "{\"label\":\"Differentiate\",\"hotkey\":\"D\""));
  EXPECT_TRUE(has(r->state("solve.json"), "\"Integrate\""));
  EXPECT_TRUE(has(r->state("quit.json"), "\"message\":\"Are you SURE you want to quit?\""));
  // The key is missing from the snapshot once the question is closed, so its absence shows that N
  // took the message away.
  EXPECT_FALSE(has(r->state("declined.json"), "\"message\""));
  // Once in graphics mode, a normal run leaves nothing on the text screen.
  EXPECT_EQ(r->out, "");
}

TEST(TangraLoop, NumLockNoteOnce) {
  // The first S brings the note, which takes an Enter, and Esc then closes the menu. The second S
  // opens the menu with Num Lock still on and must show no message.
  const auto r = run({"V5"}, "numlock on\nkey S\nstate note.json\nkey Enter\nkey Esc\nkey S\nstate again.json\n"
                             "key Esc\nkey Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("note.json"), "\"message\":\"Note: it is recommended that 'Num Lock' should be off.\""))
      << r->state("note.json");
  EXPECT_FALSE(has(r->state("again.json"), "\"message\""));
  // Option M: never.
  const auto m = run({"V5", "M"}, "numlock on\nkey S\nstate note.json\nkey Esc\nkey Q\nkey Y\n");
  EXPECT_FALSE(has(m->state("note.json"), "Num Lock"));
}

// Integrate shows a notice and solves nothing; Enter closes it, and the Esc after it closes the
// menu.
TEST(TangraLoop, IntegrateNotice) {
  const auto r = run({"V5"}, "key S\nkey I\nstate notice.json\nkey Enter\nkey Esc\nkey Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("notice.json"), "\"kind\":\"integrate_notice\"")) << r->state("notice.json");
  EXPECT_TRUE(has(r->state("notice.json"), std::string(kIntegrateLines[0])));
}

TEST(TangraLoop, HelpReportsAMissingFile) {
  // Only the fonts are copied, so the help file is sure to be missing. The message is closed with
  // Enter and the main loop goes on to Quit.
  TempDir data;
  copy_fonts(data.path());
  DataFolder folder(data.path());
  const auto r = run({"V5"}, "key H\nstate help.json\nkey Enter\nkey Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("help.json"), "\"message\":\"Can't find file GENERAL.HLP on default drive.\""))
      << r->state("help.json");
}

TEST(TangraLoop, EmptyProblemReturnsQuietly) {
  // Enter on an empty line is no mistake: no message comes up. Unlike after a refusal, no keys are
  // queued to open the editor again, which the empty pending_keys shows.
  const auto r = run({"V5"}, "key S\nkey D\nstate form.json\nkey Enter\nstate back.json\nkey Esc\nkey Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("form.json"), "\"kind\":\"typed_problem\"")) << r->state("form.json");
  EXPECT_TRUE(has(r->state("form.json"), std::string(kDifferentiatePrompt)));
  const std::string back = r->state("back.json");
  EXPECT_TRUE(has(back, "\"windows\":[]")) << back;
  EXPECT_TRUE(has(back, "\"pending_keys\":\"\"")) << back;
}

// Enter closes the message and the editor comes back with the text as typed, so the student can
// mend it. The script then needs two Esc keys, one for the editor and one for the menu.
TEST(TangraLoop, DifferentiateRefusalsReopenTheEditor) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"x y", "There can only be ONE variable. You are using x and y."},
      {"d/dx(x^2)", "Using the differentiation symbol with the 'Differentiate' option is a mistake."},
  };
  for (const Case& c : cases) {
    const auto r = run({"V5"}, std::string("key S\nkey D\ntype ") + c.typed +
                                   "\nkey Enter\nstate message.json\nkey Enter\nstate reopened.json\nkey Esc\n"
                                   "key Esc\nkey Q\nkey Y\n");
    EXPECT_EQ(r->code, kExitQuit) << r->err;
    EXPECT_TRUE(has(r->state("message.json"), std::string("\"message\":\"") + c.message + "\""))
        << r->state("message.json");
    // "D" chose Differentiate again: the editor is open on the same problem.
    const std::string reopened = r->state("reopened.json");
    EXPECT_TRUE(has(reopened, "\"kind\":\"typed_problem\"")) << reopened;
    EXPECT_TRUE(has(reopened, std::string("\"text\":\"") + c.typed + "\"")) << reopened;
  }
}

// x^2 holds neither symbol, so Find asks first. N leads back to the editor with the Find prompt
// and not to the menu.
TEST(TangraLoop, FindAsksBeforeSolving) {
  const auto r = run({"V5"}, "key S\nkey F\ntype x^2\nkey Enter\nstate ask.json\nkey N\nstate reopened.json\n"
                             "key Esc\nkey Esc\nkey Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("ask.json"),
                  "\"message\":\"Usually differentiation or integral symbols are used with 'Find'. Continue anyway?\""))
      << r->state("ask.json");
  EXPECT_TRUE(has(r->state("reopened.json"), std::string(kFindPrompt))) << r->state("reopened.json");
}

TEST(TangraLoop, DifferentiateSolvesAndTheEditorOpensAgain) {
  // Filled from inside the run, because the shell and its record can't be reached once run
  // returns.
  struct Seen {
    std::string problem, answer;
    int steps = 0;
  } seen;
  RunOptions o;
  // The hook is copied before it is replaced. The new one notes the record and then calls this
  // copy, so the viewer still opens and takes the keys that follow in the script.
  const auto view = o.hooks.view_solution;
  o.hooks.view_solution = [&](Shell& shell) {
    const SolutionRecord& rec = shell.cx.record;
    seen.problem = shell.problem;
    seen.steps = rec.size();
    // Made into a string of its own, so that the answer outlives the record. It is read at the
    // record's current step, before the viewer has had a key.
    seen.answer = std::string(without_continuation(rec.at(rec.current).expression));
    view(shell);
  };
  const auto r = run({"V5"}, "key S\nkey D\ntype x^2 sin x\nkey Enter\nstate solution.json\nkey End\n"
                             "state last.json\nkey N\nstate again.json\nkey Esc\nkey Esc\nkey Q\nkey Y\n", o);
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  // The solution viewer opens on the initial problem under its own bar.
  const std::string solution = r->state("solution.json");
  EXPECT_TRUE(has(solution, "\"viewer\":{\"step\":0,")) << solution;
  EXPECT_TRUE(has(solution, "\"description\":{\"text\":\"The initial problem is to differentiate x^2*SIN(x) with "
                            "respect to x.\"")) << solution;
  EXPECT_TRUE(has(solution, "\"items\":[\"Help\",\"Forward\",\"Backward\",\"Explain\",\"Options\",\"Printer\","
                            "\"New\"]")) << solution;
  // End goes to the last step of the solution.
  EXPECT_TRUE(has(r->state("last.json"), "\"step\":" + std::to_string(seen.steps - 1) + ",")) << r->state("last.json");
  // With more than two steps, the jump to the last one is a real move. Steps count from 0, so the
  // last is steps - 1.
  EXPECT_GT(seen.steps, 2);
  // The answer goes to the oracle with the problem in expression notation, so the test doesn't
  // depend on how the solver writes it.
  EXPECT_TRUE(test::DerivativeMatches("x^2*SIN(x)", seen.answer)) << seen.answer;
  // "SD": the editor is open again on the problem just solved, under the main menu.
  const std::string again = r->state("again.json");
  EXPECT_TRUE(has(again, "\"text\":\"x^2 sin x\"")) << again;
  EXPECT_TRUE(has(again, "\"items\":[\"Help\",\"Solve\",\"Quit\"]")) << again;
}

TEST(TangraLoop, TheExpressionEditorLeadsToTheSolution) {
  RunOptions o;
  // Puts the expression editor back in place of the typed line, so this run goes through the
  // editor that standard_hooks gives.
  o.hooks = standard_hooks();
  // The Right key comes after x^2 and before SIN x, and the problem read from the editor is
  // x^2*SIN(x), with the sine outside the power.
  const auto r = run({"V5", "M"}, "key S\nkey D\nstate editor.json\ntype x^2\nkey Right\ntype SIN x\n"
                                  "key Enter\nstate solution.json\nkey N\nstate again.json\nkey Esc\nkey Esc\n"
                                  "key Q\nkey Y\n", o);
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  const std::string editor = r->state("editor.json");
  EXPECT_TRUE(has(editor, "\"kind\":\"editor_prompt\"")) << editor;
  EXPECT_TRUE(has(editor, std::string(kDifferentiatePrompt))) << editor;
  const std::string solution = r->state("solution.json");
  EXPECT_TRUE(has(solution, "\"description\":{\"text\":\"The initial problem is to differentiate x^2*SIN(x) with "
                            "respect to x.\"")) << solution;
  // New: the editor opens again on the problem.
  EXPECT_TRUE(has(r->state("again.json"), "\"editor\":{\"string\":\"x^2?sinx@\"")) << r->state("again.json");
}

// The same refusal as with typed lines, now through the expression editor: after the message it
// must open with x+y still in it.
TEST(TangraLoop, TheExpressionEditorOpensAgainAfterARefusal) {
  RunOptions o;
  o.hooks = standard_hooks();
  const auto r = run({"V5", "M"}, "key S\nkey D\ntype x+y\nkey Enter\nstate message.json\nkey Enter\n"
                                  "state reopened.json\nkey Esc\nkey Esc\nkey Q\nkey Y\n", o);
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("message.json"), "\"message\":\"There can only be ONE variable. You are using x and y.\""))
      << r->state("message.json");
  const std::string reopened = r->state("reopened.json");
  EXPECT_TRUE(has(reopened, "\"kind\":\"editor_prompt\"")) << reopened;
  EXPECT_TRUE(has(reopened, "\"editor\":{\"string\":\"x+y@\"")) << reopened;
}

TEST(TangraLoop, TheFallbackListsTheSolutionAsText) {
  RunOptions o;
  // With these hooks the solution comes as a plain list with numbered lines, and Enter closes it,
  // where the viewer of the other tests takes N.
  o.hooks = fallback_hooks();
  const auto r = run({"V5"}, "key S\nkey D\ntype x^2 sin x\nkey Enter\nstate solution.json\nkey Enter\n"
                             "key Esc\nkey Esc\nkey Q\nkey Y\n", o);
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("solution.json"), "\"kind\":\"plain_solution\"")) << r->state("solution.json");
  EXPECT_TRUE(has(r->state("solution.json"), "1. The initial problem is to differentiate x^2*SIN(x) with respect to x."));
}

TEST(TangraLoop, TheViewersPrinterMenusUseTheRunsPrinting) {
  // The run is started without a P option, so no printer is set when the dump is asked for.
  const auto r = run({"V5"}, "key S\nkey D\ntype x^2\nkey Enter\ntype OP\nkey F\nstate feed.json\nkey P\nkey D\n"
                             "state dump.json\nkey Esc\nkey N\nkey Esc\nkey Esc\nkey Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("feed.json"), "\"form_feed\":false")) << r->state("feed.json");
  // No printer chosen yet: the dump asks for one first.
  EXPECT_TRUE(has(r->state("dump.json"), "\"kind\":\"list_box\"")) << r->state("dump.json");
  EXPECT_FALSE(has(r->state("dump.json"), "not available"));
}

TEST(TangraLoop, NoLettersIsDifferentiatedWithRespectToX) {
  std::string variable;
  RunOptions o;
  const auto view = o.hooks.view_solution;
  // Notes the variable and then opens the usual viewer, so that the N in the script is still taken
  // by it.
  o.hooks.view_solution = [&](Shell& shell) {
    variable = shell.variable;
    view(shell);
  };
  const auto r = run({"V5"}, "key S\nkey D\ntype 3+4\nkey Enter\nkey N\nkey Esc\nkey Esc\nkey Q\nkey Y\n", o);
  // The problem 3+4 has no letter to differentiate by. The run must still reach the viewer, with x
  // chosen for it.
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_EQ(variable, "x");
}

TEST(TangraLoop, AbandonedSolveShowsNoSolution) {
  bool viewed = false;
  RunOptions o;
  // Replaces the viewer and doesn't call the old one, so the flag is set only if a solution was
  // about to be shown.
  o.hooks.view_solution = [&](Shell&) { viewed = true; };
  // A product of six functions is enough to pass the solver's limit on length. Enter closes the
  // error message, and the next snapshot shows what follows it.
  const auto r = run({"V5"}, "key S\nkey D\ntype sin x cos x tan x ln x sinh x cosh x\nkey Enter\n"
                             "state error.json\nkey Enter\nstate back.json\nkey Esc\nkey Esc\nkey Q\nkey Y\n", o);
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("error.json"), "Problem grows too long")) << r->state("error.json");
  EXPECT_FALSE(viewed);
  // Back at the menu, and the editor opens again on the problem.
  EXPECT_TRUE(has(r->state("back.json"), "\"kind\":\"typed_problem\"")) << r->state("back.json");
}

// Esc waiting when the solve starts reaches its stop poll: the solve is
// abandoned, no solution is shown, and the key does not linger.
TEST(TangraLoop, StopKeyAbandonsTheSolve) {
  bool viewed = false;
  RunOptions o;
  // Copied before the hook is replaced, so that the new hook can call the real editor.
  const auto edit = o.hooks.edit_problem;
  o.hooks.edit_problem = [&](Shell& shell, EditMode mode, std::string_view prompt) {
    // The editor must return before the Esc is pushed; pushed earlier, the editor itself would
    // take it and no solve would start.
    const EditResult r = edit(shell, mode, prompt);
    ui::Event esc;
    esc.kind = ui::EventKind::Key;
    esc.character = platform::kCharEsc;
    esc.scan = platform::scan::kEsc;
    shell.screen.push_event(esc);
    // The editor's result is passed on unchanged, so the solve really starts and finds the key
    // waiting.
    return r;
  };
  o.hooks.view_solution = [&](Shell&) { viewed = true; };
  const auto r = run({"V5"}, "key S\nkey D\ntype x^2 sin x\nkey Enter\nstate back.json\nkey Esc\nkey Esc\nkey Q\nkey Y\n", o);
  // The script has one Esc for the editor and one for the menu. A clean quit shows that the pushed
  // key didn't upset that count.
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_FALSE(viewed);
  // Back at the menu with "SD": the editor is open again on the problem.
  EXPECT_TRUE(has(r->state("back.json"), "\"kind\":\"typed_problem\"")) << r->state("back.json");
}

TEST(TangraLoop, CloseControlAsksQuitsQuestion) {
  // The first close is declined and the loop goes on; the second asks again and Y ends the run
  // with the same code as Quit.
  const auto r = run({"V5"}, "close\nstate ask.json\nkey N\nclose\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  EXPECT_TRUE(has(r->state("ask.json"), "Are you SURE you want to quit?"));
}

// Each command leaves the screen as it found it, pixel for pixel: the
// pictures before and after are the same file.
TEST(TangraLoop, CommandsLeaveTheScreenAsTheyFoundIt) {
  // Each script takes a picture, runs a command and steps out of it fully, then takes the second
  // picture before it quits. A missing Esc would leave a menu or an editor in the second one.
  const char* scripts[] = {
      "snap a.png\nkey S\nkey I\nkey Enter\nkey Esc\nsnap b.png\nkey Q\nkey Y\n",             // Integrate
      "snap a.png\nkey Q\nkey N\nsnap b.png\nkey Q\nkey Y\n",                                  // Quit declined
      "snap a.png\nkey S\nkey D\ntype x y\nkey Enter\nkey Enter\nkey Esc\nkey Esc\nsnap b.png\nkey Q\nkey Y\n",
      "snap a.png\nkey S\nkey D\ntype x^3\nkey Enter\nkey N\nkey Esc\nkey Esc\nsnap b.png\nkey Q\nkey Y\n",
  };
  for (const char* script : scripts) {
    const auto r = run({"V5"}, script);
    EXPECT_EQ(r->code, kExitQuit) << script << r->err;
    const std::string a = r->state("a.png"), b = r->state("b.png");
    // Two missing files would both read as empty and compare as equal, so the first picture must
    // be shown to exist.
    EXPECT_FALSE(a.empty()) << script;
    EXPECT_TRUE(a == b) << script;  // the pictures are compared whole, not printed
  }
}

// The first click opens Solve on the bar and the second falls on Integrate in the pull-down. These
// points depend on the menu's layout in the 640 by 350 mode.
TEST(TangraLoop, TheMouseChoosesFromTheMenu) {
  const auto r = run({"V5"}, "state start.json\nclick 80 8\nstate open.json\nclick 100 45\nstate notice.json\n"
                             "key Enter\nkey Esc\nkey Q\nkey Y\n");
  EXPECT_EQ(r->code, kExitQuit) << r->err;
  // A script that uses the mouse gives the run one, placed at (120, 40).
  EXPECT_TRUE(has(r->state("start.json"), "\"pointer\":{\"present\":true,\"shown\":true,\"level\":1,\"x\":120,\"y\":40}"))
      << r->state("start.json");
  EXPECT_TRUE(has(r->state("open.json"), "\"open\":{\"item\":\"Solve\"")) << r->state("open.json");
  EXPECT_TRUE(has(r->state("notice.json"), "\"kind\":\"integrate_notice\"")) << r->state("notice.json");
}

// A run of raised characters gets one caret, so x⁻¹ becomes x^-1. The integral sign becomes a word
// with a blank after it, which keeps it apart from the x that follows.
TEST(PlainSolution, AsciiOfTheLinearNotation) {
  EXPECT_EQ(plain_ascii("x² + 3·x⁻¹ + π"), "x^2 + 3*x^-1 + pi");
  EXPECT_EQ(plain_ascii("∫x dx"), "int x dx");
  // A character with no ASCII form becomes a single question mark, although the arrow takes three
  // bytes in UTF-8.
  EXPECT_EQ(plain_ascii("a→b"), "a?b");
}

}  // namespace
}  // namespace tangra::app
