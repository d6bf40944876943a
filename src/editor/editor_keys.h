// The keys, symbol codes and buttons of the expression editor.
//
// A key press carries a character code (0 for the keys without one, whose PC
// scan code then tells the key) and the shift state. The buttons of the
// prompt window produce command codes and answer to Alt with their hotkey.
#pragma once

#include <string_view>

#include "platform/keyboard.h"
#include "ui/icon_codes.h"

namespace tangra::editor {

// ---- character codes ---------------------------------------------------------------
// Keys with a character come as platform::Key; these are the codes the
// editor gives a meaning of its own (the symbol list and the buttons type
// some of them).
inline constexpr int kKeyIntegral = 1;          // symbol list: indefinite integral
inline constexpr int kKeyDefiniteIntegral = 2;  // symbol list: definite integral
inline constexpr int kKeyDerivative = 3;        // symbol list: d/dx
inline constexpr int kKeySquareRoot = 4;        // symbol list: square root
inline constexpr int kKeyCubeRoot = 5;          // symbol list: cube root
inline constexpr int kKeyBackspace = platform::kCharBackspace;
inline constexpr int kKeyTab = platform::kCharTab;
inline constexpr int kKeyEnter = platform::kCharEnter;
inline constexpr int kKeyQuotientButton = 16;   // what the Quotient button types
inline constexpr int kKeyPowerButton = 17;      // what the Power button types
inline constexpr int kKeyCloseGaps = 20;        // a click or Alt key while gaps exist
inline constexpr int kKeyEsc = platform::kCharEsc;
inline constexpr int kKeySpecialF9 = 29;        // become the special keys F9 and F10
inline constexpr int kKeySpecialF10 = 30;
inline constexpr int kKeyPi = 126;
// The fraction entries of the symbol list: one half to one sixth.
inline constexpr int kKeyHalf = 193;
inline constexpr int kKeyThird = 170;
inline constexpr int kKeyQuarter = 162;
inline constexpr int kKeyFifth = 164;
inline constexpr int kKeySixth = 188;
// The key every symbol with a pending text becomes, so that the ordinary
// insertion takes the pending text.
inline constexpr int kKeySymbol = 'A';
// The smallest character the ordinary insertion types.
inline constexpr int kFirstTypedKey = 30;

// The scan code a deletion leaves, so that no insertion follows it.
inline constexpr int kScanDeletion = 1;

inline bool is_arrow_scan(int s) {
  return s == platform::scan::kUp || s == platform::scan::kDown ||
         s == platform::scan::kLeft || s == platform::scan::kRight;
}

// ---- the button bar --------------------------------------------------------------------
enum ButtonCode {
  kButtonNone = 0,
  kButtonGaps = 210,
  kButtonReady = 211,
  kButtonDown = 212,
  kButtonUp = 213,
  kButtonRight = 214,
  kButtonLeft = 215,
  kButtonClear = 216,
  kButtonFonts = 217,
  kButtonSymbols = 218,
  kButtonPower = 219,
  kButtonQuotient = 220,
  kButtonHelp = 221,
};

struct Button {
  std::string_view label;  // the capital letter is the Alt hotkey
  char hotkey;
  ButtonCode code;
};

// The bar in its order on the screen.
inline constexpr Button kButtons[] = {
    {"Help", 'H', kButtonHelp},         {"Symbols", 'S', kButtonSymbols},
    {"Fonts", 'F', kButtonFonts},       {"Clear", 'C', kButtonClear},
    {"Quotient", 'Q', kButtonQuotient}, {"Power", 'P', kButtonPower},
    {"Left", 'L', kButtonLeft},         {"righT", 'T', kButtonRight},
    {"READY", 'R', kButtonReady},       {"open Gaps", 'G', kButtonGaps},
    {"Up", 'U', kButtonUp},             {"Down", 'D', kButtonDown},
};


// ---- the symbol list ---------------------------------------------------------------------
struct SymbolEntry {
  int glyph;  // code of its glyph in the symbol font
  int key;    // the key that choosing it types
};

// The eleven entries in their order: integrals, d/dx, roots, pi, fractions.
// The key of an entry is its glyph code when that is above 30, else its number.
inline constexpr SymbolEntry kSymbols[] = {
    {icon::kIntegral, kKeyIntegral},     {icon::kDefiniteIntegral, kKeyDefiniteIntegral},
    {icon::kDerivative, kKeyDerivative}, {icon::kSquareRoot, kKeySquareRoot},
    {icon::kCubeRoot, kKeyCubeRoot},     {icon::kPi, kKeyPi},
    {icon::kOneHalf, kKeyHalf},          {icon::kOneThird, kKeyThird},
    {icon::kOneQuarter, kKeyQuarter},    {icon::kOneFifth, kKeyFifth},
    {icon::kOneSixth, kKeySixth},
};
inline constexpr int kSymbolCount = static_cast<int>(sizeof kSymbols / sizeof kSymbols[0]);

}  // namespace tangra::editor
