// Adapter detection over an emulated video BIOS.
#include "platform/adapter.h"

namespace tangra::platform {

namespace {

// Display combination codes of the VGA BIOS.
constexpr int kDccVgaMono = 7;
constexpr int kDccVgaColour = 8;

// EGA switch settings: valid from 6 to 12; up to 8 a CGA-type display,
// 9 an EGA display, above 9 a monochrome display.
constexpr int kLowestSwitch = 6;
constexpr int kHighestSwitch = 12;
constexpr int kLastCgaDisplaySwitch = 8;
constexpr int kEgaDisplaySwitch = 9;
constexpr int kHighestMemoryCode = 3;
constexpr int kHighestColourMono = 1;

// Only the display combination fields are set, because detect_adapter returns on either VGA code
// before it reads the EGA or port answers.
VideoBios vga(int code) {
  VideoBios b;
  b.display_combination_supported = true;
  b.active_display_code = code;
  return b;
}

// The memory code 3 is the highest that detect_adapter accepts, and the colour/mono answer follows
// the switch setting: 11 gives 1, while 8 and 9 give 0.
VideoBios ega(int switch_setting, bool hercules) {
  VideoBios b;
  b.ega_switch_setting = switch_setting;
  b.ega_memory_code = 3;
  b.ega_colour_mono = switch_setting > kEgaDisplaySwitch ? 1 : 0;
  b.ega_active = true;
  b.mono_crtc_present = hercules;
  b.hercules_recognised = hercules;
  return b;
}

// The EGA fields keep their defaults, and ega_active being false is enough to send detect_adapter
// on to the CRT controller answers.
VideoBios ports(bool colour, bool mono, bool hercules) {
  VideoBios b;
  b.colour_crtc_present = colour;
  b.mono_crtc_present = mono;
  b.hercules_recognised = hercules;
  b.adapter_memory_kb = 64;
  return b;
}

const EmulatedAdapter kAdapters[] = {
    {"vga", vga(kDccVgaColour)},
    {"vga-mono", vga(kDccVgaMono)},
    {"ega-colour", ega(kEgaDisplaySwitch, false)},
    {"ega-cga-display", ega(kLastCgaDisplaySwitch, false)},
    {"ega-mono", ega(11, false)},
    {"ega+hercules", ega(11, true)},
    {"cga", ports(true, false, false)},
    {"hercules", ports(false, true, true)},
    {"mda", ports(false, true, false)},
};

}  // namespace

std::optional<VideoBios> emulated_adapter(std::string_view name) {
  for (const EmulatedAdapter& a : kAdapters)
    if (a.name == name) return a.bios;
  return std::nullopt;
}

// Written out separately from kAdapters, so a name added to that table has to be added here as
// well.
std::string_view emulated_adapter_names() {
  return "vga, vga-mono, ega-colour, ega-cga-display, ega-mono, ega+hercules, cga, hercules, mda";
}

VideoBios window_adapter() { return vga(kDccVgaColour); }

AdapterFlags detect_adapter(const VideoBios& b) {
  // A supported call with a code other than 7 or 8 does not end the detection; it goes on to the
  // EGA answers.
  if (b.display_combination_supported) {
    if (b.active_display_code == kDccVgaMono) return {kCardVga, kDisplayMono};
    if (b.active_display_code == kDccVgaColour) return {kCardVga, kDisplayVga};
  }
  const bool ega_invalid = b.ega_switch_setting < kLowestSwitch || b.ega_switch_setting > kHighestSwitch ||
                           b.ega_memory_code > kHighestMemoryCode ||
                           b.ega_colour_mono > kHighestColourMono || !b.ega_active;
  if (ega_invalid) {
    // Colour is asked first, so a machine with both controllers counts as CGA and its mono side is
    // not reported.
    if (b.colour_crtc_present) return {kCardCga, kDisplayCga};
    if (b.mono_crtc_present) return {b.hercules_recognised ? kCardHercules : kCardMda, kDisplayMono};
    return {};
  }
  if (b.ega_switch_setting <= kLastCgaDisplaySwitch) return {kCardEga, kDisplayCga};
  if (b.ega_switch_setting == kEgaDisplaySwitch) return {kCardEga, kDisplayEga};
  // Settings 10 to 12 arrive here. With Hercules recognised the card is 4 | 16 = 20, the one
  // result with two card flags.
  return {kCardEga | (b.hercules_recognised ? kCardHercules : 0), kDisplayMono};
}

// Tested from the lowest flag up, so 20 (EGA with Hercules) is named EGA; no flag at all gives an
// empty name.
std::string_view card_name(int card) {
  if (card & kCardMda) return "MDA (Text Only)";
  if (card & kCardCga) return "CGA";
  if (card & kCardEga) return "EGA";
  if (card & kCardVga) return "VGA";
  if (card & kCardHercules) return "Hercules";
  return "";
}

std::string_view display_name(int display) {
  if (display & kDisplayVga) return "VGA";
  if (display & kDisplayEga) return "EGA";
  if (display & kDisplayCga) return "CGA Color";
  if (display & kDisplayMono) return "Mono";
  return "";
}

}  // namespace tangra::platform
