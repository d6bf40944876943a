// The screen dump engine: turns a rectangle of the screen into the byte
// stream of the printer described by one record of the printer table. It
// scales the picture to a size in hundredths of an inch, maps screen
// colours to ink, packs the dots into the printer's graphics bytes pass by
// pass, wraps them in the record's control sequences and writes them to a
// printer port.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/printer_port.h"
#include "print/printer_table.h"
#include "ui/framebuffer.h"

namespace tangra::print {

// Option flags.
inline constexpr int kUprightPrinting = 1;      // screen rows become printer rows
inline constexpr int kBuiltInPatterns = 2;      // fill patterns instead of the colour map
inline constexpr int kAscendingPatterns = 4;    // built-in patterns in ascending order
inline constexpr int kSendFormFeed = 8;         // form-feed sequence after the dump
inline constexpr int kSendFinalSequence = 16;   // final sequence after the dump

// Error codes of the last failure.
inline constexpr int kErrorBadArgument = 1;   // printer not in the table, bad port, bad size
inline constexpr int kErrorNoMemory = 6;
inline constexpr int kErrorCannotOpen = 15;   // the table or the device cannot be opened
inline constexpr int kErrorWriteFailed = 16;  // the device took fewer bytes than written
inline constexpr int kErrorIllegalCode = 51;  // an illegal value code in a control sequence
inline constexpr int kErrorNoRenderer = 52;   // no renderer for the printer's mode

using ColourMap = std::array<std::uint8_t, kScreenColours>;  // 1: ink, 0: blank

// The engine's state for the run.
struct DumpEngine {
  bool loaded = false;
  PrinterParameters parameters;
  Sequences sequences;
  std::string device = "LPT1";
  int options = kUprightPrinting;
  ColourMap colour_map{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int last_error = 0;
};

// Reads the record with the number from the printer table at path (or from
// an open table) and keeps it with the device name for the next dumps.
bool load_printer(DumpEngine& e, const std::string& table_path, int number,
                  const std::string& device);
bool load_printer(DumpEngine& e, std::FILE* table, int number, const std::string& device);

// For each of the five flags in order: -1 leaves it, 0 or -2 clears it, any
// other value sets it.
void set_print_options(DumpEngine& e, int upright, int built_in, int ascending, int form_feed,
                       int final_sequence);

void set_colour_map(DumpEngine& e, const ColourMap& map);

// The status byte of port 0, 1 or 2 plus 256 (so a real answer is never
// below 256); 0 with error 1 for any other port.
int printer_status(DumpEngine& e, platform::PrinterPorts& ports, int port);

// A screen rectangle (corners in either order, both included) and the size
// and place of its picture on paper, in hundredths of an inch. A height of
// 0 follows from the width and the screen's 4:3 aspect, and the reverse.
struct DumpArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  long width = 0, height = 0;
  long left = 0, top = 0;
};

// Dumps the rectangle of the screen to the engine's device.
bool dump_rectangle(DumpEngine& e, const ui::Framebuffer& screen, platform::PrinterPorts& ports,
                    const DumpArea& area);
// The same to an open destination.
bool dump_rectangle(DumpEngine& e, const ui::Framebuffer& screen, platform::PrinterDestination& destination,
                    const DumpArea& area);

// The renderer a record selects: the third mode when the initialisation
// sequence starts with "PJ", the first for one pin, the second for more;
// 0 when the record cannot be rendered (no pins, or dots per byte outside
// 1 to 8).
int renderer_mode(const PrinterParameters& p, const Sequences& s);

}  // namespace tangra::print
