// Helpers of the viewer's screen tests: the headless toolkit screen with the
// maths fonts loaded, a context and recording channel, a folder made the
// current directory for the test's data files, and the state snapshots the
// script writes.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/context.h"
#include "input/display_settings.h"
#include "support/recording_channel.h"
#include "support/toolkit_fixture.h"
#include "ui/data_files.h"
#include "viewer/viewer_look.h"

namespace tangra::test {

// A fresh folder that is the current directory while it lives, so that the
// data files a test writes into it are the ones the program finds first.
class DataFolder {
 public:
  DataFolder()
      : old_(std::filesystem::current_path()),
        path_(std::filesystem::temp_directory_path() /
              ("tangra_viewer_screen_" + std::to_string(::getpid()) + "_" +
               std::to_string(counter()++))) {
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~DataFolder() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A path in the folder (for the script's state and snap files).
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // The text of a file the script wrote ("" when there is none).
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path old_;
  std::filesystem::path path_;
};

// The toolkit screen of 640 x 350 with MEDIUM.FNT and SMALL.FNT loaded as
// the maths and description fonts. The data folder is made first, so the
// script may name its files.
class ScreenFixture {
 public:
  explicit ScreenFixture(std::string_view script, int width = 640, int height = 350,
                         int colours = 16)
      : t(script, width, height, colours), cx(channel) {
    fonts.table = &t.fonts();
    fonts.main = t.fonts().load(data_path("MEDIUM.FNT"));
    fonts.power = t.fonts().load(data_path("SMALL.FNT"));
    fonts.description = fonts.main;
    if (!fonts.main || !fonts.power) ADD_FAILURE() << "cannot load the maths fonts";
    cx.variables = "x";
  }

  ui::Screen& screen() { return t.screen(); }

  ToolkitFixture t;
  RecordingChannel channel;
  Context cx;
  DisplaySettings display;
  ViewerFonts fonts;
};

// Whether text holds part, with the text as the failure's message.
inline ::testing::AssertionResult holds(const std::string& text, std::string_view part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no " << part << " in " << text;
}

// The number after "key": in json, looked for from the start of the field
// named within (the whole text when within is empty); -1 when not there.
inline int number_after(const std::string& json, std::string_view key,
                        std::string_view within = {}) {
  std::size_t from = 0;
  if (!within.empty()) {
    from = json.find("\"" + std::string(within) + "\":");
    if (from == std::string::npos) return -1;
  }
  const std::string k = "\"" + std::string(key) + "\":";
  const std::size_t at = json.find(k, from);
  if (at == std::string::npos) return -1;
  return std::atoi(json.c_str() + at + k.size());
}

// Copies of the screen's pixels, one each time a snapshot is taken (the
// script's "state" lines), while it lives.
class PixelProbe {
 public:
  explicit PixelProbe(ui::Screen& screen)
      : field_(screen.snapshots().add("probe", [this, &screen](ui::JsonWriter& j) {
          frames.push_back(screen.fb().pixels());
          j.value(static_cast<int>(frames.size()));
        })) {}
  std::vector<std::vector<std::uint8_t>> frames;

 private:
  ui::SnapshotField field_;
};

// Pixels of frame within r that differ from the background colour.
inline int ink_in(const std::vector<std::uint8_t>& frame, int width, const ui::Rect& r,
                  int background) {
  int n = 0;
  for (int y = r.top; y < r.top + r.height; ++y)
    for (int x = r.left; x < r.left + r.width; ++x)
      n += frame[static_cast<std::size_t>(y * width + x)] != background;
  return n;
}

// Pixels within r where two frames differ.
inline int changed_in(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                      int width, const ui::Rect& r) {
  int n = 0;
  for (int y = r.top; y < r.top + r.height; ++y)
    for (int x = r.left; x < r.left + r.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * width + x);
      n += a[i] != b[i];
    }
  return n;
}

}  // namespace tangra::test
