// Character codes and scan codes of the PC keyboard (US layout).
#include "platform/keyboard.h"

#include <cctype>
#include <cstring>

namespace tangra::platform {

namespace {

// Scan codes of the rows of the main block; a character and its shifted
// twin share a key.
struct KeyRow {
  // The two strings run in parallel: a character's index in either one, added to first_scan, is
  // its scan code, so both need the same length and key order.
  const char* plain;
  const char* shifted;
  int first_scan;
};

constexpr KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

struct NamedKey {
  std::string_view name;
  int character;
  int scan;
  int shift;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kCharEnter, scan::kEnter, 0},
    {"Esc", kCharEsc, scan::kEsc, 0},
    {"Tab", kCharTab, scan::kTab, 0},
    {"ShiftTab", 0, scan::kTab, kShiftLeft},
    {"Backspace", kCharBackspace, scan::kBackspace, 0},
    {"Delete", 0, scan::kDelete, 0},
    {"Insert", 0, scan::kInsert, 0},
    {"Space", kCharSpace, scan::kSpace, 0},
    {"Up", 0, scan::kUp, 0},
    {"Down", 0, scan::kDown, 0},
    {"Left", 0, scan::kLeft, 0},
    {"Right", 0, scan::kRight, 0},
    {"Home", 0, scan::kHome, 0},
    {"End", 0, scan::kEnd, 0},
    {"PgUp", 0, scan::kPgUp, 0},
    {"PgDn", 0, scan::kPgDn, 0},
};

// Alt+1 ... Alt+0 have scan codes of their own.
constexpr int kAltDigitScan = 0x78;

constexpr std::string_view kFunctionKeyNames[] = {"F1", "F2", "F3", "F4", "F5",
                                                  "F6", "F7", "F8", "F9", "F10"};

// The terminating zero would match too, as strchr finds it; character_key has already turned away
// codes below 32. Space is in no row and so needs no Shift.
bool needs_shift(char c) {
  for (const KeyRow& row : kRows)
    if (std::strchr(row.shifted, c)) return true;
  return false;
}

}  // namespace

int scan_code_of(char c) {
  if (c == ' ') return scan::kSpace;
  for (const KeyRow& row : kRows) {
    // Testing c keeps out the zero character, which strchr would find at the end of the first row.
    // For example '#' is at index 2 of the shifted digits and gives 0x02 + 2 = 0x04, the same key
    // as '3'.
    if (const char* p = std::strchr(row.plain, c); p && c) return row.first_scan + int(p - row.plain);
    if (const char* p = std::strchr(row.shifted, c); p && c) return row.first_scan + int(p - row.shifted);
  }
  return 0;
}

std::optional<Key> character_key(char c) {
  // Taken as unsigned so that bytes above 127 stay above 126 where char is signed.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 32 || u > 126) return std::nullopt;
  return Key{u, scan_code_of(c), needs_shift(c) ? kShiftLeft : 0};
}

std::optional<Key> alt_key(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // The digits follow the keyboard's order, with 0 after 9: '3' gives 0x78 + 2 = 0x7A and '0'
  // gives 0x78 + 9 = 0x81.
  if (std::isdigit(u)) return Key{0, kAltDigitScan + (c == '0' ? 9 : c - '1'), kShiftAlt};
  if (!std::isalpha(u)) return std::nullopt;
  return Key{0, scan_code_of(static_cast<char>(std::tolower(u))), kShiftAlt};
}

// The reverse of alt_key. The rows answer for letters only, so the plain scan code of a digit or
// punctuation key gives 0; digits are known just by their Alt codes.
char alt_letter(int scan) {
  if (scan >= kAltDigitScan && scan < kAltDigitScan + 10)
    return scan == kAltDigitScan + 9 ? '0' : static_cast<char>('1' + scan - kAltDigitScan);
  for (const KeyRow& row : kRows)
    for (int i = 0; row.plain[i]; ++i)
      if (row.first_scan + i == scan && std::isalpha(static_cast<unsigned char>(row.plain[i])))
        return row.plain[i];
  return 0;
}

std::optional<Key> ctrl_key(char c) {
  if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Both cases of a letter give the same key: 'C' becomes 'c', 0x63, and 0x63 & 0x1F is 3.
  return Key{lower & 0x1F, scan_code_of(lower), kShiftCtrl};
}

std::optional<Key> named_key(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return Key{k.character, k.scan, k.shift};
  for (int i = 0; i < 10; ++i)
    if (kFunctionKeyNames[i] == name) return Key{0, scan::kF1 + i, 0};
  // Single characters come last, after the tables of longer names, so "F" is the letter typed with
  // Shift and "F1" the function key.
  if (name.size() == 1) return character_key(name[0]);
  return std::nullopt;
}

std::string_view scan_code_name(int scan) {
  for (const NamedKey& k : kNamedKeys)
    if (k.scan == scan && k.character == 0 && k.shift == 0) return k.name;
  if (scan >= scan::kF1 && scan <= scan::kF10) return kFunctionKeyNames[scan - scan::kF1];
  return {};
}

}  // namespace tangra::platform
