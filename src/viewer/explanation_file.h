// Loading an explanation file (MATHn.DOC): the whole file is read into one
// block and turned into text in place, ready for the word layout.
//
// Byte rules: the characters 32 to 126 and the carriage return are text,
// every other byte reads as a space, so a line end separates words like a
// space and an empty line (two line ends in a row) leaves a word that is
// only a carriage return, which ends a paragraph. The file's final line end
// is not part of the text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/user_channel.h"
#include "viewer/viewer_limits.h"

namespace tangra {

inline constexpr std::string_view kNoMemoryToLoad = "Not enough memory to load ";

// The text of a loaded explanation file; owns its block.
struct ExplanationText {
  std::unique_ptr<char[]> block;
  std::size_t length = 0;  // bytes of text at the start of the block
  std::size_t capacity = 0;

  std::string_view text() const { return {block.get(), length}; }
};

enum class ExplanationLoad {
  loaded,
  not_opened,  // missing or unreadable: no message
  no_memory,   // "Not enough memory to load " + name was shown
};

// Turns the file's bytes at the start of block (file_size of them; the block
// holds capacity bytes) into text in place and answers its length. A line
// feed that follows no carriage return is taken as a whole line end, which
// needs one more byte: the block must have room for file_size plus the
// number of such line feeds (lone_line_feeds() counts them).
std::size_t explanation_text_in_place(char* block, std::size_t file_size, std::size_t capacity);
std::size_t lone_line_feeds(const char* bytes, std::size_t size);

// Loads the file at path; name is the file name shown in the message. The
// text block may take at most memory_limit bytes.
ExplanationLoad load_explanation_file(const std::string& path, std::string_view name,
                                      UserChannel& channel, ExplanationText& out,
                                      std::size_t memory_limit = kNoMemoryLimit);

}  // namespace tangra
