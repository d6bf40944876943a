/*
 * Wires a scripted headless presenter, a framebuffer and a font into a screen. Setup faults are
 * reported as test failures, but construction goes on.
 */
#include "support/toolkit_fixture.h"

#include <gtest/gtest.h>

#include "platform/script.h"
#include "ui/data_files.h"

namespace tangra::test {

ToolkitFixture::ToolkitFixture(std::string_view script, int width, int height, int colours)
    : fb_(width, height, colours) {
  std::vector<platform::ScriptCommand> commands;
  platform::ScriptError error;
  if (!platform::parse_script(script, commands, error)) ADD_FAILURE() << "test script: " << error.text();
  font_ = fonts_.load(data_path("ICON2"));
  if (!font_) ADD_FAILURE() << "cannot load " << data_path("ICON2");
  presenter_ = std::make_unique<ui::HeadlessPresenter>(std::move(commands));
  std::string ignored;
  presenter_->open(ui::VideoMode{5, width, height, colours, "test"}, ignored);
  // Stands in when the font fails to load; static, so the reference given to the screen stays
  // valid.
  static const Font kEmpty;
  screen_ = std::make_unique<ui::Screen>(*presenter_, fb_, font_ ? *fonts_.get(font_) : kEmpty);
  presenter_->set_snapshot_source([this] { return screen_->snapshot_json(); });
  fb_.clear(15);
}

void ToolkitFixture::fill_pattern() {
  // Modulo 16, a step right adds 3 and a step down adds 5: 0, then 3 or 5.
  for (int y = 0; y < fb_.height(); ++y)
    for (int x = 0; x < fb_.width(); ++x) fb_.put_pixel(x, y, (x * 3 + y * 5) % 16);
}

}  // namespace tangra::test
