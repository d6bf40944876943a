// Characters pasted from anywhere, before a typed line is read: the
// mathematical signs that students meet on the web and in word processors
// (x², √x, π, ·, ×, −, ÷, e⁻ˣ, ½ ...) become the plain typed spelling they
// stand for, and every other character outside plain ASCII is refused by
// name. The reader then sees ASCII only, and still reports columns of the
// line as the student typed it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tangra {

struct AsciiLine {
  std::string text;
  // column[k]: the column (1-based, counted in characters of the typed line)
  // of the character that gave text[k]; column[text.size()] is the column
  // just past the end.
  std::vector<int> column;
};

// Turns line into its plain spelling. On failure returns false and error
// says where (column) and which character could not be read; a byte that
// is not part of a whole UTF-8 character is named by its value.
bool typed_line_to_ascii(std::string_view line, AsciiLine& out, std::string& error);

// The number of characters of a UTF-8 text (a stray byte counts as one).
int utf8_length(std::string_view text);

}  // namespace tangra
