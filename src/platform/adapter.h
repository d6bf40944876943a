// The display adapter, as the start-up's video selection sees it: two sets
// of flags (card and display) found by asking a video BIOS. There is no
// video BIOS here, so the answers come from an emulated one: a window is a
// VGA card with a VGA display, and TANGRA_ADAPTER picks another card so
// that every branch of the selection can be run.
#pragma once

#include <optional>
#include <string_view>

namespace tangra::platform {

// Card flags.
inline constexpr int kCardMda = 1;
inline constexpr int kCardCga = 2;
inline constexpr int kCardEga = 4;
inline constexpr int kCardVga = 8;
inline constexpr int kCardHercules = 16;
// Display flags.
inline constexpr int kDisplayMono = 1;
inline constexpr int kDisplayCga = 2;
inline constexpr int kDisplayEga = 4;
inline constexpr int kDisplayVga = 8;

struct AdapterFlags {
  int card = 0;
  int display = 0;
};

// What the video BIOS and the ports answer, in the terms the detection asks
// them.
struct VideoBios {
  bool display_combination_supported = false;
  int active_display_code = 0;  // of the display combination call
  int ega_switch_setting = 0;   // of the EGA information call
  int ega_memory_code = 0;
  int ega_colour_mono = 0;
  bool ega_active = false;      // the EGA-active bit of the BIOS data area
  bool colour_crtc_present = false;
  bool mono_crtc_present = false;
  bool hercules_recognised = false;
  int adapter_memory_kb = 256;  // answered for modes 5 and 6
};

// The adapters TANGRA_ADAPTER names, and the BIOS each emulates.
struct EmulatedAdapter {
  std::string_view name;
  VideoBios bios;
};
// The adapter of a name (vga, vga-mono, ega-colour, ega-cga-display,
// ega-mono, ega+hercules, cga, hercules, mda); nullopt for others.
std::optional<VideoBios> emulated_adapter(std::string_view name);
// The names, comma-separated, for messages.
std::string_view emulated_adapter_names();
// What a window presents: a VGA card with a VGA display.
VideoBios window_adapter();

// Detection from the BIOS answers: display combination first, then the EGA
// information, then the CRT controller ports.
AdapterFlags detect_adapter(const VideoBios& bios);

// The name shown for the lowest card flag set and for the highest display
// flag set.
std::string_view card_name(int card_flags);
std::string_view display_name(int display_flags);

}  // namespace tangra::platform
