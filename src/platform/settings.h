// The platform settings of a run. They travel in environment variables so
// that the command line stays the program's own (options V, P, M and a font
// file). Each is checked once at start; an unknown value is refused with a
// message that names the variable and the values it takes.
//
//   TANGRA_PRESENTER       window (default) or headless
//   TANGRA_SCRIPT          the script of a headless run (platform/script.h)
//   TANGRA_ADAPTER         the emulated display adapter (platform/adapter.h);
//                          default: what the presenter is (a VGA card)
//   TANGRA_FREE_MEMORY     free main memory in bytes the memory check sees
//   TANGRA_ADAPTER_MEMORY  memory of the display adapter in KB (64, 128, 256)
//   TANGRA_DATA            the folder of the data files (platform/data_files.h)
//   TANGRA_SCALE           the window's first size, 1 to 4 times 640 x 480
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adapter.h"

namespace tangra::platform {

enum class PresenterKind { Window, Headless };

// Free main memory reported when nothing else is asked for: plenty for
// every video mode.
inline constexpr long kDefaultFreeMemory = 600L * 1024;
inline constexpr long kMaxFreeMemory = 1L << 30;
inline constexpr int kMaxWindowScale = 4;

struct PlatformSettings {
  PresenterKind presenter = PresenterKind::Window;
  std::string script_path;              // headless only; empty: no input at all
  std::optional<VideoBios> adapter;     // nullopt: the presenter's own
  long free_memory = kDefaultFreeMemory;
  std::optional<int> adapter_memory_kb;  // nullopt: the adapter's own
  std::string data_folder;              // empty: the installed or built folder
  int window_scale = 1;
};

// Reads the settings through lookup (std::getenv in the program, a table in
// tests). On an unknown value returns false with the message in error.
using EnvLookup = std::function<const char*(const char*)>;
bool read_settings(const EnvLookup& lookup, PlatformSettings& out, std::string& error);
bool read_settings(PlatformSettings& out, std::string& error);  // from the environment

}  // namespace tangra::platform
