// Feeds arbitrary bytes to the help loader as a file's content, in a block
// of exactly the size it takes, splits it into topics and reads every title
// and line the tables point at: nothing may read or write outside the block.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "viewer/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tangra;
  HelpBlock h;
  if (!make_help_block(h, size, kNoMemoryLimit)) return 0;
  if (size) std::memcpy(h.text(), data, size);
  int last = -1, error = 0;
  if (!split_help_topics(h, last, error)) {
    if (error != kHelpTooManyTopics && error != kHelpTooManyLines) __builtin_trap();
    return 0;
  }
  if (last >= kMaxHelpTopics) __builtin_trap();
  std::size_t seen = 0;
  for (const std::string& title : help_topic_titles(h, last)) seen += title.size();
  for (int t = 0; t <= last; ++t) {
    seen += h.title(t).size();
    const std::vector<std::string_view> lines = h.lines(t);
    for (std::string_view line : lines) {
      if (line.data() < h.text() || line.data() + line.size() > h.text() + size + kHelpSpareBytes)
        __builtin_trap();
      seen += line.size();
    }
    const int kind = help_window_kind(lines);
    if (kind != 0 && kind != kHelpWindowPlain && kind != kHelpWindowPaged) __builtin_trap();
  }
  return seen > 2 * (size + kHelpBlockExtra);
}
