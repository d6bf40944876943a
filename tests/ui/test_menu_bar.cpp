#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include "support/toolkit_fixture.h"

namespace tangra::ui {
namespace {

std::vector<MenuItem> main_menu() {
  return {{"Help", 'H'},
          {"Solve", 'S', {{"Differentiate", 'D'}, {"Integrate", 'I'}, {"Find", 'F'}}},
          {"Quit", 'Q'}};
}

// A bar like the solution viewer's: a pull-down with separators, check
// marks and submenus.
std::vector<MenuItem> viewer_menu() {
  return {{"Help", 'H'},
          {"Forward", 'F'},
          {"Options", 'O',
           {{"show trig. in Uppercase", 'U'},
            {"use ARC for inverse trig.", 'A', false, true},
            {"change Printer options", 'P', false, false, {{"set Printer type", 'P'}, {"automatic Form feed", 'F', true}}},
            {"change screen Layout", 'L', false, false,
             {{"Description only", 'D'}, {"mAths and description", 'A', true}}}}},
          {"New", 'N'}};
}

struct Choice {
  EventKind kind;
  int menu, item, sub, code;
};

void expect_choice(const Event& e, Choice want, const char* what) {
  EXPECT_EQ(static_cast<int>(e.kind), static_cast<int>(want.kind)) << what;
  if (want.kind == EventKind::Menu) {
    EXPECT_EQ(e.menu, want.menu) << what;
    EXPECT_EQ(e.item, want.item) << what;
    EXPECT_EQ(e.sub, want.sub) << what;
  } else if (want.kind == EventKind::Command) {
    EXPECT_EQ(e.code, want.code) << what;
  }
}

// Each way of choosing from the main menu bar gives its event: letters with
// and without Alt, the arrows and Enter, clicks; a letter that belongs to no
// item passes through.
TEST(MenuBar, KeysAndClicksChoose) {
  struct Case {
    const char* script;
    Choice want;
  };
  const Case cases[] = {
      {"key S\nkey D\n", {EventKind::Menu, 1, 0, -1, 0}},
      {"key s\nkey f\n", {EventKind::Menu, 1, 2, -1, 0}},
      {"alt s\nalt i\n", {EventKind::Menu, 1, 1, -1, 0}},
      {"key S\nkey Down\nkey Down\nkey Enter\n", {EventKind::Menu, 1, 2, -1, 0}},
      {"key S\nkey Up\nkey Enter\n", {EventKind::Menu, 1, 2, -1, 0}},
      {"key h\n", {EventKind::Command, -1, -1, -1, 0}},
      {"alt q\n", {EventKind::Command, -1, -1, -1, 2}},
      {"key S\nkey Q\n", {EventKind::Command, -1, -1, -1, 2}},
      {"key S\nkey Esc\nkey Q\n", {EventKind::Command, -1, -1, -1, 2}},
      {"click 70 8\nclick 80 62\n", {EventKind::Menu, 1, 2, -1, 0}},
      {"click 20 8\n", {EventKind::Command, -1, -1, -1, 0}},
      {"key x\n", {EventKind::Key, -1, -1, -1, 0}},
      {"key Enter\n", {EventKind::Key, -1, -1, -1, 0}},
  };
  for (const Case& c : cases) {
    test::ToolkitFixture t(c.script);
    MenuBar bar(t.screen(), main_menu());
    bar.show();
    expect_choice(bar.next_event(), c.want, c.script);
  }
}

// Choosing leaves the pull-down open until the command closes it; closing
// gives back the very pixels it covered.
TEST(MenuBar, PulldownStaysOpenAndClosesToTheSamePixels) {
  test::ToolkitFixture t("key S\nkey D\nstate /dev/null\n");
  t.fill_pattern();
  MenuBar bar(t.screen(), main_menu());
  bar.show();
  const std::vector<std::uint8_t> before = t.fb().pixels();
  const Event e = bar.next_event();
  EXPECT_EQ(e.kind, EventKind::Menu);
  EXPECT_TRUE(e.from_keyboard);
  EXPECT_TRUE(bar.pulldown_open());
  const std::string state = t.snapshot();
  EXPECT_NE(state.find("\"open\":{\"item\":\"Solve\""), std::string::npos) << state;
  EXPECT_NE(state.find("{\"label\":\"Differentiate\",\"hotkey\":\"D\",\"checked\":false,\"highlighted\":true}"),
            std::string::npos)
      << state;
  EXPECT_NE(t.fb().pixels(), before);
  bar.close_pulldown();
  EXPECT_EQ(t.fb().pixels(), before);
  EXPECT_NE(t.snapshot().find("\"open\":null"), std::string::npos);
}

// Submenus open from their entry, Esc closes the submenu before the
// pull-down, check marks change on the open menu at once.
TEST(MenuBar, SubmenusAndCheckMarks) {
  test::ToolkitFixture t("key O\nkey P\nkey F\nkey Esc\nkey L\nkey Right\nkey Left\nkey Esc\nkey x\n");
  t.fill_pattern();
  MenuBar bar(t.screen(), viewer_menu());
  bar.show();
  const std::vector<std::uint8_t> before = t.fb().pixels();
  Event e = bar.next_event();
  expect_choice(e, {EventKind::Menu, 2, 2, 1, 0}, "O P F");
  EXPECT_TRUE(bar.checked(2, 2, 1));
  bar.set_checked(2, 2, false, 1);
  std::string state = t.snapshot();
  EXPECT_NE(state.find("{\"label\":\"automatic Form feed\",\"hotkey\":\"F\",\"checked\":false,\"highlighted\":true}"),
            std::string::npos)
      << state;
  e = bar.next_event();  // Esc closes the submenu, L opens the layout one, Left closes it, Esc the pull-down
  EXPECT_EQ(e.kind, EventKind::Key);
  EXPECT_EQ(e.character, 'x');
  EXPECT_FALSE(bar.pulldown_open());
  EXPECT_EQ(t.fb().pixels(), before);
}

// Typed-ahead keys come before the script's input.
TEST(MenuBar, PendingKeysComeFirst) {
  test::ToolkitFixture t("key h\n");
  MenuBar bar(t.screen(), main_menu());
  bar.show();
  t.screen().type_ahead("SD");
  expect_choice(bar.next_event(), {EventKind::Menu, 1, 0, -1, 0}, "SD");
  EXPECT_TRUE(t.screen().pending_keys().empty());
  expect_choice(bar.next_event(), {EventKind::Command, -1, -1, -1, 0}, "then h");
}

// A click outside an open pull-down closes it and goes no further.
TEST(MenuBar, ClickOutsideCloses) {
  test::ToolkitFixture t("key S\nclick 400 300\nkey x\n");
  MenuBar bar(t.screen(), main_menu());
  bar.show();
  const Event e = bar.next_event();
  EXPECT_EQ(e.kind, EventKind::Key);
  EXPECT_FALSE(bar.pulldown_open());
}

}  // namespace
}  // namespace tangra::ui
