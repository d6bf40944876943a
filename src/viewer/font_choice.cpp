/*
 * The user picks a font file from the current directory, and the loaded font takes over one of the
 * roles in ViewerFonts. Both choosers load the new font first, assign it only once it is accepted,
 * and release the old one last. A cancelled choice, a failed load or a refused size therefore
 * leaves the roles as they were.
 */
#include "viewer/font_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ui/dialog.h"
#include "ui/list_dialog.h"

namespace tangra {

namespace {

constexpr int kMainFont = 1;
constexpr int kPowerFont = 2;
constexpr int kNoChange = 0;

// The size test must come first, since the subtraction would wrap for a shorter name. The casts
// are needed because toupper is undefined for negative char values.
bool ends_like(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

// Releases a font no role uses any more.
void release_unless_used(ViewerFonts& fonts, int handle) {
  // Call this after the role has its new handle: a font still held by any of the three roles,
  // including one just chosen again under the same handle, is kept.
  if (handle != 0 && handle != fonts.main && handle != fonts.power && handle != fonts.description)
    fonts.table->release(handle);
}

}  // namespace

std::vector<std::string> files_matching(std::string_view pattern) {
  // A leading star is dropped, so "*.FNT" becomes ".FNT"; a pattern without one is used whole as
  // the suffix.
  const std::string_view suffix = pattern.substr(pattern.find('*') == 0 ? 1 : 0);
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code form, a directory that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    // The star must stand for at least one character, so a file named just ".FNT" is left out.
    if (ends_like(name, suffix) && name.size() > suffix.size()) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string choose_file(ui::Screen& screen, std::string_view pattern) {
  const std::vector<std::string> files = files_matching(pattern);
  // With nothing to offer, no dialog opens and the answer is the same as for Cancel.
  if (files.empty()) return {};
  ui::ListDialogSpec d;
  d.kind = "file_list";
  d.headings = {"DIR: '" + std::string(pattern) + "'", "Use mouse/cursor keys"};
  d.items = files;
  d.buttons = {{'O', 1, "OK"}, {'C', 0, "Cancel"}};
  d.keys = {ui::enter_key(1), ui::esc_key(0)};
  const ui::ListResult r = ui::run_list_dialog(screen, d);
  // Only code 1 (OK or Enter) accepts, and the index is checked before it is used on files.
  if (r.code != 1 || r.current < 0 || r.current >= static_cast<int>(files.size())) return {};
  return files[static_cast<std::size_t>(r.current)];
}

bool choose_maths_font(ui::Screen& screen, UserChannel& channel, ViewerFonts& fonts) {
  ui::DialogSpec q;
  q.kind = "font_question";
  q.lines = {"Would you like to change", "the main font or the power", "font?"};
  q.buttons = {{'M', kMainFont, "Main font"}, {'P', kPowerFont, "Power font"}};
  q.keys = {ui::esc_key(kNoChange)};
  const int which = ui::run_dialog(screen, q);
  if (which != kMainFont && which != kPowerFont) return false;
  const std::string name = choose_file(screen, kMathsFontPattern);
  if (name.empty()) return false;
  FontTable& table = *fonts.table;
  const int handle = table.load(name);
  if (handle == 0) {
    channel.show_message(kCantOpenFont, name);
    return false;
  }
  const int height = table.height(handle);
  // Equal heights pass: with a power font of height 10, a new main font of 10 is accepted and one
  // of 8 is released and refused.
  if (which == kMainFont && height < table.height(fonts.power)) {
    table.release(handle);
    channel.show_message(kMainTooSmall);
    return false;
  }
  if (which == kPowerFont && height > table.height(fonts.main)) {
    table.release(handle);
    channel.show_message(kPowerTooLarge);
    return false;
  }
  // The role is a reference into fonts, so its old handle must be saved before the assignment.
  int& role = which == kMainFont ? fonts.main : fonts.power;
  const int replaced = role;
  role = handle;
  release_unless_used(fonts, replaced);
  return true;
}

bool choose_description_font(ui::Screen& screen, UserChannel& channel, ViewerFonts& fonts) {
  const std::string name = choose_file(screen, kDescriptionFontPattern);
  if (name.empty()) return false;
  const int handle = fonts.table->load(name);
  if (handle == 0) {
    channel.show_message(kCantOpenFont, name);
    return false;
  }
  const int replaced = fonts.description;
  fonts.description = handle;
  release_unless_used(fonts, replaced);
  return true;
}

}  // namespace tangra
