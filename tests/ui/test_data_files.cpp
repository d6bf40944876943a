/*
 * Checks how data_path picks a folder for a file name, and how a recorded text screen plays back
 * keys and collects output. The first test builds a scratch tree and moves the process into it, so
 * the working directory and TANGRA_DATA are state it shares with the rest of the process.
 */
#include "ui/data_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text_screen.h"

namespace tangra {
namespace {

namespace fs = std::filesystem;

// The current directory comes first, then TANGRA_DATA alone when it is set.
TEST(DataFiles, CurrentDirectoryThenTangraData) {
  const fs::path root = fs::temp_directory_path() / ("tangra_data_" + std::to_string(::getpid()));
  fs::create_directories(root / "work");
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "A.HLP") << "data";
  std::ofstream(root / "data" / "B.HLP") << "data";
  std::ofstream(root / "work" / "B.HLP") << "work";
  const fs::path kept = fs::current_path();
  fs::current_path(root / "work");
  ::setenv("TANGRA_DATA", (root / "data").c_str(), 1);
  EXPECT_EQ(data_path("A.HLP"), (root / "data" / "A.HLP").string());
  EXPECT_EQ(data_path("B.HLP"), "B.HLP");
  // TANGRA_DATA hides the built folder.
  EXPECT_EQ(data_path("MEDIUM.FNT"), (root / "data" / "MEDIUM.FNT").string());
  ::unsetenv("TANGRA_DATA");
  EXPECT_TRUE(fs::exists(data_path("MEDIUM.FNT")));
  // Leave the scratch tree before deleting it; otherwise the process would stand in a folder that
  // is gone.
  fs::current_path(kept);
  fs::remove_all(root);
}

TEST(TextScreen, RecordedKeysEndWithEsc) {
  platform::RecordedTextScreen t("a");
  t.line("Run aborted.");
  EXPECT_EQ(t.output, "Run aborted.\n");
  EXPECT_EQ(t.read_key(), 'a');
  EXPECT_EQ(t.read_key(), 27);
  EXPECT_EQ(t.read_key(), 27);
}

}  // namespace
}  // namespace tangra
