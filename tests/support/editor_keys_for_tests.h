// Keys for the editor's tests by name, and the readable form of editor
// strings: '$' stands for the square-root opener and '`' for the cube-root
// opener (neither can be typed into the editor).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/editor_keys.h"
#include "editor/editor_text.h"
#include "notation/editor_notation.h"
#include "platform/keyboard.h"

namespace tangra::test {

inline std::string editor_string(std::string_view readable) {
  std::string out(readable);
  for (char& c : out) {
    if (c == '$') c = kRootSquare;
    if (c == '`') c = kRootCube;
  }
  return out;
}

inline std::string readable(std::string_view editor) {
  std::string out(editor);
  for (char& c : out) {
    if (c == kRootSquare) c = '$';
    if (c == kRootCube) c = '`';
  }
  return out;
}

// A named key (Backspace, Delete, Home, Tab, ...), a symbol of the symbol
// list (int, defint, ddx, sqrt, cbrt, pi, half, third, quarter, fifth,
// sixth), Ctrl+x as "^x", or one typed character.
inline platform::Key editor_key(std::string_view name) {
  using namespace editor;
  struct Symbol {
    std::string_view name;
    int code;
  };
  static constexpr Symbol kSymbolKeys[] = {
      {"int", kKeyIntegral},  {"defint", kKeyDefiniteIntegral}, {"ddx", kKeyDerivative},
      {"sqrt", kKeySquareRoot}, {"cbrt", kKeyCubeRoot},         {"pi", kKeyPi},
      {"half", kKeyHalf},     {"third", kKeyThird},             {"quarter", kKeyQuarter},
      {"fifth", kKeyFifth},   {"sixth", kKeySixth},             {"QuotientButton", kKeyQuotientButton},
      {"PowerButton", kKeyPowerButton},
  };
  for (const Symbol& s : kSymbolKeys)
    if (s.name == name) return {s.code, 0, 0};
  if (name.size() == 2 && name[0] == '^') {
    if (auto k = platform::ctrl_key(name[1])) return *k;
  }
  if (auto k = platform::named_key(name)) return *k;
  ADD_FAILURE() << "no key named " << name;
  return {};
}

// The invariants every editor action leaves: a final blank, no empty power
// or denominator, every marker with its partner, the cursor on the string
// and not on a marker (unless the string ends there).
inline ::testing::AssertionResult editor_invariants_hold(std::string_view t, int cursor) {
  auto fail = [&](const char* why) {
    return ::testing::AssertionFailure()
           << why << " in \"" << readable(t) << "\" cursor " << cursor;
  };
  if (t.empty() || t.back() != kBlank) return fail("no final blank");
  if (t.find("^?") != std::string_view::npos) return fail("empty power");
  if (t.find("_!") != std::string_view::npos) return fail("empty denominator");
  if (t.find("%_") != std::string_view::npos) return fail("empty numerator");
  if (cursor < 1 || cursor > static_cast<int>(t.size())) return fail("cursor off the string");
  if (cursor < static_cast<int>(t.size()) && editor::one_of(editor::at(t, cursor), kCursorSkipMarkers))
    return fail("cursor on a marker");
  if (!editor::map_structure(t).well_formed) return fail("unpaired marker");
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == kIntegralSign && (i + 1 == t.size() || t[i + 1] != kLimitsOpen))
      return fail("integral sign without limits");
  return ::testing::AssertionSuccess();
}

}  // namespace tangra::test
