// Loading a printer record, the option flags, the colour map, the status
// query, and the frame of a dump: scaling, the control sequences around the
// graphics and the output to the device.
#include "print/dump_engine.h"

#include <algorithm>
#include <memory>
#include <new>

#include "print/dump_render.h"

namespace tangra::print {

namespace {

// The built-in fill patterns, from full ink to none.
constexpr std::uint8_t kBuiltInFills[kScreenColours][kPatternRows] = {
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, {0xff, 0x55, 0xff, 0x55, 0xff, 0x55, 0xff, 0x55},
    {0xff, 0x11, 0xff, 0x11, 0xff, 0x11, 0xff, 0x11}, {0xff, 0x00, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00},
    {0x77, 0xee, 0x77, 0xee, 0x77, 0xee, 0x77, 0xee}, {0x81, 0x42, 0x24, 0xff, 0x18, 0x24, 0x42, 0x81},
    {0x11, 0x11, 0x11, 0xff, 0x11, 0x11, 0x11, 0xff}, {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, {0xf0, 0x0f, 0xf0, 0x0f, 0xf0, 0x0f, 0xf0, 0x0f},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}, {0x99, 0x44, 0x99, 0x44, 0x99, 0x44, 0x99, 0x44},
    {0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44}, {0x11, 0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00},
    {0x10, 0x01, 0x10, 0x01, 0x10, 0x01, 0x10, 0x01}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
};

constexpr std::uint8_t kResetMarkers[] = {0xD1, 0xD2};

// A word of -1 leaves the flag alone, 0 and -2 clear it, and any other word sets it.
void set_flag(int& options, int flag, int word) {
  if (word == -1) return;
  if (word == 0 || word == -2) options &= ~flag;
  else options |= flag;
}

// The sign survives the limit, so scale_area can still refuse a negative size.
long clamp_hundredths(long v) { return std::clamp(v, -kMaxHundredths, kMaxHundredths); }

// The reset sequence is left out when it starts with a marker byte and "|".
bool reset_left_out(const std::vector<std::uint8_t>& reset) {
  // The size is tested before the first two bytes are read, so an empty or one-byte reset sequence
  // is not left out.
  return reset.size() >= 2 && std::find(std::begin(kResetMarkers), std::end(kResetMarkers), reset[0]) !=
                                  std::end(kResetMarkers) &&
         reset[1] == '|';
}

// The rectangle clipped to the view, with its printer size in dots; false
// (error 1) for a negative size or one beyond what a printer command holds.
struct Scaled {
  ui::Rect rect;
  long rows = 0, columns = 0;
};
bool scale_area(const DumpEngine& e, const ui::Framebuffer& screen, const DumpArea& a, Scaled& s) {
  // The corners may come in either order, and both belong to the area.
  const int x1 = std::min(a.x1, a.x2), x2 = std::max(a.x1, a.x2);
  const int y1 = std::min(a.y1, a.y2), y2 = std::max(a.y1, a.y2);
  const ui::Rect& view = screen.view();
  const int left = std::max(x1, view.left), right = std::min(x2, view.right());
  const int top = std::max(y1, view.top), bottom = std::min(y2, view.bottom());
  long width = clamp_hundredths(a.width), height = clamp_hundredths(a.height);
  if (width < 0 || height < 0) return false;
  // An area wholly outside the view is no error: rows and columns stay 0, and the dump still sends
  // its control sequences.
  if (right < left || bottom < top || screen.width() <= 0 || screen.height() <= 0) return true;
  s.rect = ui::Rect{left, top, right - left + 1, bottom - top + 1};

  // The whole screen counts as 4 units across and 3 down whatever its pixel counts, so pixels that
  // are not square keep their shape on paper. Half the width and the full height give 2 and 3.
  const double across = static_cast<double>(s.rect.width) / screen.width() * 4;
  const double down = static_cast<double>(s.rect.height) / screen.height() * 3;
  double w = static_cast<double>(width), h = static_cast<double>(height);
  // A size of 0 means "work it out from the other". A full screen 400 hundredths wide has across 4
  // and down 3, so it becomes 300 high. When both are 0 they stay 0 and no dots result.
  if (h == 0) h = w * down / across;
  else if (w == 0) w = h * across / down;
  const bool upright = e.options & kUprightPrinting;
  const PrinterParameters& p = e.parameters;
  // Rows follow the vertical resolution. Upright they cover the height, so 300 hundredths at 72
  // dots per inch make 216 rows; turned they cover the width, and 400 hundredths make 288.
  const double rows = (upright ? h * p.v_dpi : w * p.v_dpi) / 100;
  const double columns = (upright ? w * p.h_dpi : h * p.h_dpi) / 100;
  // Compared while still floating point, before the conversion to long drops the fraction.
  if (rows > kMaxPrinterDots || columns > kMaxPrinterDots) return false;
  s.rows = static_cast<long>(rows);
  s.columns = static_cast<long>(columns);
  return true;
}

// Maps every printer row and column onto the screen by proportional
// scaling. Upright, rows run down the screen and columns across it; turned,
// rows are screen columns taken from the right and columns run down.
void map_dots(const DumpEngine& e, const ui::Framebuffer& screen, const Scaled& s, DotGrid& g) {
  g.pixels = screen.pixels().data();
  const long stride = screen.width();
  const bool upright = e.options & kUprightPrinting;
  g.row_offset.resize(static_cast<std::size_t>(s.rows));
  g.row_source.resize(static_cast<std::size_t>(s.rows));
  g.column_offset.resize(static_cast<std::size_t>(s.columns));
  // With no rows the loop body never runs, so the division by s.rows cannot meet a zero.
  for (long r = 0; r < s.rows; ++r) {
    // Scaling 200 pixels to 300 rows puts rows 0 and 1 on pixel 0, row 2 on pixel 1 and row 299 on
    // pixel 199. As r stays below s.rows, along stays inside the rectangle.
    const long along = r * (upright ? s.rect.height : s.rect.width) / s.rows;
    const int line = upright ? s.rect.top + static_cast<int>(along) : s.rect.right() - static_cast<int>(along);
    g.row_source[static_cast<std::size_t>(r)] = line;
    g.row_offset[static_cast<std::size_t>(r)] = upright ? line * stride : line;
  }
  for (long c = 0; c < s.columns; ++c) {
    const long along = c * (upright ? s.rect.width : s.rect.height) / s.columns;
    g.column_offset[static_cast<std::size_t>(c)] =
        upright ? s.rect.left + along : (s.rect.top + along) * stride;
  }
}

}  // namespace

const std::array<std::uint8_t, kScreenColours> kPassTable = {0, 3, 6, 2, 5, 1, 4, 7,
                                                             0, 3, 6, 2, 5, 1, 4, 7};

FillPatterns make_fill_patterns(const DumpEngine& e) {
  FillPatterns f{};
  for (int c = 0; c < kScreenColours; ++c) {
    for (int row = 0; row < kPatternRows; ++row) {
      std::uint8_t bits;
      if (e.options & kBuiltInPatterns) {
        // Ascending gives colour 0 the first pattern, full ink; otherwise the order is reversed
        // and colour 0 gets the last, no ink.
        const int pattern = e.options & kAscendingPatterns ? c : kScreenColours - 1 - c;
        bits = kBuiltInFills[pattern][row];
      } else {
        // Without the built-in patterns a colour is either solid or blank: any entry of the map
        // other than 0 prints full ink.
        bits = e.colour_map[static_cast<std::size_t>(c)] ? 0xFF : 0x00;
      }
      f[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)] = bits;
    }
  }
  return f;
}

int renderer_mode(const PrinterParameters& p, const Sequences& s) {
  const auto& init = s[kInitialise];
  // Tested before the pins and dots, so such a printer gets mode 3 whatever those parameters hold.
  if (init.size() >= 2 && init[0] == 'P' && init[1] == 'J') return 3;
  // A graphics byte has room for at most eight dots. Mode 0 makes dump_rectangle stop with
  // kErrorNoRenderer before anything is sent.
  if (p.pins < 1 || p.dots_per_byte < 1 || p.dots_per_byte > 8) return 0;
  return p.pins == 1 ? 1 : 2;
}

bool load_printer(DumpEngine& e, std::FILE* table, int number, const std::string& device) {
  e.last_error = 0;
  // Read into a local record first, so a failed load leaves the printer loaded before in place.
  // The table stays open for the caller to close.
  PrinterRecord record;
  switch (read_printer_record(table, number, record)) {
    case RecordRead::Ok: break;
    case RecordRead::NoMemory: e.last_error = kErrorNoMemory; return false;
    default: e.last_error = kErrorBadArgument; return false;
  }
  e.parameters = record.parameters;
  e.sequences = std::move(record.sequences);
  e.device = device;
  e.loaded = true;
  return true;
}

bool load_printer(DumpEngine& e, const std::string& table_path, int number,
                  const std::string& device) {
  std::FILE* f = std::fopen(table_path.c_str(), "rb");
  if (!f) {
    e.last_error = kErrorCannotOpen;
    return false;
  }
  bool ok = false;
  // Running out of memory is caught here so that the file is closed on that path too.
  try {
    ok = load_printer(e, f, number, device);
  } catch (const std::bad_alloc&) {
    e.last_error = kErrorNoMemory;
  }
  std::fclose(f);
  return ok;
}

void set_print_options(DumpEngine& e, int upright, int built_in, int ascending, int form_feed,
                       int final_sequence) {
  set_flag(e.options, kUprightPrinting, upright);
  set_flag(e.options, kBuiltInPatterns, built_in);
  set_flag(e.options, kAscendingPatterns, ascending);
  set_flag(e.options, kSendFormFeed, form_feed);
  set_flag(e.options, kSendFinalSequence, final_sequence);
}

void set_colour_map(DumpEngine& e, const ColourMap& map) { e.colour_map = map; }

int printer_status(DumpEngine& e, platform::PrinterPorts& ports, int port) {
  if (port < 0 || port >= platform::kPrinterPorts) {
    e.last_error = kErrorBadArgument;
    return 0;
  }
  // The added 256 keeps a real answer apart from the 0 of a bad port: a ready printer, 0x90 or
  // 144, gives 400, and a status byte of 0 gives 256.
  return (ports.status(port) & 0xFF) + 256;
}

bool dump_rectangle(DumpEngine& e, const ui::Framebuffer& screen, platform::PrinterPorts& ports,
                    const DumpArea& area) {
  e.last_error = 0;
  const int port = platform::port_of_device(e.device);
  // An unknown device name has port -1, which must not reach open; it ends in the same error as a
  // port that cannot be opened.
  std::unique_ptr<platform::PrinterDestination> destination = port < 0 ? nullptr : ports.open(port);
  if (!destination) {
    e.last_error = kErrorCannotOpen;
    return false;
  }
  // The destination is owned here and is released only after the other overload has finished it.
  return dump_rectangle(e, screen, *destination, area);
}

// Calls finish on the destination after an error or a lack of memory as well, so the caller must
// not finish it again.
bool dump_rectangle(DumpEngine& e, const ui::Framebuffer& screen, platform::PrinterDestination& destination,
                    const DumpArea& area) {
  e.last_error = 0;
  const int mode = e.loaded ? renderer_mode(e.parameters, e.sequences) : 0;
  bool written = true;
  try {
    Scaled scaled;
    if (mode == 0) {
      e.last_error = kErrorNoRenderer;
    } else if (!scale_area(e, screen, area, scaled)) {
      e.last_error = kErrorBadArgument;
    } else {
      DotGrid grid;
      map_dots(e, screen, scaled, grid);
      const FillPatterns patterns = make_fill_patterns(e);
      const GraphicsTransform transform = make_transform(e.parameters);
      auto out = std::make_unique<PrinterOutput>(destination);
      SequenceValues values;
      // Set before the first sequence goes out, as that one may already hold codes for the
      // resolution.
      values.h_dpi = e.parameters.h_dpi;
      values.v_dpi = e.parameters.v_dpi;
      RenderJob job{e.parameters, e.sequences, grid, patterns, transform, *out, values};

      job.send(kInitialise);
      // Also stores X and Y in values. An illegal code here is only noted, and the dump goes on.
      if (!send_positioning(*out, e.sequences[kPositioning], clamp_hundredths(area.left),
                            clamp_hundredths(area.top), values))
        job.illegal = true;
      job.send(kStartGraphics);
      if (mode == 1) render_single_pin(job);
      else if (mode == 2) render_pins(job);
      job.send(kEndGraphics);
      if (e.options & kSendFormFeed) job.send(kFormFeed);
      if (!reset_left_out(e.sequences[kReset])) job.send(kReset);
      if (e.options & kSendFinalSequence) job.send(kFinal);
      // Flushed before failed() is asked, so that trouble with the last bytes counts too.
      out->flush();
      // An illegal code makes the result false although the whole dump was sent. A write failure
      // is tested afterwards and replaces that error.
      if (job.illegal) e.last_error = kErrorIllegalCode;
      if (out->failed()) e.last_error = kErrorWriteFailed;
    }
  } catch (const std::bad_alloc&) {
    e.last_error = kErrorNoMemory;
  }
  // Outside the try block, so it follows every outcome above, and out is already destroyed by
  // then. A failure to finish replaces any earlier error.
  written = destination.finish();
  if (!written) e.last_error = kErrorWriteFailed;
  return e.last_error == 0;
}

}  // namespace tangra::print
