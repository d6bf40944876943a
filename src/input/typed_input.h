// Reading a problem typed on one line, as a student writes it, into editor
// notation; the result then goes through the editor's confirm path, so a
// typed problem meets the same checks and messages as one made in the
// editor. The syntax, with examples, is in docs/typed-input.md.
#pragma once

#include <string>
#include <string_view>

namespace tangra {

// Turns a typed line into editor notation (ending with the final blank '@').
// On failure returns false and error says where (column, 1-based) and why.
bool typed_to_editor(std::string_view line, std::string& editor, std::string& error);

}  // namespace tangra
