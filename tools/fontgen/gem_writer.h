// Writing a set of glyph cells as a GEM bitmap font file (Intel byte order,
// bitmap rows most significant bit first).
#pragma once

#include <string>
#include <vector>

#include "glyph.h"

namespace fontgen {

struct FontFile {
  std::string face_name;  // at most 31 characters
  int id = 0;
  int point_size = 0;
  int lowest = 0;
  std::vector<Glyph> glyphs;  // codes lowest, lowest + 1, ...; all one height
  int baseline = 0;           // rows above the baseline
  int cap_height = 0;
  int x_height = 0;
  int descent = 0;
};

// False (with a reason) when the glyphs do not fit the format or the file
// cannot be written.
bool write_gem_font(const FontFile& font, const std::string& path, std::string& error);

}  // namespace fontgen
