// The printer table PRX_TBL.BIN: one record per printer, a 44-byte header
// (name, number, data-block length, 12 parameter bytes) followed by a data
// block of nine control sequences, each ended by 0xFF. Numbers are
// little-endian. Every read is checked against what the file holds.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "print/print_limits.h"

namespace tangra::print {

// The 12 parameter bytes of a record (header bytes 32-43).
struct PrinterParameters {
  int colour_passes = 1;  // 1 or 2: black and white; more: one pass per ink
  int bit_reversal = 0;   // not 0: reverse the bits of each graphics byte
  int shift = 0;          // shift graphics bytes left by this many bits
  int or_mask = 0;
  int offset = 0;
  int escape = 0;         // a graphics byte equal to it (not 0) is sent twice
  int dots_per_byte = 8;
  int pins = 8;
  int h_dpi = 0;          // dots per inch
  int v_dpi = 0;
};

// The nine control sequences, in the order they stand in the data block.
enum Sequence {
  kInitialise,
  kReset,
  kStartGraphics,
  kEndGraphics,
  kStartPass,
  kEndPass,
  kFormFeed,
  kPositioning,
  kFinal,
};
using Sequences = std::array<std::vector<std::uint8_t>, kSequenceCount>;

struct PrinterHeader {
  std::string name;  // as stored, up to its zero (at most 26 bytes)
  int number = 0;
  int data_length = 0;
  PrinterParameters parameters;
};

// Decodes the 44 header bytes.
PrinterHeader decode_header(std::span<const std::uint8_t, kHeaderSize> bytes);

// The name as the printer list shows it: without its last character.
std::string shown_name(const std::string& stored);

// Reads the next header. End: the file ends before it (nothing read);
// Truncated: the file ends inside it.
enum class HeaderRead { Ok, End, Truncated };
HeaderRead read_header(std::FILE* f, PrinterHeader& header);

// Skips a data block of length bytes; false when the length is negative or
// the block runs past the end of the file.
bool skip_data_block(std::FILE* f, long length);

// Cuts a data block into its nine sequences (without their 0xFF); false
// when the block holds fewer than nine ended sequences. Bytes after the
// ninth are not read.
bool split_sequences(std::span<const std::uint8_t> block, Sequences& out);

// The printer list: the names shown, their numbers, and the entry of the
// default printer.
struct PrinterListEntry {
  std::string name;  // shown name
  int number = 0;
};
struct PrinterList {
  std::vector<PrinterListEntry> entries;
  int default_entry = -1;  // index of the default printer, -1: not in the table
  bool incomplete = false; // memory for a name could not be had
};
// Reads at most kMaxListedPrinters records from f. A record whose header is
// cut short, whose block length is negative or whose block runs past the
// end of the file ends the list.
void read_printer_list(std::FILE* f, int default_printer, PrinterList& list);

// One printer record, loaded for a dump.
struct PrinterRecord {
  std::string name;
  int number = 0;
  PrinterParameters parameters;
  Sequences sequences;
};
enum class RecordRead { Ok, NotFound, BadRecord, NoMemory };
// Finds the record with the number and reads it whole.
RecordRead read_printer_record(std::FILE* f, int number, PrinterRecord& record);

}  // namespace tangra::print
