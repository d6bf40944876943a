// Dialogs, list dialogs, forms, text windows and scroll boxes: what each
// answers to keys and clicks, and that each closes back to the very pixels
// it covered.
#include <gtest/gtest.h>

#include <functional>

#include "support/toolkit_fixture.h"
#include "ui/toolkit.h"

namespace tangra::ui {
namespace {

DialogSpec quit_question() {
  DialogSpec d;
  d.x = 20;
  d.y = 200;
  d.lines = {"Are you SURE you want to quit?"};
  d.buttons = {{'Y', 1, "Yes"}, {'N', 0, "No"}};
  d.keys = {esc_key(0)};
  return d;
}

ListDialogSpec topic_list(int count) {
  ListDialogSpec d;
  d.x = 20;
  d.y = 40;
  d.headings = {"TO CHOOSE A HELP TOPIC", "Use cursor keys & ENTER"};
  for (int i = 0; i < count; ++i) d.items.push_back("Topic " + std::to_string(i));
  d.buttons = {{'O', 1, "OK"}, {'C', 0, "Cancel"}};
  d.keys = {enter_key(1), esc_key(0)};
  return d;
}

TextWindowSpec paged_topic() {
  TextWindowSpec w;
  w.paged = true;
  w.lines = {"Part one", "first page", "\fPart two", "second page", "\fPart three"};
  return w;
}

// Every kind of window, opened over a patterned screen, nested two deep,
// and closed: the screen is back pixel for pixel.
TEST(Windows, EveryWindowClosesToTheSamePixels) {
  const std::vector<std::pair<const char*, std::function<int(Screen&)>>> openers = {
      {"dialog", [](Screen& s) { return run_dialog(s, quit_question()); }},
      {"list", [](Screen& s) { return run_list_dialog(s, topic_list(30)).code; }},
      {"list box", [](Screen& s) { return run_list_box(s, "Default device is LPT1", {" LPT1 ", " LPT2 "}); }},
      {"form",
       [](Screen& s) {
         FormSpec f;
         f.title = "This sets the size of the screen dump.";
         f.fields = {{"Screen dump width ( inches ):", "8.0", 5}};
         return static_cast<int>(run_form(s, f));
       }},
      {"text",
       [](Screen& s) {
         TextWindowSpec w;
         w.lines = {"one", "two"};
         return run_text_window(s, w);
       }},
      {"paged text", [](Screen& s) { return run_text_window(s, paged_topic()); }},
      {"scroll box",
       [](Screen& s) {
         ScrollBox box(s, "Explanation from file MATH1.DOC");
         box.set_thumb(10, 40);
         for (;;) {
           const Event e = box.next_event();
           if (e.kind == EventKind::CloseBox || e.character == platform::kCharEsc) return 0;
         }
       }},
  };
  for (const auto& [name, open] : openers) {
    // The outer window runs until the inner one has closed: Esc closes each.
    test::ToolkitFixture t("key Esc\nkey Esc\n");
    t.fill_pattern();
    const std::vector<std::uint8_t> before = t.fb().pixels();
    DialogSpec outer = quit_question();
    outer.y = 60;
    {
      Dialog d(t.screen(), outer);
      const std::vector<std::uint8_t> under_inner = t.fb().pixels();
      open(t.screen());
      EXPECT_EQ(t.fb().pixels(), under_inner) << name;
      EXPECT_EQ(d.run(), 0);
    }
    EXPECT_EQ(t.fb().pixels(), before) << name;
    EXPECT_TRUE(t.screen().windows().empty()) << name;
  }
}

TEST(Dialog, ButtonsKeysAndClicks) {
  struct Case {
    const char* script;
    int code;
  };
  const Case cases[] = {
      {"key y\n", 1},
      {"key N\n", 0},
      {"alt y\n", 1},
      {"key Esc\n", 0},
      {"key Enter\nkey x\nkey n\n", 0},  // keys the dialog does not know change nothing
      {"click 100 246\n", 1},             // on Yes
      {"drag 100 246 300 300\nkey n\n", 0},  // pressed on Yes, released elsewhere
      {"close\n", 0},                      // the window's close control: as Esc
  };
  for (const Case& c : cases) {
    test::ToolkitFixture t(c.script);
    EXPECT_EQ(run_dialog(t.screen(), quit_question()), c.code) << c.script;
  }
  // A close request is put back for the main loop.
  test::ToolkitFixture t("close\n");
  run_dialog(t.screen(), quit_question());
  EXPECT_EQ(t.screen().wait_event().kind, EventKind::Close);
}

TEST(Dialog, SnapshotAndPlacement) {
  test::ToolkitFixture t("state /dev/null\nkey y\n");
  DialogSpec d = quit_question();
  d.kind = "message";
  Dialog dlg(t.screen(), d);
  EXPECT_EQ(dlg.frame().left, 20);
  EXPECT_EQ(dlg.frame().top, 200);
  const std::string s = t.snapshot();
  EXPECT_NE(s.find("\"windows\":[{\"kind\":\"message\",\"title\":\"\",\"frame\":[20,200,"), std::string::npos) << s;
  EXPECT_NE(s.find("\"lines\":[\"Are you SURE you want to quit?\"],\"buttons\":[{\"label\":\"Yes\",\"hotkey\":\"Y\","
                   "\"code\":1},{\"label\":\"No\",\"hotkey\":\"N\",\"code\":0}]"),
            std::string::npos)
      << s;
  EXPECT_EQ(dlg.run(), 1);
  // A dialog placed off the bottom of the screen is moved onto it.
  d.y = 400;
  test::ToolkitFixture small("key y\n", 320, 200, 4);
  EXPECT_LE(Dialog::frame_for(small.screen(), d).bottom() + kShadowSize, 199);
}

TEST(Dialog, LongLinesAreWrappedAndTooBigDoesNotOpen) {
  test::ToolkitFixture t("key y\n");
  DialogSpec d = quit_question();
  d.lines = {std::string(60, 'a') + " " + std::string(60, 'b')};
  Dialog dlg(t.screen(), d);
  ASSERT_EQ(dlg.lines().size(), 2u);
  EXPECT_EQ(dlg.lines()[0], std::string(60, 'a'));
  EXPECT_EQ(dlg.lines()[1], std::string(60, 'b'));
  dlg.close();
  d.lines.assign(40, "line");
  EXPECT_FALSE(Dialog::fits(t.screen(), d));
  EXPECT_EQ(run_dialog(t.screen(), d), kNotOpened);
  DialogSpec closed_by_nothing;
  closed_by_nothing.lines = {"x"};
  EXPECT_EQ(run_dialog(t.screen(), closed_by_nothing), kNotOpened);
}

TEST(ListDialog, MovingAndChoosing) {
  struct Case {
    const char* script;
    int count;
    int code, current;
  };
  const Case cases[] = {
      {"key Enter\n", 5, 1, 0},
      {"key Down\nkey Down\nkey Up\nkey Enter\n", 5, 1, 1},
      {"key End\nkey Down\nkey Enter\n", 5, 1, 4},
      {"key PgDn\nkey PgDn\nkey Enter\n", 30, 1, 20},
      {"key End\nkey PgUp\nkey Home\nkey o\n", 30, 1, 0},
      {"key Down\nkey Esc\n", 5, 0, 1},
      {"key c\n", 5, 0, 0},
      {"key t\nkey T\nkey Enter\n", 5, 1, 2},           // letters move to the next item beginning with them
      {"click 60 130\nkey Enter\n", 5, 1, 2},          // a click makes an item current
      {"click 60 130\nclick 60 130\n", 5, 1, 2},        // a double click chooses it
      {"key Enter\n", 0, 1, -1},                        // an empty list
  };
  for (const Case& c : cases) {
    test::ToolkitFixture t(c.script);
    const ListResult r = run_list_dialog(t.screen(), topic_list(c.count));
    EXPECT_EQ(r.code, c.code) << c.script;
    EXPECT_EQ(r.current, c.current) << c.script;
  }
}

TEST(ListDialog, ScrollBarPagesAndDrags) {
  // 30 items in 10 rows: the bar's trough runs below its top arrow.
  test::ToolkitFixture t("state /dev/null\n");
  ListDialog d(t.screen(), topic_list(30));
  const std::string s = t.snapshot();
  EXPECT_NE(s.find("\"current\":0,\"first_shown\":0"), std::string::npos) << s;
  d.close();
  struct Case {
    const char* script;
    int current;
  };
  // The list's frame runs from y 90 to 261, its bar at x 174 to 189 with
  // the trough from y 106 to 245 (140 pixels): 10 of 30 rows make a thumb
  // of 46 pixels.
  const Case cases[] = {
      {"click 181 230\nkey Enter\n", 10},                   // page down in the trough
      {"click 181 230\nclick 181 110\nkey Enter\n", 9},     // and back up: the current item stays in view
      {"drag 181 120 181 176\nkey Enter\n", 15},            // the thumb dragged to 70 of 140 pixels
      {"click 181 230\nclick 181 230\nclick 181 230\nkey Enter\n", 20},  // the last page
      {"click 181 255\nclick 181 96\nkey Enter\n", 1},      // the arrows: a line down, a line up
  };
  for (const Case& c : cases) {
    test::ToolkitFixture f(c.script);
    EXPECT_EQ(run_list_dialog(f.screen(), topic_list(30)).current, c.current) << c.script;
  }
}

TEST(ListBox, ChosenItemOrCancel) {
  test::ToolkitFixture t("key Down\nkey Enter\nkey Esc\n");
  EXPECT_EQ(run_list_box(t.screen(), "Default device is LPT1", {" LPT1 ", " LPT2 "}), 1);
  EXPECT_EQ(run_list_box(t.screen(), "Default device is LPT1", {" LPT1 ", " LPT2 "}), -1);
}

TEST(Form, EditingOkAndCancel) {
  struct Case {
    const char* script;
    FormResult result;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"key Backspace\nkey Backspace\nkey Backspace\ntype 2.5\nkey Enter\n", FormResult::Ok, "2.5", "0.0"},
      {"type 123456\nkey Enter\n", FormResult::Ok, "0.012", "0.0"},  // at most 5 characters
      {"key Home\nkey Delete\ntype 9\nkey Tab\ntype 1\nalt o\n", FormResult::Ok, "9.0", "0.01"},
      {"key Tab\nkey ShiftTab\nkey Left\ntype 5\nkey Enter\n", FormResult::Ok, "0.50", "0.0"},
      {"type 7\nkey Esc\n", FormResult::Cancelled, "0.0", "0.0"},
      {"type oc\nalt c\n", FormResult::Cancelled, "0.0", "0.0"},  // plain letters are typed
  };
  for (const Case& c : cases) {
    test::ToolkitFixture t(c.script);
    FormSpec f;
    f.fields = {{"Left margin ( inches ):", "0.0", 5}, {"Top  margin ( inches ):", "0.0", 5}};
    EXPECT_EQ(run_form(t.screen(), f), c.result) << c.script;
    EXPECT_EQ(f.fields[0].text, c.first) << c.script;
    EXPECT_EQ(f.fields[1].text, c.second) << c.script;
  }
}

TEST(TextWindow, PagesTurnAndCodesClose) {
  struct Case {
    const char* script;
    int code;
    int page;
  };
  const Case cases[] = {
      {"key o\n", 1, 1},
      {"key Enter\n", 13, 1},
      {"key Esc\n", 0, 1},
      {"key n\nkey Esc\n", 0, 2},
      {"key n\nkey n\nkey n\nkey Esc\n", 0, 3},          // Next Page on the last page stays
      {"key n\nkey p\nkey p\nkey Esc\n", 0, 1},          // Prev Page on the first page stays
      {"key PgDn\nkey PgDn\nkey PgUp\nkey Esc\n", 0, 2},
  };
  for (const Case& c : cases) {
    test::ToolkitFixture t(c.script);
    TextWindow w(t.screen(), paged_topic());
    EXPECT_EQ(w.run(), c.code) << c.script;
    EXPECT_EQ(w.page() + 1, c.page) << c.script;
    EXPECT_EQ(w.page_count(), 3);
  }
  test::ToolkitFixture t("key n\nstate /dev/null\n");
  TextWindow w(t.screen(), paged_topic());
  EXPECT_THROW(w.run(), InputEnded);
  const std::string s = t.snapshot();
  EXPECT_NE(s.find("\"paged\":true,\"page\":2,\"pages\":3,\"lines\":[\"Part two\",\"second page\"]"),
            std::string::npos)
      << s;
}

TEST(TextWindow, LongTextScrolls) {
  TextWindowSpec w;
  for (int i = 0; i < 60; ++i) w.lines.push_back("line " + std::to_string(i));
  test::ToolkitFixture t("key Down\nkey Down\nkey PgDn\nkey Esc\n");
  TextWindow win(t.screen(), w);
  EXPECT_EQ(win.run(), 0);
  EXPECT_NE(t.snapshot().find("\"lines\":[\"line "), std::string::npos);
}

TEST(ScrollBox, ReportsTheBarAndTheCloseControl) {
  test::ToolkitFixture t(
      "click 606 300\n"      // the trough below the thumb (from y 111 to 190)
      "click 606 80\n"       // the trough above it
      "drag 606 150 606 200\n"
      "click 606 60\n"       // the top arrow
      "key PgDn\n"
      "click 30 40\n"        // the close control
      "close\n");
  ScrollBox box(t.screen(), "Explanation from file MATH1.DOC");
  box.set_thumb(40, 80);
  const int top = box.bar().area().top + kScrollArrowHeight;
  std::vector<Event> events;
  for (int i = 0; i < 7; ++i) events.push_back(box.next_event());
  EXPECT_EQ(events[0].kind, EventKind::Scroll);
  EXPECT_EQ(events[0].code, platform::kScrollPageDown);
  EXPECT_EQ(events[1].code, platform::kScrollPageUp);
  EXPECT_EQ(events[2].code, platform::kScrollThumb);  // while dragging
  EXPECT_EQ(events[2].value, 200 - top);
  EXPECT_EQ(events[2].extent, box.trough_length());
  EXPECT_EQ(events[3].code, platform::kScrollThumb);  // released
  EXPECT_EQ(events[4].code, platform::kScrollLineUp);
  EXPECT_EQ(events[5].kind, EventKind::Key);
  EXPECT_EQ(events[6].kind, EventKind::CloseBox);
  EXPECT_EQ(box.next_event().kind, EventKind::CloseBox);  // the window's close request
  EXPECT_EQ(t.screen().wait_event().kind, EventKind::Close);  // put back for the main loop
}

}  // namespace
}  // namespace tangra::ui

namespace tangra::ui {
namespace {

// The editor's twelve buttons do not fit one row of a 640-pixel screen: they
// wrap into rows that stay between the edges and never overlap.
TEST(ButtonRow, ALongBarWrapsIntoRows) {
  test::ToolkitFixture t("");
  ButtonRow row({{'H', 221, "Help"}, {'S', 218, "Symbols"}, {'F', 217, "Fonts"}, {'C', 216, "Clear"},
                 {'Q', 220, "Quotient"}, {'P', 219, "Power"}, {'L', 215, "Left"}, {'T', 214, "righT"},
                 {'R', 211, "READY"}, {'G', 210, "open Gaps"}, {'U', 213, "Up"}, {'D', 212, "Down"}});
  row.set_alt_only(true);
  row.layout(t.screen(), 20, 619, 300);
  const int height = row.height_within(t.screen(), 20, 619);
  EXPECT_GT(height, row.height(t.screen()));
  for (std::size_t i = 0; i < row.buttons().size(); ++i) {
    const Rect& r = row.rect(static_cast<int>(i));
    EXPECT_GE(r.left, 20);
    EXPECT_LE(r.right(), 619);
    EXPECT_LE(r.bottom(), 300 + height - 1);
    for (std::size_t k = 0; k < i; ++k) {
      const Rect& o = row.rect(static_cast<int>(k));
      EXPECT_TRUE(r.left > o.right() || r.right() < o.left || r.top > o.bottom() || r.bottom() < o.top);
    }
  }
  Event alt_r;
  alt_r.kind = EventKind::Key;
  alt_r.scan = platform::alt_key('r')->scan;
  alt_r.shift = platform::kShiftAlt;
  EXPECT_EQ(row.by_key(alt_r), 8);
  Event plain_r = alt_r;
  plain_r.character = 'r';
  plain_r.shift = 0;
  EXPECT_EQ(row.by_key(plain_r), -1);  // plain letters are typed into the edit box
}

}  // namespace
}  // namespace tangra::ui
