// Random key sequences into the expression editor's engine: every action
// must leave a string the layout can draw (final blank, no empty power,
// numerator or denominator, every marker paired, integral signs with their
// limits), the cursor on it, and the string below the buffer's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/context.h"
#include "editor/editor_action.h"
#include "editor/editor_keys.h"
#include "editor/gaps.h"
#include "platform/keyboard.h"

namespace {

using namespace tangra;

platform::Key key_of(std::uint8_t byte, std::uint8_t next) {
  namespace sc = platform::scan;
  switch (byte % 16) {
    case 0: return {editor::kKeyBackspace, sc::kBackspace, 0};
    case 1: return {0, sc::kDelete, 0};
    case 2: return {0, sc::kHome, 0};
    case 3: return {0, sc::kEnd, 0};
    case 4: return {editor::kKeyTab, sc::kTab, 0};
    case 5: return {0, sc::kTab, platform::kShiftLeft};
    case 6: return {editor::kKeySquareRoot + next % 2, 0, 0};  // the roots
    case 7: return {1 + next % 3, 0, 0};                        // integrals, d/dx
    case 8: {
      static constexpr int kFractions[] = {193, 170, 162, 164, 188};
      return {kFractions[next % 5], 0, 0};
    }
    default: return {32 + next % 95, 0, 0};  // a printable character
  }
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SilentChannel channel;
  Context cx(channel);
  editor::EditorState s;
  s.hints.suppress_all();
  s.mode = size > 0 && data[0] % 2 ? editor::EditMode::Find : editor::EditMode::Differentiate;
  for (std::size_t i = 1; i + 1 < size && i < 2000; i += 2) {
    if (data[i] == 0xFF) {
      // The open Gaps button: an action of its own without a key.
      editor::begin_action(s, channel);
      s.key = s.scan = 0;
      editor::open_gaps(s, channel);
      editor::run_action(s, cx, nullptr);
    } else {
      editor::press_key(s, cx, key_of(data[i], data[i + 1]));
    }
    const std::string& t = s.text;
    check(!t.empty() && t.back() == '@' && t.size() < 160);
    check(t.find("^?") == std::string::npos && t.find("_!") == std::string::npos);
    check(editor::drawable(t));
    check(s.cursor >= 1 && s.cursor <= static_cast<int>(t.size()));
  }
  return 0;
}
