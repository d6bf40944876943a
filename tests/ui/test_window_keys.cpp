// Keys of the window presenter as PC key events.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "ui/window_presenter.h"

namespace tangra::ui {
namespace {

TEST(WindowKeys, CharactersNamedKeysAndModifiers) {
  struct Case {
    WindowKey key;
    int character;
    int scan;
    int shift_bits;  // bits that must be set
  };
  // A key is described either by its unshifted character or by its name; the modifiers are set
  // separately, and pc_key_of combines them.
  auto chr = [](int c) {
    WindowKey k;
    k.character = c;
    return k;
  };
  auto named = [](std::string_view n) {
    WindowKey k;
    k.name = n;
    return k;
  };
  WindowKey shifted_a = chr('a');
  shifted_a.shift = true;
  WindowKey caps_a = chr('a');
  caps_a.caps_lock = true;
  WindowKey shifted_6 = chr('6');
  shifted_6.shift = true;
  // With Alt the character is 0, so only the scan code tells which letter was pressed.
  WindowKey alt_s = chr('s');
  alt_s.alt = true;
  // Ctrl turns a letter into its place in the alphabet: c gives 3.
  WindowKey ctrl_c = chr('c');
  ctrl_c.ctrl = true;
  WindowKey shift_tab = named("Tab");
  shift_tab.shift = true;
  WindowKey num_x = chr('x');
  num_x.num_lock = true;
  const Case cases[] = {
      {chr('a'), 'a', 0x1E, 0},
      {shifted_a, 'A', 0x1E, platform::kShiftLeft},
      {caps_a, 'A', 0x1E, platform::kShiftCapsLock},
      {shifted_6, '^', 0x07, platform::kShiftLeft},
      {alt_s, 0, 0x1F, platform::kShiftAlt},
      {ctrl_c, 3, 0x2E, platform::kShiftCtrl},
      {named("Enter"), platform::kCharEnter, platform::scan::kEnter, 0},
      {named("Up"), 0, platform::scan::kUp, 0},
      {named("F10"), 0, platform::scan::kF10, 0},
      {shift_tab, 0, platform::scan::kTab, 0},
      {num_x, 'x', 0x2D, platform::kShiftNumLock},
  };
  for (const Case& c : cases) {
    Event e;
    ASSERT_TRUE(pc_key_of(c.key, e)) << c.character;
    EXPECT_EQ(e.kind, EventKind::Key);
    EXPECT_EQ(e.character, c.character) << c.character;
    EXPECT_EQ(e.scan, c.scan) << c.character;
    // Only the listed bits are tested and others may be set too. A row with 0, such as Shift+Tab,
    // checks nothing here.
    EXPECT_EQ(e.shift & c.shift_bits, c.shift_bits) << c.character;
  }
  Event e;
  // A key with neither character nor name, and a modifier pressed by itself, give no PC key event,
  // so the caller must test the result before using e.
  EXPECT_FALSE(pc_key_of(WindowKey{}, e));
  EXPECT_FALSE(pc_key_of(named("Shift"), e));
}

}  // namespace
}  // namespace tangra::ui
