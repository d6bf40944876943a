// The message box: line splitting, the buttons and their answers, the
// pointing box's line, the fallback message, and the interactive program's
// user channel with its stop poll.
#include <gtest/gtest.h>

#include "app/message_box.h"
#include "app/message_channel.h"
#include "support/toolkit_fixture.h"

namespace tangra::app {
namespace {

TEST(MessageSplit, ShortTextsTakeOneLine) {
  const std::string forty(40, 'a');
  EXPECT_EQ(split_message(forty).first, forty);
  EXPECT_EQ(split_message(forty).second, "");
  const std::string with_blanks = "There can only be ONE variable. You ar.";  // 39
  EXPECT_EQ(split_message(with_blanks).second, "");
}

TEST(MessageSplit, SplitPoints) {
  struct Case {
    std::string text;
    std::string first;  // the second line is the rest
    bool question;
  };
  // 41 characters, one blank at position 10: a message splits there, a
  // question does not split at all.
  const std::string one_blank = "abcdefghi jklmnopqrstuvwxyz0123456789ABCD";
  ASSERT_EQ(one_blank.size(), 41u);
  const std::string long_text = "Using the integral symbol with the 'Differentiate' option is a mistake.";
  const Case cases[] = {
      {one_blank, "abcdefghi", false},
      {one_blank, one_blank, true},
      // The first blank after the middle, for both.
      {long_text, "Using the integral symbol with the 'Differentiate'", false},
      {long_text, "Using the integral symbol with the 'Differentiate'", true},
      // A text ending in a blank: the final blank is the last one.
      {std::string(45, 'x') + " ", std::string(45, 'x'), false},
      // No blank at all: one line, however long.
      {std::string(60, 'y'), std::string(60, 'y'), false},
  };
  for (const Case& c : cases) {
    const MessageLines l = c.question ? split_question(c.text) : split_message(c.text);
    EXPECT_EQ(l.first, c.first) << c.text;
    EXPECT_EQ(l.first + l.second, c.text) << c.text;
    if (!l.second.empty()) {
      EXPECT_EQ(l.second[0], ' ') << c.text;
    }
  }
}

TEST(MessageSplit, RootOpenersAndLongLines) {
  EXPECT_EQ(split_message("\x80(x)").first, "|(x)");
  EXPECT_EQ(split_message("\x81(x)").first, "|(x)");
  // Split early at its last blank, the second line is cut at 159 characters.
  const std::string text = "a " + std::string(200, 'b');
  const MessageLines l = split_message(text);
  EXPECT_EQ(l.first, "a");
  EXPECT_EQ(l.second.size(), kMessageLineLength);
}

struct BoxFixture {
  explicit BoxFixture(std::string_view script) : t(script), box(t.screen(), bell) { t.fill_pattern(); }
  test::ToolkitFixture t;
  platform::RecordedTextScreen bell;
  MessageBox box;
};

TEST(MessageBox, ButtonsAnswerAndThePixelsComeBack) {
  struct Case {
    const char* script;
    bool question;
    bool answer;
  };
  const Case cases[] = {
      {"key Enter\n", false, false}, {"key O\n", false, false}, {"key Esc\n", false, false},
      {"key Y\n", true, true},       {"key N\n", true, false},  {"key Esc\n", true, false},
      {"key y\n", true, true},
  };
  for (const Case& c : cases) {
    BoxFixture f(c.script);
    const auto before = f.t.fb().pixels();
    if (c.question)
      EXPECT_EQ(f.box.ask("Are you SURE you want to quit?"), c.answer) << c.script;
    else
      f.box.show("Problem grows too long");
    EXPECT_EQ(f.t.fb().pixels(), before) << c.script;
    EXPECT_EQ(f.box.shown(), "");
  }
}

TEST(MessageBox, SnapshotShowsTheTextWhileOpen) {
  BoxFixture f("state /dev/null\nkey Enter\n");
  std::string seen;
  f.t.presenter().set_snapshot_source([&] {
    seen = f.t.snapshot();
    return seen;
  });
  f.box.show("Error ", 12);
  EXPECT_NE(seen.find("\"message\":\"Error 12\""), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"kind\":\"message\""), std::string::npos) << seen;
}

TEST(MessageBox, AtItsPlace) {
  BoxFixture f("state /dev/null\nkey Enter\n");
  std::string seen;
  f.t.presenter().set_snapshot_source([&] {
    seen = f.t.snapshot();
    return seen;
  });
  f.box.show("Hello");
  EXPECT_NE(seen.find("\"frame\":[20,200,"), std::string::npos) << seen;
}

TEST(MessageBox, PointingLineIsDrawnAndRemoved) {
  BoxFixture f("state /dev/null\nkey Enter\n");
  const auto before = f.t.fb().pixels();
  // While the box is up, the pixels on the way from the point to the box
  // are inverted.
  std::vector<std::uint8_t> during;
  f.t.presenter().set_snapshot_source([&] {
    during = f.t.fb().pixels();
    return std::string("{}");
  });
  f.box.point_at("Unmatched bracket", 500, 120);
  ASSERT_EQ(during.size(), before.size());
  EXPECT_NE(during[120 * 640 + 500], before[120 * 640 + 500]);  // the point itself
  EXPECT_EQ(f.box.pointing_x(), 220);
  EXPECT_EQ(f.t.fb().pixels(), before);
  // The box moved from x 20 towards the point, in steps of 100.
  EXPECT_GT(f.box.pointing_x(), kMessageX);
  EXPECT_EQ((f.box.pointing_x() - kMessageX) % kPointStep, 0);
  f.box.reset_pointing_x();
  EXPECT_EQ(f.box.pointing_x(), kMessageX);
}

TEST(MessageBox, BellAndWarningWhenTheBoxCannotOpen) {
  // A screen too small for any box: the bell sounds and the warning is
  // tried (it does not fit either).
  test::ToolkitFixture t("", 60, 30);
  platform::RecordedTextScreen bell;
  MessageBox box(t.screen(), bell);
  box.show("This text is far too wide for the screen");
  EXPECT_EQ(bell.output, "\a");
  EXPECT_FALSE(box.ask("Quit?"));
  EXPECT_EQ(bell.output, "\a\a");
}

TEST(MessageChannel, MessagesQuestionsAndTheStopPoll) {
  BoxFixture f("key Enter\nkey N\n");
  MessageChannel channel(f.box, f.t.screen());
  UserChannel& user = channel;
  user.show_message("Division by zero.");
  EXPECT_FALSE(user.ask_yes_no("Continue anyway?"));
  // Nothing waiting: the presenter is asked only now and then.
  for (int i = 0; i < 10 * kStopPollCalls; ++i) EXPECT_FALSE(user.stop_requested());
  EXPECT_EQ(channel.calls(), 10 * kStopPollCalls);
  EXPECT_LE(channel.pumps(), 10);
  // A stop key in the queue stops; other keys are kept for after the solve.
  ui::Event a;
  a.kind = ui::EventKind::Key;
  a.character = 'a';
  ui::Event esc = a;
  esc.character = platform::kCharEsc;
  f.t.screen().push_event(esc);
  f.t.screen().push_event(a);
  bool stopped = false;
  // Enough calls reach a look at the events (it waits for the clock too).
  for (long i = 0; i < 100000L * kStopPollCalls && !stopped; ++i) stopped = user.stop_requested();
  EXPECT_TRUE(stopped);
  ui::Event kept;
  ASSERT_TRUE(f.t.screen().poll_event(kept));
  EXPECT_EQ(kept.character, 'a');
}

TEST(MessageChannel, StopKeys) {
  ui::Event e;
  e.kind = ui::EventKind::Key;
  for (int c : {27, int('c'), int('C')}) {
    e.character = c;
    EXPECT_TRUE(is_stop_key(e)) << c;
  }
  e.character = 'x';
  EXPECT_FALSE(is_stop_key(e));
}

}  // namespace
}  // namespace tangra::app
