// The interactive program from start to end: the platform settings, the
// options, the fonts with the disk-change prompt, the video mode, the
// screen, the instructions screen, the main loop and the quit sequence.
//
// What the program prints before its screen opens and after it closes goes
// to the text screen (standard output) exactly as the program has always
// printed it; problems of this platform's own (a bad environment value, a
// malformed script, no display) go to errors, one line each.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_hooks.h"
#include "platform/settings.h"
#include "platform/text_screen.h"
#include "ui/font.h"
#include "ui/presenter.h"

namespace tangra::app {

inline constexpr std::string_view kDiskPrompt = "Insert Disk No. 2, then press any key, ( ESC to quit ).";
inline constexpr std::string_view kDiskBack = "Now please insert Disk No.1, then press any key";
inline constexpr std::string_view kRunAborted = "Run aborted.";
inline constexpr std::string_view kNotEnoughMemory = "Not enough memory for video mode.";

struct StartupResult;

// Everything a run is started with.
struct RunSetup {
  std::vector<std::string> args;  // without the program name
  platform::PlatformSettings settings;
  platform::TextScreen* text = nullptr;
  std::ostream* errors = nullptr;
  CommandHooks hooks;
  // The presenter; nullptr: the one the settings name.
  std::unique_ptr<ui::Presenter> presenter;
};

// Runs the program; returns its exit code.
int run_tangra(RunSetup setup);

// Loads the fonts of start-up in their order, with the disk prompt while
// MEDIUM.FNT is missing. False with the name of the font that failed.
struct LoadedFonts {
  int main = 0, power = 0, symbols = 0, screen_text = 0, description = 0;
  bool disk_prompt_shown = false;
};
bool load_startup_fonts(FontTable& table, const std::string& description_font, platform::TextScreen& text,
                        LoadedFonts& out, std::string& failed);

// The presenter the settings name: headless with its script (checked whole
// first) or the window. nullptr with the message and exit code on failure.
std::unique_ptr<ui::Presenter> make_presenter(const platform::PlatformSettings& settings, std::string& error,
                                              int& exit_code);

}  // namespace tangra::app
