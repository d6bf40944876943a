// Help files (GENERAL.HLP, EDITOR.HLP, SOLVER.HLP): the whole file is read
// into one block and split into topics in place.
//
// A line ends at its first byte below 32; a carriage return and the line
// feed after it make one line end. A line beginning with '#' opens a topic
// (the rest is its title); the next '#' line closes it. Lines outside topics
// are remarks. A body line beginning with '^' starts a new page: the '^'
// becomes the page mark. The loader counts one more topic than the file
// opens when it reaches the end looking for an opening line, and the topic
// list offers all topics but the last one counted.
//
// The block holds the line table (one entry for each body line of each
// topic and one for the line after them), the text, whose line ends are
// overwritten with zero bytes so that every line is a string in place, and
// spare zero bytes that end the last line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/user_channel.h"
#include "viewer/viewer_limits.h"

namespace tangra {

// Errors of load_help_file.
enum HelpError {
  kHelpLoaded = 0,
  kHelpCannotOpen = 1,
  kHelpNoMemory = 2,
  kHelpTooManyTopics = 3,
  kHelpTooManyLines = 4,  // more lines than the line table holds
};

inline constexpr std::string_view kHelpCantFind = "Can't find file $ on default drive.";
inline constexpr std::string_view kHelpNoMemoryText = "Not enough memory to load file ";
inline constexpr std::string_view kHelpTooManyTopicsText = "Too many help messages in ";
inline constexpr std::string_view kHelpTooManyLinesText = "Too many lines in help file ";

struct HelpTopic {
  std::int32_t title = -1;  // offset of the title in the text; -1 for none
  int first_line = 0;       // line table entry where the topic's lines begin
  int line_count = 0;
};

struct HelpBlock {
  std::unique_ptr<char[]> block;
  std::size_t text_size = 0;
  std::array<HelpTopic, kMaxHelpTopics> topics{};
  int next_entry = 0;          // next free line table entry
  std::size_t position = 0;    // reading position, an offset in the text

  char* text() { return block.get() + kHelpLineTableBytes; }
  const char* text() const { return block.get() + kHelpLineTableBytes; }
  std::uint32_t entry(int i) const;
  void set_entry(int i, std::uint32_t offset);

  // The title of topic t ("" when it has none).
  std::string_view title(int t) const;
  // The body lines of topic t, each a zero-ended string in the block.
  std::vector<std::string_view> lines(int t) const;
  void release() { *this = HelpBlock{}; }
};

// A block of size + 12010 bytes for a file of size bytes, the text part and
// the spare bytes cleared; none when more than memory_limit or when the
// memory cannot be had.
bool make_help_block(HelpBlock& h, std::size_t size, std::size_t memory_limit);

// Splits off the line at the reading position: answers 0 at the end of the
// text, else 1; opening tells whether the line began with '#' and
// line_start where it begins.
int next_help_line(HelpBlock& h, bool& opening, std::size_t& line_start);

// Splits the text already in the block into topics. last receives the number
// of topics counted less 1 (the topics to offer); error 0, 3 or 4.
bool split_help_topics(HelpBlock& h, int& last, int& error);

// Reads the file at path into a new block and splits it: error 1 when it
// cannot be opened, 2 when there is no memory for the block (or the file is
// longer than a block may be), 3 for more than 100 topics, 4 for more lines
// than the line table holds.
bool load_help_file(const std::string& path, HelpBlock& h, int& last, int& error,
                    std::size_t memory_limit = kNoMemoryLimit);

// The message of a load error for the file name ("" for none).
std::string help_error_message(int error, std::string_view name);

// Shows the message of a failed load on channel.
void report_help_error(UserChannel& channel, int error, std::string_view name);

// The titles offered in the topic list: topics 0 to last - 1.
std::vector<std::string> help_topic_titles(const HelpBlock& h, int last);

// The kind of topic window for these lines: paged when a line begins with
// the page mark, else plain; 0 when the topic cannot be shown (no lines, or
// more than the window takes).
int help_window_kind(const std::vector<std::string_view>& lines);

}  // namespace tangra
