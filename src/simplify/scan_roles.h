// What a character is to the simplifier's scans for number terms and
// factors over whole texts, told by one look-up: a character of a number (a
// digit or '.'), an opening or a closing bracket of one of the three kinds,
// a sign, or anything else; and how it moves the bracket level.
#pragma once

#include <string_view>

namespace tangra {

enum class ScanRole : unsigned char { Other, Number, Open, Close, Sign };

struct ScanRoles {
  ScanRole of[256] = {};
  // How the character moves the bracket level: +1 at an opening bracket,
  // -1 at a closing one, else 0.
  signed char step[256] = {};
  constexpr ScanRoles() {
    for (unsigned char c : std::string_view("0123456789.")) of[c] = ScanRole::Number;
    for (unsigned char c : std::string_view("([{")) {
      of[c] = ScanRole::Open;
      step[c] = 1;
    }
    for (unsigned char c : std::string_view(")]}")) {
      of[c] = ScanRole::Close;
      step[c] = -1;
    }
    for (unsigned char c : std::string_view("+-")) of[c] = ScanRole::Sign;
  }
};
inline constexpr ScanRoles kScanRoles;

inline ScanRole scan_role(char c) { return kScanRoles.of[static_cast<unsigned char>(c)]; }

// Whether every closing bracket of text closes an opening one and none is
// left open (the three kinds of bracket counted alike, as the scans do).
// The level moves by each character's step; a closing bracket came too
// early when some level fell below 0, which sets the sign bit of all the
// levels or-ed together: no branch on the character.
inline bool brackets_match(std::string_view text) {
  int level = 0;
  int levels = 0;
  for (char c : text) {
    level += kScanRoles.step[static_cast<unsigned char>(c)];
    levels |= level;
  }
  return levels >= 0 && level == 0;
}

}  // namespace tangra
