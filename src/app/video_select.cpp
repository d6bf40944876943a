// Video mode selection.
#include "app/video_select.h"

#include <string>

namespace tangra::app {

namespace {

constexpr int kModeColourEga = 5;
constexpr int kModeMonoEga = 6;
constexpr int kModeHercules = 9;
// An adapter with exactly this much memory no longer counts as small.
constexpr int kSmallAdapterKb = 256;
constexpr int kSmallAdapterSave = 7700;  // paragraphs kept for modes 5 and 6 on a small adapter
constexpr int kOtherModesSave = 500;
constexpr long kParagraph = 16;
// Bytes added to the save space, whatever the mode.
constexpr long kStartupReserve = 1080;

// Emulation is mentioned when the card has the Hercules bit together with the EGA or VGA bit.
void card_line(platform::TextScreen& text, const platform::AdapterFlags& f) {
  const bool emulation = (f.card & (platform::kCardEga | platform::kCardVga)) && (f.card & platform::kCardHercules);
  text.line("");
  text.line("*** You have a " + std::string(platform::card_name(f.card)) + " card " +
            (emulation ? "(w/ Hercules emulation) " : "") + "and a " +
            std::string(platform::display_name(f.display)) + " display ***");
  text.line("");
}

}  // namespace

void print_usage(platform::TextScreen& text) {
  for (const char* line : {"", "Usage: TANGRA V#", " Where # is a number, as defined below:", "",
                           "    Supported Video Modes", "5. 640x350x16  ( colour EGA )", "6. 640x350x2   ( mono EGA )",
                           "9. Hercules", "", "Example:  tangra V5",
                           "Runs the program in 16-color 640x350 EGA color mode.", "",
                           "NOTE: Using V0 will select the best mode for your hardware.", "",
                           "VGA users should select EGA.", "",
                           "The V parameter should already be set if you are using TANGRUN.BAT."})
    text.line(line);
}

// An option outside the range is reported and then handled as -1, so 12 gives the error line, the
// card line and the usage text. Option 0 picks a mode from card and display.
std::optional<int> select_video_mode(int v, const platform::VideoBios& bios, platform::TextScreen& text,
                                     bool& no_graphics) {
  no_graphics = false;
  if (v < kLowestVideoOption || v > kHighestVideoOption) {
    text.line("Illegal video option - '" + std::to_string(v) + "'");
    v = -1;
  }
  const platform::AdapterFlags f = platform::detect_adapter(bios);
  if (v == -1) {
    card_line(text, f);
    print_usage(text);
    return std::nullopt;
  }
  if (v == 0) {
    const bool ega_or_vga = f.card & (platform::kCardEga | platform::kCardVga);
    const bool mono = platform::display_name(f.display) == "Mono";
    const std::string_view display = platform::display_name(f.display);
    // The order of these tests matters, as a later match replaces an earlier one: an EGA card with
    // the Hercules bit and a mono display first gets mode 6, then mode 9.
    if (ega_or_vga && mono) v = kModeMonoEga;
    if (ega_or_vga && (display == "EGA" || display == "VGA")) v = kModeColourEga;
    if ((platform::card_name(f.card) == "Hercules" || (f.card & platform::kCardHercules)) && mono) v = kModeHercules;
    if (v == 0) {
      text.line("");
      text.line("*** Can't set video mode automatically.   ***");
      text.line("");
      card_line(text, f);
      print_usage(text);
      return std::nullopt;
    }
  }
  // Reached with a number the user gave or one found for option 0. A card that also has the CGA or
  // Hercules bit passes.
  if ((f.card & platform::kCardMda) && !(f.card & (platform::kCardCga | platform::kCardHercules))) {
    text.line("Sorry, no graphics on a Monchrome Display Card");
    no_graphics = true;
    return std::nullopt;
  }
  // A number such as 3 is returned as it came; whether a mode of that number exists is settled by
  // run_tangra through find_video_mode.
  return v;
}

int save_space_paragraphs(int mode, int adapter_memory_kb) {
  if (mode == kModeColourEga || mode == kModeMonoEga)
    return adapter_memory_kb < kSmallAdapterKb ? kSmallAdapterSave : 0;
  return kOtherModesSave;
}

// Mode 9 needs 16 * 500 + 1080 = 9080 bytes. Mode 5 needs 16 * 7700 + 1080 = 124280 with a 128 KB
// adapter, but just 1080 with 256 KB.
bool enough_memory(int mode, int adapter_memory_kb, long free_memory) {
  return free_memory >= kParagraph * save_space_paragraphs(mode, adapter_memory_kb) + kStartupReserve;
}

}  // namespace tangra::app
