#include "viewer/explanation_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>

namespace tangra {

namespace {

constexpr char kReturn = '\r';
constexpr char kLineFeed = '\n';

bool is_text_byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 32 && u <= 126) || c == kReturn;
}

bool lone_line_feed_at(const char* bytes, std::size_t i) {
  return bytes[i] == kLineFeed && (i == 0 || bytes[i - 1] != kReturn);
}

// A block of n bytes within the limit, or none.
std::unique_ptr<char[]> take_block(std::size_t n, std::size_t memory_limit) {
  if (n > memory_limit) return nullptr;
  return std::unique_ptr<char[]>(new (std::nothrow) char[n]);
}

// Closes the file on every way out of the loader.
struct FileCloser {
  std::FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

}  // namespace

std::size_t lone_line_feeds(const char* bytes, std::size_t size) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < size; ++i) n += lone_line_feed_at(bytes, i);
  return n;
}

std::size_t explanation_text_in_place(char* block, std::size_t file_size, std::size_t capacity) {
  std::size_t n = file_size;
  // A file written with line feeds alone reads like its CR LF twin: each
  // lone line feed becomes a carriage return and a line feed, moved into
  // place from the back so that every byte is read before it is written.
  const std::size_t lone = lone_line_feeds(block, n);
  if (lone > 0 && n + lone <= capacity) {
    std::size_t to = n + lone;
    for (std::size_t from = n; from-- > 0;) {
      const bool lone_here = lone_line_feed_at(block, from);
      block[--to] = block[from];
      if (lone_here) block[--to] = kReturn;
    }
    n += lone;
  }
  // The final line end is not text. A file whose last line has no line end
  // keeps all of its text.
  if (n >= 2 && block[n - 2] == kReturn && block[n - 1] == kLineFeed)
    n -= 2;
  else if (n >= 1 && (block[n - 1] == kReturn || block[n - 1] == kLineFeed))
    n -= 1;
  for (std::size_t i = 0; i < n; ++i)
    if (!is_text_byte(block[i])) block[i] = ' ';
  return n;
}

ExplanationLoad load_explanation_file(const std::string& path, std::string_view name,
                                      UserChannel& channel, ExplanationText& out,
                                      std::size_t memory_limit) {
  out = {};
  // Only a plain file is read: a folder or a device of that name is missing.
  std::error_code ec;
  FileCloser file{std::filesystem::is_regular_file(path, ec) ? std::fopen(path.c_str(), "rb")
                                                             : nullptr};
  if (!file.f) return ExplanationLoad::not_opened;
  if (std::fseek(file.f, 0, SEEK_END) != 0) return ExplanationLoad::not_opened;
  const long end = std::ftell(file.f);
  if (end < 0 || std::fseek(file.f, 0, SEEK_SET) != 0) return ExplanationLoad::not_opened;
  std::size_t size = static_cast<std::size_t>(end);
  if (size > kMaxExplanationFile) size = kMaxExplanationFile;

  auto no_memory = [&] {
    channel.show_message(kNoMemoryToLoad, name);
    out = {};
    return ExplanationLoad::no_memory;
  };
  std::size_t capacity = size + 1;
  std::unique_ptr<char[]> block = take_block(capacity, memory_limit);
  if (!block) return no_memory();
  size = std::fread(block.get(), 1, size, file.f);
  if (std::ferror(file.f)) return ExplanationLoad::not_opened;

  // Lone line feeds each need one more byte: the text moves to a block
  // large enough for it.
  if (const std::size_t lone = lone_line_feeds(block.get(), size); lone > 0) {
    const std::size_t wider = size + lone + 1;
    std::unique_ptr<char[]> grown = take_block(wider, memory_limit);
    if (!grown) return no_memory();
    std::copy(block.get(), block.get() + size, grown.get());
    block = std::move(grown);
    capacity = wider;
  }
  out.length = explanation_text_in_place(block.get(), size, capacity - 1);
  block[out.length] = '\0';
  out.block = std::move(block);
  out.capacity = capacity;
  return ExplanationLoad::loaded;
}

}  // namespace tangra
