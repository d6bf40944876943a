// The readable source of the printer table: one record per printer, a field
// a line, compiled into the binary records of PRX_TBL.BIN.
//
//   printer 24-pin ESC/P 360x180 dpi    starts a record (the name as listed)
//   number 4                            printer number (-32768..32767)
//   passes 1                            colour passes
//   reverse 0, shift 0, or-mask 0, offset 0, escape 0 (one a line)
//   dots-per-byte 8
//   pins 24
//   dpi 360 180                         horizontal, vertical
//   init ESC "@"                        the nine sequences: init, reset,
//   ...                                 start-graphics, end-graphics,
//                                       start-pass, end-pass, form-feed,
//                                       position, final
//
// A sequence is a list of items: "text" (its bytes as written, a backslash
// before a quote or a backslash; value codes such as <CL> are written
// inside the text), the names NUL ESC CR LF FF, a decimal byte 0-254 or
// 0xNN. A sequence left out is empty. "#" starts a comment outside quotes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tangra::prxgen {

// Compiles the source into the bytes of the table; false with the line and
// the reason in error.
bool compile_table(std::string_view source, std::vector<std::uint8_t>& table, std::string& error);

}  // namespace tangra::prxgen
