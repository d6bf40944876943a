// The PC keyboard as the program sees it: every key press carries a
// character code (0 for keys without one), the PC scan code and the shift
// state. Alt+letter gives character 0 and the letter's scan code, Ctrl+letter
// the control character (letter & 0x1F), as the PC keyboard BIOS reports them.
#pragma once

#include <optional>
#include <string_view>

namespace tangra::platform {

// Bits of the shift state (the PC keyboard flags byte).
inline constexpr int kShiftRight = 0x01;
inline constexpr int kShiftLeft = 0x02;
inline constexpr int kShiftCtrl = 0x04;
inline constexpr int kShiftAlt = 0x08;
inline constexpr int kShiftNumLock = 0x20;
inline constexpr int kShiftCapsLock = 0x40;

// Character codes of the keys that have one.
inline constexpr int kCharBackspace = 8;
inline constexpr int kCharTab = 9;
inline constexpr int kCharEnter = 13;
inline constexpr int kCharEsc = 27;
inline constexpr int kCharSpace = 32;

// PC scan codes of the named keys.
namespace scan {
inline constexpr int kEsc = 0x01;
inline constexpr int kBackspace = 0x0E;
inline constexpr int kTab = 0x0F;
inline constexpr int kEnter = 0x1C;
inline constexpr int kSpace = 0x39;
inline constexpr int kF1 = 0x3B;   // F1 to F10 follow one another
inline constexpr int kF10 = 0x44;
inline constexpr int kHome = 0x47;
inline constexpr int kUp = 0x48;
inline constexpr int kPgUp = 0x49;
inline constexpr int kLeft = 0x4B;
inline constexpr int kRight = 0x4D;
inline constexpr int kEnd = 0x4F;
inline constexpr int kDown = 0x50;
inline constexpr int kPgDn = 0x51;
inline constexpr int kInsert = 0x52;
inline constexpr int kDelete = 0x53;
}  // namespace scan

struct Key {
  int character = 0;
  int scan = 0;
  int shift = 0;
};

// The scan code of the key that types printable character c on a US
// keyboard; 0 when no key types it.
int scan_code_of(char c);

// A printable character as typed, with the Shift bit when it needs Shift.
// nullopt for characters outside 32..126.
std::optional<Key> character_key(char c);

// Alt with a letter or digit, Ctrl with a letter; nullopt otherwise.
// Alt+digit has the scan codes 0x78 ('1') to 0x81 ('0') of the PC BIOS.
std::optional<Key> alt_key(char c);
std::optional<Key> ctrl_key(char c);

// The lower-case letter or digit whose key gives this scan code with Alt
// held; 0 for other scan codes. Hotkeys are matched through it.
char alt_letter(int scan);

// A key by its name: Enter, Esc, Tab, ShiftTab, Backspace, Delete, Insert,
// Space, Up, Down, Left, Right, Home, End, PgUp, PgDn, F1 to F10, or one
// printable character. Names are matched exactly.
std::optional<Key> named_key(std::string_view name);

// The name of an extended key (character 0) by its scan code, for state
// snapshots and messages; empty when it has none.
std::string_view scan_code_name(int scan);

}  // namespace tangra::platform
