// What the top level of a text holds (the characters top_level would keep),
// found in one pass without building that text: the scanners ask only
// whether it is empty, which operators it holds and how many signs.
#pragma once

#include <string_view>

namespace tangra {

struct TopLevelScan {
  bool empty = true;
  unsigned operators = 0;  // a bit per character of "*+-/^_" seen
  int signs = 0;           // '+' and '-' seen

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

// The scan of top_level: a leading '-' is skipped, '(' and '[' open, ')' and
// ']' close, everything at level 0 counts.
inline TopLevelScan scan_top_level(std::string_view text) {
  TopLevelScan out;
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  int level = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[') {
      ++level;
    } else if (c == ')' || c == ']') {
      --level;
    } else if (level == 0) {
      out.empty = false;
      const unsigned bit = TopLevelScan::bit_of(c);
      out.operators |= bit;
      if (c == '+' || c == '-') ++out.signs;
    }
  }
  return out;
}

}  // namespace tangra
