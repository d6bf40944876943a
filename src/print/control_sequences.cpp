// The template notation of the control sequences and the positioning parts.
#include "print/control_sequences.h"

#include <algorithm>
#include <cstdio>

#include "print/print_limits.h"

namespace tangra::print {

namespace {

// Sends template bytes to the printer, replacing each value code between "<" and ">" by a number
// in the form asked for. read_code finds the letter, the format and the place to go on, code_value
// looks up the number, and send_value writes it. send_positioning splits its template into parts,
// works out X and Y, and passes each part that counts to send_sequence. The positions stay in the
// SequenceValues, so sequences sent later can use them.
constexpr std::uint8_t kOpenCode = '<';
constexpr std::uint8_t kCloseCode = '>';
constexpr std::uint8_t kPartSeparator = '|';
constexpr std::uint8_t kLineFeed = 10;

std::uint8_t upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c; }

long code_value(std::uint8_t letter, const SequenceValues& v) {
  switch (letter) {
    case 'C': return v.columns;
    case 'H':
    case 'R': return v.h_dpi;
    case 'V': return v.v_dpi;
    case 'W': return v.bytes;
    case 'P': return v.dots;
    case 'X': return v.x;
    case 'Y': return v.y;
    default: return letter;
  }
}

void send_decimal(PrinterOutput& out, long value, int min_digits) {
  char digits[32];
  // The sign takes up one place of the width, so a negative value gets one more: -5 with three
  // digits is sent as "-005".
  const int n = std::snprintf(digits, sizeof digits, "%0*ld", value < 0 ? min_digits + 1 : min_digits,
                              value);
  for (int i = 0; i < n; ++i) out.put(static_cast<std::uint8_t>(digits[i]));
}

// Sends value in format; false for an unknown format.
bool send_value(PrinterOutput& out, long value, std::uint8_t format) {
  // 300 splits into high 1 and low 44; bits above the lowest sixteen are dropped.
  const auto low = static_cast<std::uint8_t>(value & 0xFF);
  const auto high = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  switch (format) {
    case '0':
    case '>':
    case 'A': send_decimal(out, value, 1); return true;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5': send_decimal(out, value, format - '0'); return true;
    case 'F':
      // The cap limits the paper fed by a large value; zero or a negative value sends nothing.
      for (long i = 0; i < std::min(value, kMaxLineFeeds); ++i) out.put(kLineFeed);
      return true;
    case 'H': out.put(high); out.put(low); return true;
    case 'C': out.put(low); return true;
    case 'L': out.put(low); out.put(high); return true;
    default: return false;
  }
}

// A value code found at seq[at] == '<': its letter and format, and where the
// sequence goes on. False when it is not ended by ">" or is empty.
struct ValueCode {
  std::uint8_t letter = 0;
  std::uint8_t format = 0;
  std::size_t next = 0;
};
bool read_code(std::span<const std::uint8_t> seq, std::size_t at, ValueCode& code) {
  const auto close = std::find(seq.begin() + static_cast<std::ptrdiff_t>(at) + 1, seq.end(), kCloseCode);
  const std::size_t end = static_cast<std::size_t>(close - seq.begin());
  code.next = end + 1;
  if (close == seq.end()) {
    // An unended code takes up the rest of the sequence, so next still moves forward and the
    // callers' loops end.
    code.next = seq.size();
    return false;
  }
  if (end == at + 1) return false;
  code.letter = upper(seq[at + 1]);
  // "<X3>" has format 3, while "<X>" has none and gets ">", which send_value sends as plain
  // decimal.
  code.format = end >= at + 3 ? upper(seq[at + 2]) : kCloseCode;
  return true;
}

}  // namespace

bool send_sequence(PrinterOutput& out, std::span<const std::uint8_t> seq, const SequenceValues& v) {
  bool legal = true;
  std::size_t i = 0;
  while (i < seq.size()) {
    if (seq[i] != kOpenCode) {
      out.put(seq[i++]);
      continue;
    }
    ValueCode code;
    // send_value runs only after a good read_code, as a failed one may leave letter and format
    // unset.
    if (!read_code(seq, i, code) || !send_value(out, code_value(code.letter, v), code.format))
      legal = false;
    i = code.next;
  }
  return legal;
}

bool send_positioning(PrinterOutput& out, std::span<const std::uint8_t> seq, long left, long top,
                      SequenceValues& v) {
  bool legal = true;
  std::size_t start = 0;
  while (start <= seq.size()) {
    // The part runs to the next "|" outside a value code.
    std::size_t end = start;
    while (end < seq.size() && seq[end] != kPartSeparator) {
      if (seq[end] == kOpenCode) {
        ValueCode skipped;
        // The result is not needed: next is set for bad codes too, and send_sequence reports them
        // later. Skipping whole codes keeps a "|" inside one from ending the part.
        read_code(seq, end, skipped);
        end = skipped.next;
      } else {
        ++end;
      }
    }
    end = std::min(end, seq.size());
    std::size_t i = start;
    while (i < end && seq[i] == ' ') ++i;
    long number = 0;
    for (; i < end && seq[i] >= '0' && seq[i] <= '9'; ++i)
      number = std::min(number * 10 + (seq[i] - '0'), kMaxPositionUnits);
    // The colon lets the text begin with a digit: "12:3" is the number 12 and the text "3".
    if (i < end && seq[i] == ':') ++i;
    const auto text = seq.subspan(i, end - i);

    long value = number;
    for (std::size_t k = 0; k < text.size();) {
      if (text[k] != kOpenCode) {
        ++k;
        continue;
      }
      ValueCode code;
      const bool ok = read_code(text, k, code);
      k = code.next;
      if (!ok) continue;
      // With the number 120 and left at 50 hundredths, X is 120 * 50 / 100 = 60. It is stored
      // before the part is sent, so the part's own code prints it. When a part has several codes,
      // the last good one decides value.
      if (code.letter == 'X') value = v.x = number * left / 100;
      else if (code.letter == 'Y') value = v.y = number * top / 100;
      else value = 0;
    }
    if (value != 0 && !send_sequence(out, text, v)) legal = false;
    if (end >= seq.size()) break;
    start = end + 1;
  }
  return legal;
}

}  // namespace tangra::print
