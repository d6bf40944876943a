// Reading the printer table: headers, data blocks and the sequences in them.
#include "print/printer_table.h"

#include <algorithm>
#include <new>

namespace tangra::print {

namespace {

int signed16(const std::uint8_t* p) {
  // The narrowing to 16 bits gives the sign: bytes FF FF read as -1, where unsigned16 gives 65535.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
int unsigned16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

// The bytes left from the current position to the end of the file; -1 when
// the file cannot be measured.
long bytes_left(std::FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  // Measuring moves the file position, so it is put back before the result counts; callers go on
  // reading from there.
  if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}

}  // namespace

PrinterHeader decode_header(std::span<const std::uint8_t, kHeaderSize> bytes) {
  PrinterHeader h;
  const std::uint8_t* b = bytes.data();
  // A name field without a zero gives zero == b + kNameField, so the whole field is taken and
  // nothing past it.
  const auto zero = std::find(b, b + kNameField, 0);
  h.name.assign(reinterpret_cast<const char*>(b), static_cast<std::size_t>(zero - b));
  h.number = signed16(b + kNumberOffset);
  // Can come out negative from a damaged table; it is passed on as read, and the functions that
  // skip or load the block check it.
  h.data_length = signed16(b + kLengthOffset);
  const std::uint8_t* p = b + kParametersOffset;
  PrinterParameters& q = h.parameters;
  q.colour_passes = p[0];
  q.bit_reversal = p[1];
  q.shift = p[2];
  q.or_mask = p[3];
  q.offset = p[4];
  q.escape = p[5];
  q.dots_per_byte = p[6];
  q.pins = p[7];
  q.h_dpi = unsigned16(p + 8);
  q.v_dpi = unsigned16(p + 10);
  return h;
}

std::string shown_name(const std::string& stored) {
  return stored.empty() ? stored : stored.substr(0, stored.size() - 1);
}

HeaderRead read_header(std::FILE* f, PrinterHeader& header) {
  std::array<std::uint8_t, kHeaderSize> bytes;
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  if (got == 0) return HeaderRead::End;
  // header is written only after a full read, so a cut one leaves the caller's value as it was.
  if (got < bytes.size()) return HeaderRead::Truncated;
  header = decode_header(bytes);
  return HeaderRead::Ok;
}

bool skip_data_block(std::FILE* f, long length) {
  if (length < 0) return false;
  const long left = bytes_left(f);
  // Seeking past the end of a file can succeed, so the length is compared first. The -1 of a file
  // that cannot be measured is below every length accepted above and fails here too.
  if (left < length) return false;
  return std::fseek(f, length, SEEK_CUR) == 0;
}

bool split_sequences(std::span<const std::uint8_t> block, Sequences& out) {
  std::size_t at = 0;
  for (auto& seq : out) {
    const auto begin = block.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = std::find(begin, block.end(), kSequenceEnd);
    // Sequences cut before this point stay in out. An end byte right at the start is no failure
    // but an empty sequence: 1B 40 FF FF gives {1B, 40} and then {}.
    if (end == block.end()) return false;
    seq.assign(begin, end);
    at = static_cast<std::size_t>(end - block.begin()) + 1;
  }
  return true;
}

void read_printer_list(std::FILE* f, int default_printer, PrinterList& list) {
  PrinterHeader h;
  while (static_cast<int>(list.entries.size()) < kMaxListedPrinters) {
    if (read_header(f, h) != HeaderRead::Ok) break;
    if (!skip_data_block(f, h.data_length)) break;
    try {
      list.entries.push_back({shown_name(h.name), h.number});
    } catch (const std::bad_alloc&) {
      list.incomplete = true;
      break;
    }
    // When several records carry the default number, the first one listed is kept.
    if (h.number == default_printer && list.default_entry < 0)
      list.default_entry = static_cast<int>(list.entries.size()) - 1;
  }
}

RecordRead read_printer_record(std::FILE* f, int number, PrinterRecord& record) {
  PrinterHeader h;
  for (;;) {
    if (read_header(f, h) != HeaderRead::Ok) return RecordRead::NotFound;
    if (h.number != number) {
      // The next header can only be found by passing over this block, so a bad block in front of
      // the wanted record ends the search as NotFound, not BadRecord.
      if (!skip_data_block(f, h.data_length)) return RecordRead::NotFound;
      continue;
    }
    if (h.data_length < 0) return RecordRead::BadRecord;
    const long left = bytes_left(f);
    if (left < h.data_length) return RecordRead::BadRecord;
    std::vector<std::uint8_t> block;
    try {
      block.resize(static_cast<std::size_t>(h.data_length));
    } catch (const std::bad_alloc&) {
      return RecordRead::NoMemory;
    }
    if (std::fread(block.data(), 1, block.size(), f) != block.size()) return RecordRead::BadRecord;
    // Cut straight into the caller's record: on failure its sequences may be partly replaced while
    // name, number and parameters are still the old ones. A block of length 0 ends here, as it
    // holds no end byte.
    if (!split_sequences(block, record.sequences)) return RecordRead::BadRecord;
    record.name = h.name;
    record.number = h.number;
    record.parameters = h.parameters;
    return RecordRead::Ok;
  }
}

}  // namespace tangra::print
