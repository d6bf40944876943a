// Feeds arbitrary bytes to the printer table reader as PRX_TBL.BIN: the
// printer list and the loading of records by number must stay inside the
// file, and end.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "print/dump_engine.h"
#include "print/printer_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tangra;
  using namespace tangra::print;
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!f) return 0;
  PrinterList list;
  read_printer_list(f, size > 27 ? static_cast<std::int16_t>(data[26] | data[27] << 8) : 1, list);
  std::size_t names = 0;
  for (const PrinterListEntry& e : list.entries) names += e.name.size();
  // Load the first listed printer, and one that is not there.
  for (int number : {list.entries.empty() ? 0 : list.entries.front().number, -32769}) {
    std::rewind(f);
    DumpEngine e;
    if (load_printer(e, f, number, "LPT1"))
      for (const auto& s : e.sequences) names += s.size();
  }
  std::fclose(f);
  return names == static_cast<std::size_t>(-1);
}
