// Sending control sequences. A sequence is sent byte for byte, except that
// "<" opens a value code that ends at the next ">": its first character
// picks a value (letters in upper case), its second how it is sent.
//   C  dot columns of the current pass      H, R  horizontal dots per inch
//   V  vertical dots per inch               W  graphics bytes of the pass
//   P  W x dots per byte / pins              X, Y  the positions worked out
//   any other character: its own code             by the positioning sequence
// Formats: 0, > or A decimal; 1-5 decimal with at least that many digits;
// F that many line feeds; H high byte then low; C low byte; L low then high.
// Any other format sends nothing and makes the sequence illegal.
#pragma once

#include <cstdint>
#include <span>

#include "print/printer_output.h"

namespace tangra::print {

struct SequenceValues {
  long columns = 0;  // C
  long bytes = 0;    // W
  long dots = 0;     // P
  long h_dpi = 0;    // H, R
  long v_dpi = 0;    // V
  long x = 0;        // X
  long y = 0;        // Y
};

// Sends a sequence (without its ending 0xFF). False when it held an illegal
// value code; the rest of the sequence is still sent.
bool send_sequence(PrinterOutput& out, std::span<const std::uint8_t> seq, const SequenceValues& v);

// Sends the positioning sequence for a position left, top in hundredths of
// an inch: parts separated by "|", each a number of the printer's units per
// inch, an optional ":", and sequence text. A code with X in a part makes
// the part's number X = number x left / 100, one with Y makes it
// Y = number x top / 100, any other code makes it 0; the part is sent only
// when its number is not 0. X and Y are kept in v for later sequences.
bool send_positioning(PrinterOutput& out, std::span<const std::uint8_t> seq, long left, long top,
                      SequenceValues& v);

}  // namespace tangra::print
