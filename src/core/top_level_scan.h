// What the top level of a text holds (the characters top_level would keep),
// found in one pass without building that text: the scanners ask only
// whether it is empty and which operators it holds.
#pragma once

#include <string_view>

namespace tangra {

// What a character is to the top-level scanners, one look-up per character:
// a bit for each operator of "*+-/^_", or a bracket that nests ( [ ) ].
struct TopLevelRoles {
  static constexpr unsigned char kOpen = 64;    // ( [
  static constexpr unsigned char kClose = 128;  // ) ]
  static constexpr unsigned char bit_of(char c) {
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
  unsigned char of[256] = {};
  // How the character moves the level: +1 at ( [, -1 at ) ], else 0.
  signed char step[256] = {};
  constexpr TopLevelRoles() {
    for (int c = 0; c < 256; ++c) of[c] = bit_of(static_cast<char>(c));
    for (unsigned char c : {'(', '['}) {
      of[c] = kOpen;
      step[c] = 1;
    }
    for (unsigned char c : {')', ']'}) {
      of[c] = kClose;
      step[c] = -1;
    }
  }
};
inline constexpr TopLevelRoles kTopLevelRoles;

struct TopLevelScan {
  bool empty = true;
  unsigned operators = 0;  // a bit per character of "*+-/^_" seen

  static constexpr unsigned bit_of(char c) { return TopLevelRoles::bit_of(c); }
  // set must consist of characters of "*+-/^_".
  static constexpr unsigned bits_of(std::string_view set) {
    unsigned bits = 0;
    for (char c : set) bits |= kTopLevelRoles.of[static_cast<unsigned char>(c)];
    return bits;
  }
  bool has_any(std::string_view set) const { return (operators & bits_of(set)) != 0; }
};

// Calls visit for every character of text at bracket level 0, as top_level
// reads it: a leading '-' is skipped, '(' and '[' open, ')' and ']' close
// (the brackets themselves are not visited).
// The level moves by the character's step, without a branch on its class;
// the one test left is whether the character is visited.
template <typename Visit>
inline void visit_top_level(std::string_view text, Visit visit) {
  constexpr unsigned kBrackets = TopLevelRoles::kOpen | TopLevelRoles::kClose;
  int level = 0;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    level += kTopLevelRoles.step[u];
    if ((level == 0) & ((kTopLevelRoles.of[u] & kBrackets) == 0)) visit(c);
  }
}

inline TopLevelScan scan_top_level(std::string_view text) {
  TopLevelScan out;
  visit_top_level(text, [&out](char c) {
    out.empty = false;
    out.operators |= kTopLevelRoles.of[static_cast<unsigned char>(c)];
  });
  return out;
}

// scan_top_level for a text that is asked first whether it is a single term:
// the scan stops at the first '+' or '-' of the top level, so has_any("+-")
// tells whether the text holds more than one term, and the other operators
// are all known when it does not.
inline TopLevelScan scan_top_level_up_to_sign(std::string_view text) {
  constexpr unsigned kSigns = TopLevelScan::bits_of("+-");
  constexpr unsigned kBrackets = TopLevelRoles::kOpen | TopLevelRoles::kClose;
  TopLevelScan out;
  bool held = false;  // a character other than a bracket at level 0
  int level = 0;
  // Read as visit_top_level_operators reads, without a branch on the class.
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    level += kTopLevelRoles.step[c];
    const unsigned k = kTopLevelRoles.of[c];
    const bool at_top = (level == 0) & ((k & kBrackets) == 0);
    held |= at_top;
    const unsigned operators = k & (0u - unsigned{at_top});
    out.operators |= operators;
    if (operators & kSigns) break;
  }
  out.empty = !held;
  return out;
}

// Calls found for every operator of bits (TopLevelScan::bits_of) at level 0
// of text, as visit_top_level reads it (a leading '-' skipped); stops early
// when found returns false. A character is read without a branch on its
// class: the level moves by its step, and the operators asked about are the
// bits at level 0 and none deeper (a bracket has none of their bits), so the
// only branch is whether it is one of them.
template <typename Found>
void visit_top_level_operators(std::string_view text, unsigned bits, Found found) {
  int level = 0;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    level += kTopLevelRoles.step[c];
    const unsigned asked = bits & (0u - unsigned{level == 0});  // bits at level 0, else none
    if ((kTopLevelRoles.of[c] & asked) != 0 && !found()) return;
  }
}

// Whether the top level of text holds one of the operators of bits; stops at
// the first.
inline bool top_level_holds_any(std::string_view text, unsigned bits) {
  bool holds = false;
  visit_top_level_operators(text, bits, [&holds] {
    holds = true;
    return false;
  });
  return holds;
}

}  // namespace tangra
