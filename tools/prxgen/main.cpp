// prxgen: compiles the printer table source into PRX_TBL.BIN.
//   prxgen SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "table_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: prxgen SOURCE OUTPUT\n";
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "prxgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::uint8_t> table;
  std::string error;
  // The output is opened only after the source has compiled, so a mistake in the source leaves an
  // earlier table file as it was.
  if (!tangra::prxgen::compile_table(text.str(), table, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  // Binary mode matters here: in text mode Windows would write each byte 10 as 13 10 and move
  // everything after it.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
  if (!out) {
    std::cerr << "prxgen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
