// Reading a problem typed on one line, as a student writes it, into editor
// notation; the result then goes through the editor's confirm path, so a
// typed problem meets the same checks and messages as one made in the
// editor. The syntax, with examples, is in docs/typed-input.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tangra {

struct TypedOptions {
  // Under Differentiate: a d/dv written around the whole line is taken off,
  // and the problem is what it wraps.
  bool unwrap_derivative = false;
};

struct TypedReading {
  std::string editor;              // editor notation, ending with the final blank '@'
  std::string error;               // why the line was refused: "column N: ..."
  std::vector<std::string> notes;  // how a spelling that could be misread was read
  char unwrapped_variable = '\0';  // the v of a d/dv taken off the whole line
};

// Reads a typed line. On failure returns false and reading.error says where
// (column, 1-based, counted in characters of the line) and what to do.
bool read_typed_line(std::string_view line, const TypedOptions& options, TypedReading& reading);

// The short form: no options, no notes.
bool typed_to_editor(std::string_view line, std::string& editor, std::string& error);

}  // namespace tangra
