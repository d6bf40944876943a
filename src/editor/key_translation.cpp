#include "editor/key_translation.h"

#include <string_view>

#include "editor/editor_messages.h"
#include "editor/editor_text.h"

namespace tangra::editor {

namespace {

// Typed characters that stand for nothing the editor types.
constexpr std::string_view kDropped = "!?\x9C$%&#@|:;,<>\"'\\";
// Keys that type something else: each character of the first string types
// the one at the same place in the second.
constexpr std::string_view kTypedFrom = "ABCDEFGHIJKLMNOPQRSTUVWXYZ[]{}= /";
constexpr std::string_view kTypedAs = "AbCdEfGHIjkLmNOpqRSTuvwxyz()()+@_";

struct SymbolText {
  int key;
  std::string_view pending;
};
constexpr SymbolText kSymbolTexts[] = {
    {kKeyIntegral, "Z[,]"}, {kKeyDefiniteIntegral, "Z[0,1]"}, {kKeyDerivative, "%d_dx!"},
    {kKeyHalf, "%1_2!"},    {kKeyThird, "%1_3!"},             {kKeyQuarter, "%1_4!"},
    {kKeyFifth, "%1_5!"},   {kKeySixth, "%1_6!"},
};

std::string_view symbol_text(int key) {
  for (const SymbolText& s : kSymbolTexts)
    if (s.key == key) return s.pending;
  return {};
}

}  // namespace

bool translate_key(EditorState& s, UserChannel& channel) {
  if (s.key == kKeyQuotientButton) s.key = '_';
  if (s.key == kKeyPowerButton) s.key = '^';

  const bool calculus_symbol =
      s.key == kKeyIntegral || s.key == kKeyDefiniteIntegral || s.key == kKeyDerivative;
  if (calculus_symbol && s.mode != EditMode::Find) {
    channel.show_message(s.key == kKeyDerivative ? kDerivativeOnlyFind : kIntegralOnlyFind);
    s.key = 0;
    return false;
  }
  if (std::string_view text = symbol_text(s.key); !text.empty()) {
    s.pending = text;
    s.key = kKeySymbol;
  }
  if (s.key == kKeySpecialF9 || s.key == kKeySpecialF10) {
    s.scan = s.key == kKeySpecialF9 ? platform::scan::kF1 + 8 : platform::scan::kF10;
    s.key = 0;
  }
  if (!s.pending.empty()) return true;

  if (is_tab(s.key, s.scan)) return false;
  if (s.key == 0 || s.key == kKeyEsc) return true;
  if (s.key == '#' || s.key == '~') s.key = kKeyPi;
  const char c = static_cast<char>(s.key);
  if (one_of(c, kDropped)) return false;
  if (std::size_t at = kTypedFrom.find(c); at != std::string_view::npos) s.key = kTypedAs[at];
  // Codes no key of the editor types (DEL, the upper half of the code page
  // apart from the symbols above) would enter the string as unknown
  // characters, some of them markers; they are dropped like the others.
  if (s.key < 0 || s.key == 31 || s.key >= 127) return false;
  s.pending.assign(1, static_cast<char>(s.key));
  return true;
}

}  // namespace tangra::editor
