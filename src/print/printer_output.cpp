// The output buffer and the graphics byte transform.
#include "print/printer_output.h"

namespace tangra::print {

namespace {

std::uint8_t reverse_bits(std::uint8_t b) {
  std::uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) r |= static_cast<std::uint8_t>(0x80 >> i);
  return r;
}

}  // namespace

// Each of the 256 results is worked out once here, in the fixed order reversal, shift, or-mask,
// offset. With bit_reversal 1, shift 1, or_mask 1 and offset 2, byte 0x01 goes to 0x80, 0x00, 0x01
// and ends as 0x03.
GraphicsTransform make_transform(const PrinterParameters& p) {
  GraphicsTransform t;
  t.active = p.bit_reversal || p.shift || p.or_mask || p.offset || p.escape;
  t.escape = p.escape;
  for (int b = 0; b < 256; ++b) {
    unsigned v = static_cast<std::uint8_t>(b);
    if (p.bit_reversal) v = reverse_bits(static_cast<std::uint8_t>(v));
    v = p.shift >= 8 ? 0 : (v << p.shift) & 0xFF;
    v |= static_cast<unsigned>(p.or_mask);
    v += static_cast<unsigned>(p.offset);
    t.table[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v & 0xFF);
  }
  return t;
}

void PrinterOutput::flush() {
  if (used_ == 0) return;
  if (!failed_ && destination_.write(buffer_.data(), used_) != used_) failed_ = true;
  // Emptied after a failed write too, so that put() finds room again; the bytes are dropped.
  used_ = 0;
}

}  // namespace tangra::print
