/*
 * Checks how the video adapter is recognised and how the platform settings are read. The adapter
 * tests take an emulated BIOS by name, some with fields altered, and compare the flags from
 * detect_adapter with the expected card and display. The settings test hands read_settings a
 * lookup over a fixed list of pairs, so variables set in the real environment cannot change the
 * result. The two meet in TANGRA_ADAPTER, whose parsed value goes through the same detection.
 */
#include "platform/adapter.h"

#include <gtest/gtest.h>

#include "platform/settings.h"

namespace tangra::platform {
namespace {

// Each emulated adapter goes through the detection to the names the start-up
// prints.
TEST(Adapter, EachEmulatedAdapterIsDetected) {
  struct Case {
    const char* name;
    int card, display;
    const char* card_name;
    const char* display_name;
  };
  // The display does not follow from the card: an EGA appears here with an EGA, a CGA and a mono
  // display. With ega+hercules both card bits are set, and card_name must then give the EGA.
  const Case cases[] = {
      {"vga", kCardVga, kDisplayVga, "VGA", "VGA"},
      {"vga-mono", kCardVga, kDisplayMono, "VGA", "Mono"},
      {"ega-colour", kCardEga, kDisplayEga, "EGA", "EGA"},
      {"ega-cga-display", kCardEga, kDisplayCga, "EGA", "CGA Color"},
      {"ega-mono", kCardEga, kDisplayMono, "EGA", "Mono"},
      {"ega+hercules", kCardEga | kCardHercules, kDisplayMono, "EGA", "Mono"},
      {"cga", kCardCga, kDisplayCga, "CGA", "CGA Color"},
      {"hercules", kCardHercules, kDisplayMono, "Hercules", "Mono"},
      {"mda", kCardMda, kDisplayMono, "MDA (Text Only)", "Mono"},
  };
  for (const Case& c : cases) {
    const auto bios = emulated_adapter(c.name);
    ASSERT_TRUE(bios) << c.name;
    const AdapterFlags f = detect_adapter(*bios);
    EXPECT_EQ(f.card, c.card) << c.name;
    EXPECT_EQ(f.display, c.display) << c.name;
    EXPECT_EQ(card_name(f.card), c.card_name) << c.name;
    EXPECT_EQ(display_name(f.display), c.display_name) << c.name;
  }
  // Names are matched with their case, so the capitals of "VGA" find nothing although "vga"
  // exists.
  EXPECT_FALSE(emulated_adapter("VGA"));
  EXPECT_EQ(detect_adapter(window_adapter()).card, kCardVga);
}

// An EGA whose information is out of range is not trusted: the ports decide.
TEST(Adapter, InvalidEgaInformationFallsBackToThePorts) {
  // Each case starts again from a fresh copy and spoils one EGA field, so a failure points to that
  // field. With the colour port present the answer is CGA, with the mono port MDA.
  VideoBios b = *emulated_adapter("ega-colour");
  b.ega_switch_setting = 13;
  b.colour_crtc_present = true;
  EXPECT_EQ(detect_adapter(b).card, kCardCga);
  b = *emulated_adapter("ega-colour");
  b.ega_active = false;
  b.mono_crtc_present = true;
  EXPECT_EQ(detect_adapter(b).card, kCardMda);
  b = *emulated_adapter("ega-colour");
  b.ega_memory_code = 4;
  EXPECT_EQ(detect_adapter(b).card, 0);
}

TEST(Settings, ReadsAndRefuses) {
  auto lookup_of = [](std::vector<std::pair<const char*, const char*>> env) {
    // The list is captured by value because the returned function outlives the parameter env. A
    // name that is not listed gives a null pointer, as getenv does for an unset variable.
    return [env](const char* name) -> const char* {
      for (const auto& [k, v] : env)
        if (std::string_view(k) == name) return v;
      return nullptr;
    };
  };
  PlatformSettings s;
  std::string error;
  ASSERT_TRUE(read_settings(lookup_of({}), s, error));
  EXPECT_EQ(s.presenter, PresenterKind::Window);
  EXPECT_EQ(s.free_memory, kDefaultFreeMemory);
  ASSERT_TRUE(read_settings(lookup_of({{"TANGRA_PRESENTER", "headless"},
                                       {"TANGRA_SCRIPT", "a.txt"},
                                       {"TANGRA_ADAPTER", "cga"},
                                       {"TANGRA_FREE_MEMORY", "1000"},
                                       {"TANGRA_ADAPTER_MEMORY", "64"},
                                       {"TANGRA_SCALE", "2"}}),
                            s, error))
      << error;
  EXPECT_EQ(s.presenter, PresenterKind::Headless);
  EXPECT_EQ(s.script_path, "a.txt");
  EXPECT_EQ(detect_adapter(*s.adapter).card, kCardCga);
  EXPECT_EQ(s.free_memory, 1000);
  EXPECT_EQ(s.adapter_memory_kb, 64);
  EXPECT_EQ(s.window_scale, 2);

  struct Bad {
    const char* name;
    const char* value;
    const char* message;
  };
  // The messages are compared in full, so a change to the accepted values must be made here as
  // well. The value a.txt is refused for TANGRA_SCRIPT only because no presenter is set and the
  // default is the window.
  const Bad bad[] = {
      {"TANGRA_PRESENTER", "sdl", "TANGRA_PRESENTER has the unknown value 'sdl'; it takes window or headless."},
      {"TANGRA_ADAPTER", "ega", "TANGRA_ADAPTER has the unknown value 'ega'; it takes vga, vga-mono, "
                                "ega-colour, ega-cga-display, ega-mono, ega+hercules, cga, hercules, mda."},
      {"TANGRA_FREE_MEMORY", "12k", "TANGRA_FREE_MEMORY has the unknown value '12k'; it takes a number of "
                                    "bytes from 0 to 1073741824."},
      {"TANGRA_ADAPTER_MEMORY", "100", "TANGRA_ADAPTER_MEMORY has the unknown value '100'; it takes 64, 128 "
                                       "or 256 (KB)."},
      {"TANGRA_SCALE", "5", "TANGRA_SCALE has the unknown value '5'; it takes a whole number from 1 to 4."},
      {"TANGRA_SCRIPT", "a.txt", "TANGRA_SCRIPT is read by the headless presenter only; set "
                                 "TANGRA_PRESENTER=headless."},
  };
  for (const Bad& b : bad) {
    // A new settings object for each row keeps one refusal from affecting the next.
    PlatformSettings out;
    EXPECT_FALSE(read_settings(lookup_of({{b.name, b.value}}), out, error)) << b.name;
    EXPECT_EQ(error, b.message);
  }
}

}  // namespace
}  // namespace tangra::platform
