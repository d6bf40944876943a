// What the top level of a text holds (the characters top_level would keep),
// found in one pass without building that text: the scanners ask only
// whether it is empty and which operators it holds.
#pragma once

#include <string_view>

namespace tangra {

struct TopLevelScan {
  bool empty = true;
  unsigned operators = 0;  // a bit per character of "*+-/^_" seen

  static constexpr unsigned bit_of(char c) {
    switch (c) {
      case '*': return 1;
      case '+': return 2;
      case '-': return 4;
      case '/': return 8;
      case '^': return 16;
      case '_': return 32;
      default: return 0;
    }
  }
  static constexpr unsigned bits_of(std::string_view set) {
    unsigned bits = 0;
    for (char c : set) bits |= bit_of(c);
    return bits;
  }
  // set must consist of characters of "*+-/^_".
  bool has_any(std::string_view set) const { return (operators & bits_of(set)) != 0; }
};

// bit_of for every byte, looked up in the scanning loop.
struct TopLevelBits {
  unsigned char of[256] = {};
  constexpr TopLevelBits() {
    for (int c = 0; c < 256; ++c)
      of[c] = static_cast<unsigned char>(TopLevelScan::bit_of(static_cast<char>(c)));
  }
};
inline constexpr TopLevelBits kTopLevelBits;

// Calls visit for every character of text at bracket level 0, as top_level
// reads it: a leading '-' is skipped, '(' and '[' open, ')' and ']' close
// (the brackets themselves are not visited).
template <typename Visit>
inline void visit_top_level(std::string_view text, Visit visit) {
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  int level = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[') {
      ++level;
    } else if (c == ')' || c == ']') {
      --level;
    } else if (level == 0) {
      visit(c);
    }
  }
}

// kTopLevelBits with the brackets visit_top_level counts, for a scan that
// tells most characters apart by one look-up.
struct TopLevelRoles {
  static constexpr unsigned char kOpen = 64;    // ( [
  static constexpr unsigned char kClose = 128;  // ) ]
  unsigned char of[256] = {};
  constexpr TopLevelRoles() {
    for (int c = 0; c < 256; ++c)
      of[c] = static_cast<unsigned char>(TopLevelScan::bit_of(static_cast<char>(c)));
    of[static_cast<unsigned char>('(')] = of[static_cast<unsigned char>('[')] = kOpen;
    of[static_cast<unsigned char>(')')] = of[static_cast<unsigned char>(']')] = kClose;
  }
};
inline constexpr TopLevelRoles kTopLevelRoles;

// Whether the top level of text, as visit_top_level reads it, holds one of
// the operators of bits (TopLevelScan::bits_of); stops at the first.
inline bool top_level_holds_any(std::string_view text, unsigned bits) {
  int level = 0;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const unsigned char k = kTopLevelRoles.of[static_cast<unsigned char>(text[i])];
    if (k == 0) continue;
    if (k & TopLevelRoles::kOpen) ++level;
    else if (k & TopLevelRoles::kClose) --level;
    else if (level == 0 && (k & bits) != 0) return true;
  }
  return false;
}

inline TopLevelScan scan_top_level(std::string_view text) {
  TopLevelScan out;
  visit_top_level(text, [&out](char c) {
    out.empty = false;
    out.operators |= kTopLevelBits.of[static_cast<unsigned char>(c)];
  });
  return out;
}

}  // namespace tangra
