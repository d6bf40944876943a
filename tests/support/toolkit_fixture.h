// The screen toolkit on a headless presenter, for tests of screens: a
// screen of the given size with the symbol font ICON2, and a script of
// input (platform/script.h). When the script runs out while a screen waits
// for input, the screen's call throws ui::InputEnded.
//
//   test::ToolkitFixture t("key Down\nkey Enter\n");
//   const ui::ListResult r = ui::run_list_dialog(t.screen(), spec);
//   EXPECT_EQ(r.current, 1);
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/font.h"
#include "ui/framebuffer.h"
#include "ui/headless_presenter.h"
#include "ui/screen.h"

namespace tangra::test {

class ToolkitFixture {
 public:
  explicit ToolkitFixture(std::string_view script, int width = 640, int height = 350, int colours = 16);

  ui::Screen& screen() { return *screen_; }
  ui::Framebuffer& fb() { return fb_; }
  ui::HeadlessPresenter& presenter() { return *presenter_; }
  const Font& font() const { return *fonts_.get(font_); }
  FontTable& fonts() { return fonts_; }
  // The state snapshot as JSON text.
  std::string snapshot() const { return screen_->snapshot_json(); }
  // Fills the screen with a pattern in which neighbouring pixels differ, so
  // that a window restoring the wrong pixels shows.
  void fill_pattern();

 private:
  FontTable fonts_;
  int font_ = 0;
  ui::Framebuffer fb_;
  std::unique_ptr<ui::HeadlessPresenter> presenter_;
  std::unique_ptr<ui::Screen> screen_;
};

}  // namespace tangra::test
