/*
 * A help file is read whole into one block and cut into topics in place: line ends become '\0',
 * and a table at the front of the block records where the lines start. load_help_file allocates,
 * reads and then calls split_help_topics, which advances through the text with next_help_line and
 * the position kept in HelpBlock. Titles and lines are handed out as views into the block, so they
 * last only as long as it does. A failed load releases the block and leaves an error code, which
 * report_help_error turns into a message.
 */
#include "viewer/help_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

namespace tangra {

namespace {

constexpr char kReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kTopicMark = '#';
constexpr char kPageBreak = '^';

// The cast matters where char is signed: bytes above 127 would be negative and count as line ends.
bool ends_line(char c) { return static_cast<unsigned char>(c) < 32; }

// Stores offset in the next free line table entry; false when the table is full.
bool push_entry(HelpBlock& h, std::size_t offset) {
  if (h.next_entry >= kHelpLineEntries) return false;
  h.set_entry(h.next_entry++, static_cast<std::uint32_t>(offset));
  return true;
}

struct FileCloser {
  std::FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

}  // namespace

// Entries are copied with memcpy because the block is a plain char array, in which a 32-bit value
// may not be accessed directly.
std::uint32_t HelpBlock::entry(int i) const {
  std::uint32_t v;
  std::memcpy(&v, block.get() + static_cast<std::size_t>(i) * kHelpLineEntryBytes, sizeof v);
  return v;
}

void HelpBlock::set_entry(int i, std::uint32_t offset) {
  std::memcpy(block.get() + static_cast<std::size_t>(i) * kHelpLineEntryBytes, &offset,
              sizeof offset);
}

std::string_view HelpBlock::title(int t) const {
  const HelpTopic& topic = topics[static_cast<std::size_t>(t)];
  if (topic.title < 0) return {};
  return text() + topic.title;
}

std::vector<std::string_view> HelpBlock::lines(int t) const {
  const HelpTopic& topic = topics[static_cast<std::size_t>(t)];
  std::vector<std::string_view> out;
  // Each view is built from a bare pointer and runs to the '\0' that next_help_line wrote, so
  // lines can be read only after the split.
  for (int i = 0; i < topic.line_count; ++i) out.emplace_back(text() + entry(topic.first_line + i));
  return out;
}

bool make_help_block(HelpBlock& h, std::size_t size, std::size_t memory_limit) {
  h = HelpBlock{};
  const std::size_t total = size + kHelpBlockExtra;
  if (total > memory_limit) return false;
  h.block.reset(new (std::nothrow) char[total]);
  if (!h.block) return false;
  std::memset(h.block.get(), 0, total);
  h.text_size = size;
  return true;
}

// Cuts off the line at h.position and moves past it. Answers 1 when a line end was found and 0
// when the text ran out; line_start and opening are set in both cases.
int next_help_line(HelpBlock& h, bool& opening, std::size_t& line_start) {
  char* t = h.text();
  const std::size_t end = h.text_size;
  std::size_t& pos = h.position;
  line_start = pos;
  opening = pos < end && t[pos] == kTopicMark;
  // Stepping past the mark keeps the search below from testing it as a possible line end.
  if (pos < end && t[pos] == kPageBreak) t[pos++] = kPageMark;
  while (pos < end && !ends_line(t[pos])) ++pos;
  if (pos >= end) return 0;  // the last line has no line end: it stays open
  // A carriage return and the line feed after it are one line end; any other
  // control byte ends the line alone, so a file written with line feeds
  // keeps the first character of every line.
  const bool pair = t[pos] == kReturn && pos + 1 < end && t[pos + 1] == kLineFeed;
  // In "ab\r\ncd" both control bytes are cleared and the next line starts at offset 4, while
  // "\n\n" still gives an empty line.
  t[pos++] = '\0';
  if (pair) t[pos++] = '\0';
  return 1;
}

// A topic runs from a line starting with '#', whose rest is the title, to the next such line. That
// closing line is used up, so the following topic needs a '#' line of its own, and text between
// the two is skipped. For "#A\nx\ny\n#\n" the title is "A", the table gets offsets 3, 5 and 7, and
// line_count is 2.
bool split_help_topics(HelpBlock& h, int& last, int& error) {
  error = kHelpLoaded;
  last = -1;
  h.position = 0;
  h.next_entry = 0;
  int t = 0;
  bool opening = false;
  std::size_t start = 0;
  while (h.position < h.text_size) {
    // Tested only while text remains, so a file with exactly kMaxHelpTopics topics is accepted.
    if (t == kMaxHelpTopics) {
      error = kHelpTooManyTopics;
      return false;
    }
    HelpTopic& topic = h.topics[static_cast<std::size_t>(t)];
    topic = HelpTopic{};
    while (next_help_line(h, opening, start) != 0) {
      if (opening) {
        topic.title = static_cast<std::int32_t>(start + 1);
        break;
      }
    }
    topic.first_line = h.next_entry;
    // The start of a line is stored before its end is known, so each topic takes one entry more
    // than its line_count.
    if (!push_entry(h, h.position)) {
      error = kHelpTooManyLines;
      return false;
    }
    while (next_help_line(h, opening, start) != 0 && !opening) {
      if (!push_entry(h, h.position)) {
        error = kHelpTooManyLines;
        return false;
      }
      ++topic.line_count;
    }
    ++t;
  }
  last = t - 1;
  return true;
}

bool load_help_file(const std::string& path, HelpBlock& h, int& last, int& error,
                    std::size_t memory_limit) {
  h.release();
  last = -1;
  error = kHelpLoaded;
  std::error_code ec;
  FileCloser file{std::filesystem::is_regular_file(path, ec) ? std::fopen(path.c_str(), "rb")
                                                             : nullptr};
  // The value -1 stands for a file that did not open or could not be measured, and the next test
  // then stops before it touches the null file.
  long end = -1;
  if (file.f && std::fseek(file.f, 0, SEEK_END) == 0) end = std::ftell(file.f);
  if (end < 0 || std::fseek(file.f, 0, SEEK_SET) != 0) {
    error = kHelpCannotOpen;
    return false;
  }
  const auto size = static_cast<std::size_t>(end);
  // A file over the size limit gets the same error as a failed allocation.
  if (size > kMaxHelpFile || !make_help_block(h, size, memory_limit)) {
    h.release();
    error = kHelpNoMemory;
    return false;
  }
  const std::size_t got = std::fread(h.text(), 1, size, file.f);
  if (std::ferror(file.f)) {
    h.release();
    error = kHelpCannotOpen;
    return false;
  }
  // The split must stop at the bytes really read, which can be fewer than the measured size.
  h.text_size = got;
  if (!split_help_topics(h, last, error)) {
    h.release();
    return false;
  }
  return true;
}

std::string help_error_message(int error, std::string_view name) {
  std::string m;
  switch (error) {
    case kHelpCannotOpen: {
      m = kHelpCantFind;
      // The text has to contain a '$' for the name to replace; without one, replace would throw.
      const std::size_t at = m.find('$');
      m.replace(at, 1, name);
      break;
    }
    case kHelpNoMemory:
      m = std::string(kHelpNoMemoryText) + std::string(name);
      break;
    case kHelpTooManyTopics:
      m = std::string(kHelpTooManyTopicsText) + std::string(name);
      break;
    case kHelpTooManyLines:
      m = std::string(kHelpTooManyLinesText) + std::string(name);
      break;
    default:
      break;
  }
  return m;
}

void report_help_error(UserChannel& channel, int error, std::string_view name) {
  const std::string m = help_error_message(error, name);
  // A code without a text, such as kHelpLoaded, gives an empty message and nothing is shown.
  if (!m.empty()) channel.show_message(m);
}

std::vector<std::string> help_topic_titles(const HelpBlock& h, int last) {
  std::vector<std::string> out;
  // The titles are copied into strings, so the list stays valid after the block is released.
  for (int t = 0; t < last && t < kMaxHelpTopics; ++t) out.emplace_back(h.title(t));
  return out;
}

// Answers 0 for an empty topic or one with too many lines. A single line that begins with the page
// mark, put there by next_help_line, makes the whole topic paged.
int help_window_kind(const std::vector<std::string_view>& lines) {
  const int count = static_cast<int>(lines.size());
  if (count < 1 || count > kMaxHelpTopicLines) return 0;
  for (std::string_view l : lines)
    if (!l.empty() && l.front() == kPageMark) return kHelpWindowPaged;
  return kHelpWindowPlain;
}

}  // namespace tangra
