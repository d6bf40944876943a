// Fixtures of the printing tests: printer ports that keep the stream in
// memory or fail part way, tables compiled from the readable notation, and
// a solution screen to dump.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer_port.h"
#include "ui/framebuffer.h"

namespace tangra::print::test {

// Keeps what it is sent.
class MemoryDestination : public platform::PrinterDestination {
 public:
  explicit MemoryDestination(std::vector<std::uint8_t>& sink) : sink_(sink) {}
  std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
    sink_.insert(sink_.end(), bytes, bytes + count);
    return count;
  }
  bool finish() override { return true; }

 private:
  std::vector<std::uint8_t>& sink_;
};

// Takes the first limit bytes, then no more (a printer that stops part way).
class FailingDestination : public platform::PrinterDestination {
 public:
  FailingDestination(std::vector<std::uint8_t>& sink, std::size_t limit) : sink_(sink), left_(limit) {}
  std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
    const std::size_t n = std::min(count, left_);
    sink_.insert(sink_.end(), bytes, bytes + n);
    left_ -= n;
    return n;
  }
  bool finish() override { return true; }

 private:
  std::vector<std::uint8_t>& sink_;
  std::size_t left_;
};

// Ports with a set status whose stream is kept per port; a port can be made
// to fail after a number of bytes.
class FakePorts : public platform::PrinterPorts {
 public:
  int status(int port) override { return statuses[port]; }
  std::unique_ptr<platform::PrinterDestination> open(int port) override {
    ++opened[port];
    if (fail_after.count(port))
      return std::make_unique<FailingDestination>(streams[port], fail_after[port]);
    return std::make_unique<MemoryDestination>(streams[port]);
  }
  std::map<int, int> statuses{{0, platform::kStatusReady}, {1, platform::kStatusReady}, {2, platform::kStatusReady}};
  std::map<int, std::vector<std::uint8_t>> streams;
  std::map<int, std::size_t> fail_after;
  std::map<int, int> opened;
};

// A folder of its own for a test, removed at the end.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "tangra-print-XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

inline void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compiles printer records written in the table notation; fails the test
// on an error.
std::vector<std::uint8_t> compile(const std::string& source);

// The shipped printer table and its source.
std::string shipped_table_path();
std::string shipped_source();

// The solution screen of a worked problem (the step after the initial one)
// as the viewer draws it, 640x350, in the "mAths and description" layout.
const ui::Framebuffer& solution_screen();

}  // namespace tangra::print::test
