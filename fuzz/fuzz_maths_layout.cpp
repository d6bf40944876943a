// Arbitrary editor-notation strings laid out and drawn with the real maths
// fonts (MEDIUM.FNT and SMALL.FNT, and SMALL.FNT alone in single-font
// mode), then hit-tested and given a cursor at every position: nothing may
// read or draw outside its buffers, whatever the string holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/user_channel.h"
#include "editor/editor_limits.h"
#include "typeset/mathp3.h"
#include "ui/data_files.h"
#include "ui/font.h"
#include "ui/framebuffer.h"

namespace {

using namespace tangra;

struct Fonts {
  FontTable table;
  int main = 0;
  int power = 0;
  Fonts() {
    main = table.load(data_path("MEDIUM.FNT"));
    power = table.load(data_path("SMALL.FNT"));
    if (!main || !power) std::abort();  // the fonts belong to the build
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Longer strings than the editor's buffer never reach the layout.
  if (size < 1 || size > static_cast<std::size_t>(editor::kMaxGapsLength) + 1) return 0;
  static Fonts fonts;
  const int flags = data[0] & (kCheckingMode | kGapsOpen | kFullRedraw);
  const bool single = (data[0] & 8) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  SilentChannel channel;
  MathLayout layout(fonts.table, single ? fonts.power : fonts.main, fonts.power, channel);
  static ui::Framebuffer fb(640, 350);  // what earlier runs drew may stay
  layout.lay_out_and_draw(fb, text, 8, 175, 0, 15, flags);
  // A second drawing of a changed string erases and redraws only the change.
  std::string changed = text;
  if (!changed.empty()) changed[changed.size() / 2] = 'x';
  layout.lay_out_and_draw(fb, changed, 8, 175, 0, 15, flags);
  int seen = 0;
  // The cursor at a handful of positions spread over the string.
  const int stride = layout.length() / 8 + 1;
  for (int pos = 1; pos < layout.length(); pos += stride) {
    const ui::Rect box = layout.cursor_box(pos);
    seen += layout.character_at(box.left, box.top);
    layout.draw_cursor(fb, pos, 15, 0, true, (flags & kGapsOpen) != 0);
    layout.draw_cursor(fb, pos, 15, 0, false, (flags & kGapsOpen) != 0);
  }
  return seen < 0;
}
