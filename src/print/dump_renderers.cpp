// The renderers: one printer dot row at a time for one-pin printers, bands
// of as many rows as the head has pins for the others (one pass per ink on
// colour printers).
#include <algorithm>

#include "print/dump_render.h"

namespace tangra::print {

namespace {

// Turns a grid of printer dots into graphics bytes and frames each printer row or band with the
// job's start and end sequences. Both renderers first store the column, byte and dot counts in the
// job's values, for the sequences they send, then walk the grid from the top. A colour becomes ink
// through its fill pattern or, with more than two colour passes, through the pass table. An
// illegal sequence sets the job's flag but does not stop the rendering.
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kSelectColour = 'r';
constexpr std::uint8_t kCarriageReturn = 13;
constexpr int kNoColour = -1;

// Patterns repeat every 8 printer rows, counted from the top of the picture and not of the band:
// row 10 uses pattern row 2.
bool pattern_bit(const FillPatterns& f, int colour, long row, int bit) {
  return (f[static_cast<std::size_t>(colour)][static_cast<std::size_t>(row % kPatternRows)] >> bit) & 1;
}

}  // namespace

void render_single_pin(RenderJob& job) {
  const int per_byte = job.parameters.dots_per_byte;
  const long columns = job.grid.columns();
  // Leaves room for every column at 1 to 8 dots per byte, sometimes with a blank byte to spare:
  // 640 columns at 8 dots give 81 bytes and 648 dots.
  const long bytes = (columns + 8) / per_byte;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(bytes));
  job.values.columns = columns;
  job.values.bytes = bytes;
  job.values.dots = bytes * per_byte;
  int previous_line = -1;
  for (long r = 0; r < job.grid.rows(); ++r) {
    const int line = job.grid.row_source[static_cast<std::size_t>(r)];
    // Printer rows showing the same screen line resend the bytes built for the first of them,
    // including its pattern row.
    if (line != previous_line) {
      // Dot j of a byte goes into bit per_byte-1-j and prints when the fill
      // pattern of its colour has that bit in this row.
      std::fill(row.begin(), row.end(), 0);
      for (long c = 0; c < columns; ++c) {
        const int bit = per_byte - 1 - static_cast<int>(c % per_byte);
        if (pattern_bit(job.patterns, job.grid.colour(c, r), r, bit))
          row[static_cast<std::size_t>(c / per_byte)] |= static_cast<std::uint8_t>(1 << bit);
      }
      previous_line = line;
    }
    job.send(kStartPass);
    for (std::uint8_t b : row) job.out.graphics(b, job.transform);
    job.send(kEndPass);
  }
}

void render_pins(RenderJob& job) {
  const PrinterParameters& p = job.parameters;
  const int pins = p.pins;
  const int per_byte = p.dots_per_byte;
  const long columns = job.grid.columns();
  const long rows = job.grid.rows();
  // Rounded up so that every pin has a bit: 24 pins at 8 dots per byte take 3 bytes, 9 pins take
  // 2.
  const int column_bytes = (pins + per_byte - 1) / per_byte;
  const bool colour_printer = p.colour_passes > 2;
  const int passes = colour_printer ? p.colour_passes : 1;

  job.values.columns = columns;
  job.values.bytes = columns * column_bytes;
  job.values.dots = job.values.bytes * per_byte / pins;

  // The colours of the band, pin by pin: kNoColour below the picture.
  std::vector<int> band(static_cast<std::size_t>(pins) * static_cast<std::size_t>(columns));
  std::vector<std::uint8_t> column(static_cast<std::size_t>(column_bytes));
  for (long start = 0; start < rows; start += pins) {
    unsigned colours_present = 0;
    for (int pin = 0; pin < pins; ++pin) {
      int* line = band.data() + static_cast<std::size_t>(pin) * static_cast<std::size_t>(columns);
      const long r = start + pin;
      for (long c = 0; c < columns; ++c) {
        // Pins below the last row get no colour: with 50 rows and 24 pins the third band starts at
        // 48 and fills only pins 0 and 1.
        line[c] = r < rows ? job.grid.colour(c, r) : kNoColour;
        if (line[c] != kNoColour) colours_present |= 1u << line[c];
      }
    }
    for (int pass = 0; pass < passes; ++pass) {
      if (colour_printer) {
        bool used = false;
        for (int c = 0; c < kScreenColours; ++c)
          used = used || ((colours_present >> c) & 1 && kPassTable[static_cast<std::size_t>(c)] == pass);
        // An ink that none of the band's colours needs is skipped before its selection or start
        // sequence goes out.
        if (!used) continue;
        job.out.put(kEscape);
        job.out.put(kSelectColour);
        job.out.put(static_cast<std::uint8_t>(pass));
      }
      job.send(kStartPass);
      for (long c = 0; c < columns; ++c) {
        std::fill(column.begin(), column.end(), 0);
        const int bit_in_pattern = 7 - static_cast<int>(c % 8);
        for (int pin = 0; pin < pins; ++pin) {
          const int colour = band[static_cast<std::size_t>(pin) * static_cast<std::size_t>(columns) +
                                  static_cast<std::size_t>(c)];
          if (colour == kNoColour) continue;
          const bool ink = colour_printer
                               ? kPassTable[static_cast<std::size_t>(colour)] == pass
                               : pattern_bit(job.patterns, colour, start + pin, bit_in_pattern);
          // Pin 0 takes the highest bit in use: at 8 dots per byte, pin 10 goes to byte 1, bit 5.
          if (ink)
            column[static_cast<std::size_t>(pin / per_byte)] |=
                static_cast<std::uint8_t>(1 << (per_byte - 1 - pin % per_byte));
        }
        for (std::uint8_t b : column) job.out.graphics(b, job.transform);
      }
      // Returns the head to the left so that the next ink overprints the same band; the end
      // sequence waits until all passes are done.
      if (colour_printer) job.out.put(kCarriageReturn);
    }
    job.send(kEndPass);
  }
}

}  // namespace tangra::print
