// Feeds arbitrary bytes to the script reader of headless runs. A script it
// accepts is played through the headless presenter (without its picture and
// snapshot commands, which write files) until the input ends: every line
// number must lie inside the text and every event must be one the script
// could make.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/script.h"
#include "ui/headless_presenter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tangra;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::ScriptCommand> script;
  platform::ScriptError error;
  if (!platform::parse_script(text, script, error)) {
    if (error.line < 1 || error.message.empty()) __builtin_trap();
    return 0;
  }
  std::vector<platform::ScriptCommand> played;
  int last_line = 0;
  for (const auto& c : script) {
    if (c.line <= last_line) __builtin_trap();
    last_line = c.line;
    if (c.op != platform::ScriptOp::Snap && c.op != platform::ScriptOp::State) played.push_back(c);
  }
  ui::HeadlessPresenter presenter(std::move(played));
  platform::MouseState mouse;
  platform::Event e;
  for (;;) {
    const ui::WaitResult r = presenter.wait_event(e, 100, mouse);
    if (r == ui::WaitResult::InputEnded) break;
    if (r == ui::WaitResult::Event && e.kind == platform::EventKind::Key &&
        (e.character < 0 || e.character > 126 || e.scan <= 0 || e.scan > 0x81))
      __builtin_trap();
    if (mouse.x < 0 || mouse.x > platform::kMaxScriptCoordinate) __builtin_trap();
  }
  return 0;
}
