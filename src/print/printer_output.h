// The byte stream to the printer: an output buffer written to the port in
// blocks, and the transform that graphics bytes go through.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/printer_port.h"
#include "print/print_limits.h"
#include "print/printer_table.h"

namespace tangra::print {

// The graphics byte transform of a printer: bit reversal, shift, or-mask,
// offset (low 8 bits kept), and the escape value that is sent twice. Active
// only when one of them is not zero.
struct GraphicsTransform {
  bool active = false;
  int escape = 0;
  std::array<std::uint8_t, 256> table{};
};
GraphicsTransform make_transform(const PrinterParameters& p);

class PrinterOutput {
 public:
  explicit PrinterOutput(platform::PrinterDestination& destination) : destination_(destination) {}

  void put(std::uint8_t b) {
    if (used_ == buffer_.size()) flush();
    buffer_[used_++] = b;
  }
  void put(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) put(b);
  }
  // A graphics byte, through the transform.
  void graphics(std::uint8_t b, const GraphicsTransform& t) {
    if (!t.active) return put(b);
    const std::uint8_t out = t.table[b];
    put(out);
    if (out != 0 && out == t.escape) put(out);
  }
  // Writes the buffer to the port. After a short write the port has failed
  // and later writes are skipped.
  void flush();
  bool failed() const { return failed_; }

 private:
  platform::PrinterDestination& destination_;
  std::array<std::uint8_t, kOutputBufferSize> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace tangra::print
