// The toolkit's run state and the headless presenter: event order, the
// pointer's show level, timers, the end of a script, pictures and
// snapshots.
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/toolkit_fixture.h"
#include "ui/dialog.h"

namespace tangra::ui {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, so the caller sees it as text
// not found rather than as an error of its own.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Three sources are filled before the first wait, and the waits must drain them in turn: the
// put-back command, then S and D, then the script.
TEST(Screen, PutBackEventsThenPendingKeysThenTheScript) {
  test::ToolkitFixture t("key z\nnumlock on\nkey y\n");
  Screen& s = t.screen();
  s.type_ahead("SD");
  Event back;
  back.kind = EventKind::Command;
  back.code = 7;
  s.push_event(back);
  EXPECT_EQ(s.wait_event().code, 7);
  Event e = s.wait_event();
  EXPECT_EQ(e.character, 'S');
  // Typed-ahead characters arrive with a scan code as well, here that of the S key, just like real
  // key presses.
  EXPECT_EQ(e.scan, 0x1F);
  EXPECT_EQ(s.wait_event().character, 'D');
  e = s.wait_event();
  EXPECT_EQ(e.character, 'z');
  // The numlock line gives no event of its own. It takes effect only when the script is read on
  // towards y, so z still comes without the bit.
  EXPECT_EQ(e.shift & platform::kShiftNumLock, 0);
  e = s.wait_event();
  EXPECT_EQ(e.character, 'y');
  EXPECT_NE(e.shift & platform::kShiftNumLock, 0);
  EXPECT_NE(s.shift_state() & platform::kShiftNumLock, 0);
  try {
    s.wait_event();
    FAIL() << "the script has ended";
  } catch (const InputEnded& end) {
    EXPECT_EQ(end.where, "the script ended after line 3");
  }
}

TEST(Screen, PointerShowLevelNests) {
  test::ToolkitFixture t("move 5 5\n");
  Screen& s = t.screen();
  // The script has a pointer line, which is enough for a mouse to be present before any event has
  // been read.
  EXPECT_TRUE(s.mouse_present());
  EXPECT_EQ(s.pointer_level(), 0);
  s.show_pointer();
  s.show_pointer();
  // The level goes 0, 1, 1 here; the two hides below take it to -1 and the last show back to 0.
  EXPECT_EQ(s.pointer_level(), 1);  // showing never goes above shown
  s.hide_pointer();
  s.hide_pointer();
  s.show_pointer();
  EXPECT_EQ(s.pointer_level(), 0);  // hidden twice, shown once: still hidden
  EXPECT_FALSE(s.mouse().visible());
  // Positions are held within the 640 x 350 screen: 900 becomes 639 and -3 becomes 0.
  s.place_pointer(900, -3);
  EXPECT_EQ(s.mouse().x, 639);
  EXPECT_EQ(s.mouse().y, 0);
  test::ToolkitFixture keys_only("key a\n");
  EXPECT_FALSE(keys_only.screen().mouse_present());
}

TEST(Screen, TimersRunOnTheScriptsClock) {
  test::ToolkitFixture t("wait 100\nkey a\nwait 300\nkey b\n");
  Screen& s = t.screen();
  // Started at 0, the timer falls due at 250, inside the second wait (100 to 400). It is reported
  // once that wait is over, so the clock reads 400, and still ahead of b.
  s.start_timer(250);
  EXPECT_EQ(s.wait_event().character, 'a');
  EXPECT_EQ(s.wait_event().kind, EventKind::Timer);
  EXPECT_EQ(s.now_ms(), 400u);
  EXPECT_EQ(s.wait_event().character, 'b');
}

TEST(Screen, SnapshotFieldsComeAndGo) {
  test::ToolkitFixture t("");
  Screen& s = t.screen();
  {
    SnapshotField f = s.snapshots().add("editor", [](JsonWriter& j) {
      j.begin_object().key("string").value("x^2?@").end_object();
    });
    EXPECT_NE(t.snapshot().find("\"editor\":{\"string\":\"x^2?@\"}"), std::string::npos) << t.snapshot();
    // Moving the handle keeps the field registered; it goes when the handle that now owns it is
    // destroyed at the end of the block.
    SnapshotField moved = std::move(f);
    EXPECT_TRUE(s.snapshots().has("editor"));
  }
  EXPECT_FALSE(s.snapshots().has("editor"));
  EXPECT_EQ(t.snapshot().find("editor"), std::string::npos);
}

// "snap" writes the screen with the pointer over it (the framebuffer itself
// never holds the pointer); "state" writes the snapshot; a file that cannot
// be written ends the run with its line.
TEST(HeadlessPresenter, PicturesAndSnapshots) {
  const fs::path dir = fs::temp_directory_path() / ("tangra_snap_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string script = "move 100 100\nsnap " + (dir / "a.png").string() + "\nstate " +
                             (dir / "s.json").string() + "\nkey a\nsnap " + (dir / "no/such/b.png").string() + "\n";
  test::ToolkitFixture t(script);
  Screen& s = t.screen();
  s.show_pointer();
  const std::vector<std::uint8_t> before = t.fb().pixels();
  EXPECT_EQ(s.wait_event().kind, EventKind::MouseMove);
  // The snap and state lines yield no event; they run on the way to this key, so their files can
  // be checked only after this wait.
  EXPECT_EQ(s.wait_event().character, 'a');
  EXPECT_EQ(t.fb().pixels(), before);
#ifdef TANGRA_HAVE_PNG
  EXPECT_TRUE(fs::file_size(dir / "a.png") > 0);
  try {
    s.wait_event();
    FAIL() << "the picture cannot be written";
  } catch (const PresenterFailure& f) {
    // Only the start of the message is compared, since the path after it changes with the process
    // id.
    EXPECT_EQ(f.message.rfind("script line 5: cannot write ", 0), 0u) << f.message;
  }
#endif
  const std::string state = read_file(dir / "s.json");
  EXPECT_NE(state.find("\"pointer\":{\"present\":true,\"shown\":true,\"level\":1,\"x\":100,\"y\":100}"),
            std::string::npos)
      << state;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tangra::ui
