// The inside of a dump: the printer dots mapped onto screen pixels, the
// fill patterns and pass table, and the three renderers that write the
// graphics between the start-of-graphics and end-of-graphics sequences.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "print/control_sequences.h"
#include "print/dump_engine.h"

namespace tangra::print {

// Printer dot (column c, row r) shows the screen pixel
// pixels[row_offset[r] + column_offset[c]].
struct DotGrid {
  const std::uint8_t* pixels = nullptr;
  std::vector<long> row_offset;
  std::vector<long> column_offset;
  // The screen row (upright) or column (turned) each printer row shows:
  // printer rows that show the same screen line print alike.
  std::vector<int> row_source;
  long rows() const { return static_cast<long>(row_offset.size()); }
  long columns() const { return static_cast<long>(column_offset.size()); }
  int colour(long c, long r) const { return pixels[row_offset[r] + column_offset[c]] & 15; }
};

using FillPatterns = std::array<std::array<std::uint8_t, kPatternRows>, kScreenColours>;
FillPatterns make_fill_patterns(const DumpEngine& e);

// The ink pass in which each screen colour prints on a colour printer.
extern const std::array<std::uint8_t, kScreenColours> kPassTable;

// What a renderer works with; illegal is set when a sequence it sent held an
// illegal value code.
struct RenderJob {
  const PrinterParameters& parameters;
  const Sequences& sequences;
  const DotGrid& grid;
  const FillPatterns& patterns;
  const GraphicsTransform& transform;
  PrinterOutput& out;
  SequenceValues& values;
  bool illegal = false;

  void send(int sequence) {
    if (!send_sequence(out, sequences[static_cast<std::size_t>(sequence)], values)) illegal = true;
  }
};

void render_single_pin(RenderJob& job);
void render_pins(RenderJob& job);

}  // namespace tangra::print
