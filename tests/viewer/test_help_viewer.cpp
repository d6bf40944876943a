// The help viewer on the headless screen: the topic list at (20, 40), the
// topic window plain and paged, the load errors' messages, the pointer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "screen_fixture.h"
#include "viewer/help_viewer.h"

namespace tangra {
namespace {

std::string file_of(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// Two topics and a closing remark. The remark is needed for B to be offered, and the test that
// moves down to B relies on it.
const std::string kEight = file_of({"#A", "x", "#", "#B", "y", "z", "#", "remark"});

TEST(HelpViewer, TheTopicListOffersTheTopicsAndShowsTheChosenOne) {
  test::DataFolder dir;
  dir.write("SOLVER.HLP", kEight);
  // The first snapshot is taken with the list open. Down and Enter choose B, the second snapshot
  // shows its window, and the last Enter closes that. One key fewer would leave the help waiting
  // when the script ends.
  test::ScreenFixture f("state list.json\nkey Down\nkey Enter\nstate topic.json\nkey Enter\n");
  f.t.fill_pattern();
  const auto before = f.t.fb().pixels();
  show_help(f.screen(), f.channel, kSolverHelp);
  const std::string list = dir.read("list.json");
  EXPECT_TRUE(test::holds(list, "\"kind\":\"help_topics\""));
  // The comparison stops after the left and top edges, since the size depends on the contents.
  EXPECT_TRUE(test::holds(list, "\"frame\":[20,40,"));
  EXPECT_TRUE(test::holds(
      list, "\"headings\":[\"TO CHOOSE A HELP TOPIC\",\"Use cursor keys & ENTER\"],"
            "\"items\":[\"A\",\"B\"],\"current\":0"));
  EXPECT_TRUE(test::holds(list, "\"label\":\"OK\""));
  EXPECT_TRUE(test::holds(list, "\"label\":\"Cancel\""));
  const std::string topic = dir.read("topic.json");
  EXPECT_TRUE(test::holds(topic, "\"kind\":\"help_topic\""));
  EXPECT_TRUE(test::holds(topic, "\"paged\":false,\"page\":1,\"pages\":1,\"lines\":[\"y\",\"z\"]"));
  // The list is closed before the topic is shown.
  EXPECT_EQ(topic.find("help_topics"), std::string::npos);
  EXPECT_TRUE(f.channel.entries.empty());
  // The pattern drawn before the help must be back in full, so both windows have to restore what
  // they covered.
  EXPECT_EQ(f.t.fb().pixels(), before);
  EXPECT_TRUE(f.screen().windows().empty());
}

TEST(HelpViewer, CancelAndEscShowNoTopic) {
  for (const char* way : {"key Esc", "key C", "alt C"}) {
    SCOPED_TRACE(way);
    test::DataFolder dir;
    dir.write("GENERAL.HLP", kEight);
    // After the closing key just the state command is left. If a topic opened, or the list stayed,
    // the help would use that up, run out of script and throw ui::InputEnded.
    test::ScreenFixture f(std::string(way) + "\nstate after.json\n");
    f.t.fill_pattern();
    const auto before = f.t.fb().pixels();
    // The script ends once the help is over: nothing waits for input after.
    try {
      show_help(f.screen(), f.channel, kGeneralHelp);
    } catch (const ui::InputEnded&) {
      // Records the failure without leaving the test, so the screen is still compared and the
      // other ways are still tried.
      ADD_FAILURE() << "the help went on waiting";
    }
    EXPECT_EQ(f.t.fb().pixels(), before);
  }
}

TEST(HelpViewer, LoadErrorsAreTheirMessagesAndLeaveTheScreen) {
  std::string many;
  // 101 topics are one more than the loader takes, and the remark added below makes the last of
  // them count. Without it the file would load with 100.
  for (int i = 0; i < 101; ++i) many += file_of({"#T", "line", "#"});
  many += "remark\r\n";
  struct Case {
    const char* name;
    std::string bytes;  // "" : no file
    std::string message;
  };
  const Case cases[] = {
      {"missing", "", "Can't find file SOLVER.HLP on default drive."},
      {"too many topics", many, "Too many help messages in SOLVER.HLP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DataFolder dir;
    if (!c.bytes.empty()) dir.write("SOLVER.HLP", c.bytes);
    // No input is offered at all: a load error has to return after its message without opening a
    // window that waits for a key.
    test::ScreenFixture f("");
    f.t.fill_pattern();
    const auto before = f.t.fb().pixels();
    // Only the test's folder is searched, so the help file shipped in data/
    // is not found in place of the missing one.
    ::setenv("TANGRA_DATA", dir.file("").c_str(), 1);
    show_help(f.screen(), f.channel, kSolverHelp);
    ::unsetenv("TANGRA_DATA");
    // Must be an ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(f.channel.entries.size(), 1u);
    EXPECT_EQ(f.channel.entries[0].text, c.message);
    EXPECT_EQ(f.t.fb().pixels(), before);
  }
}

TEST(HelpViewer, APageBreakMakesAPagedWindowWithItsButtons) {
  test::DataFolder dir;
  dir.write("EDITOR.HLP", file_of({"#Paged", "one", "^Part two", "three", "#", "end"}));
  // N and P turn the pages and leave the window open; O presses OK and closes it. The snapshots
  // between them record page 1, page 2 and page 1 again.
  test::ScreenFixture f("key Enter\nstate p1.json\nkey N\nstate p2.json\nkey P\nstate p3.json\nkey O\n");
  show_help(f.screen(), f.channel, kEditorHelp);
  const std::string p1 = dir.read("p1.json"), p2 = dir.read("p2.json"), p3 = dir.read("p3.json");
  EXPECT_TRUE(test::holds(p1, "\"paged\":true,\"page\":1,\"pages\":2,\"lines\":[\"one\"]"));
  EXPECT_TRUE(test::holds(p1, "\"label\":\"Next Page\""));
  EXPECT_TRUE(test::holds(p1, "\"label\":\"Prev Page\""));
  // The page break line is also the first line of the new page, shown without its marker.
  EXPECT_TRUE(test::holds(p2, "\"page\":2,\"pages\":2,\"lines\":[\"Part two\",\"three\"]"));
  EXPECT_TRUE(test::holds(p3, "\"page\":1,"));
  EXPECT_TRUE(f.screen().windows().empty());
}

TEST(HelpViewer, TheTopicWindowAnswersTheCodeThatClosedIt) {
  const std::vector<std::string_view> paged = {"one", "\fPart two"};
  const std::vector<std::string_view> plain = {"one", "two"};
  struct Case {
    const char* script;
    // Points at one of the two vectors above, which must outlive the table.
    const std::vector<std::string_view>* lines;
    int code;
  };
  // The paged window answers with its named codes, the plain one with 13 for Enter and 0 for Esc.
  // In the N case turning the page does not end the window, so the answer comes from the Esc that
  // follows.
  const Case cases[] = {
      {"key O\n", &paged, kHelpOk},         {"key Enter\n", &paged, kHelpEnter},
      {"key Esc\n", &paged, kHelpEscape},   {"key N\nkey Esc\n", &paged, kHelpEscape},
      {"key Enter\n", &plain, 13},          {"key Esc\n", &plain, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    test::ScreenFixture f(c.script);
    EXPECT_EQ(show_help_topic(f.screen(), *c.lines), c.code);
  }
  test::ScreenFixture f("");
  // The answer 0 is also what a plain window gives for Esc, so a caller cannot tell the two apart
  // by the code. The empty script shows that no key is waited for.
  EXPECT_EQ(show_help_topic(f.screen(), {}), 0);  // nothing shown, nothing read
}

TEST(HelpViewer, APointerHiddenBeforeShowsWhileTheTopicIsOpen) {
  test::DataFolder dir;
  test::ScreenFixture f("state open.json\nkey Esc\n");
  // A value that neither check expects, so a probe that never ran makes the test fail.
  int level_while_open = -5;
  const ui::SnapshotField probe = f.screen().snapshots().add("probe", [&](ui::JsonWriter& j) {
    level_while_open = f.screen().pointer_level();
    j.value(0);
  });
  // The test means something only if the pointer starts hidden, at level 0. Opening the topic
  // raises the level by one, and closing it must take that one back.
  ASSERT_EQ(f.screen().pointer_level(), 0);
  show_help_topic(f.screen(), {"a line"});
  EXPECT_EQ(level_while_open, 1);
  EXPECT_EQ(f.screen().pointer_level(), 0);
}

TEST(HelpViewer, AnEmptyTopicAndAnEmptyListShowNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* items;
  };
  // In both cases the list itself still opens, with one item or with none, and it is Enter that
  // leads to nothing being shown.
  const Case cases[] = {
      {"a topic without lines", file_of({"#Empty", "#", "remark"}), "\"items\":[\"Empty\"]"},
      {"no opening line", file_of({"just", "remarks"}), "\"items\":[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DataFolder dir;
    dir.write("SOLVER.HLP", c.bytes);
    // There is one Enter, for the list. A topic window opened after it would find the script at
    // its end, and the exception would fail the test.
    test::ScreenFixture f("state list.json\nkey Enter\n");
    show_help(f.screen(), f.channel, kSolverHelp);
    EXPECT_TRUE(test::holds(dir.read("list.json"), c.items));
    EXPECT_TRUE(f.screen().windows().empty());
    EXPECT_TRUE(f.channel.entries.empty());
  }
}

}  // namespace
}  // namespace tangra
