// What the top level of a text holds (the characters top_level would keep),
// found in one pass without building that text: the scanners ask only
// whether it is empty and which operators it holds.
#pragma once

#include <cstdint>
#include <limits>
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

// The level moves of kTopLevelRoles 128 times over, as 64-bit two's
// complements. A level summed from them is 0 at the top level, and anywhere
// else, deeper or (with more closing brackets than opening ones) shallower,
// it is at least 128 when read unsigned: above every value of a character
// (operator bits, TopLevelKept) that is below 128.
struct ScaledLevelSteps {
  static constexpr std::uint64_t kScale = 128;
  std::uint64_t of[256] = {};
  constexpr ScaledLevelSteps() {
    for (int c = 0; c < 256; ++c)
      of[c] = static_cast<std::uint64_t>(std::int64_t{kTopLevelRoles.step[c]} * std::int64_t{kScale});
  }
};
inline constexpr ScaledLevelSteps kScaledLevelSteps;

// What the top-level scans keep of a character standing at the top level:
// its operator bits, and kHeld for every character but a bracket.
struct TopLevelKept {
  static constexpr unsigned kHeld = 64;
  unsigned char of[256] = {};
  constexpr TopLevelKept() {
    constexpr unsigned kBrackets = TopLevelRoles::kOpen | TopLevelRoles::kClose;
    for (int c = 0; c < 256; ++c)
      of[c] = (kTopLevelRoles.of[c] & kBrackets) != 0 ? 0 : kTopLevelRoles.of[c] | kHeld;
  }
};
inline constexpr TopLevelKept kTopLevelKept;

// scan_top_level, stopping after the first top-level operator of stops if
// there is one. A character is read without a branch on its class: its
// kept value counts only where it exceeds the scaled level, at the top.
inline TopLevelScan scan_top_level_until(std::string_view text, unsigned stops) {
  unsigned kept = 0;
  std::uint64_t level = 0;  // scaled: 0 at the top level, at least 128 elsewhere
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    level += kScaledLevelSteps.of[c];
    const unsigned k = kTopLevelKept.of[c];
    const unsigned at_top = k & (0u - unsigned{k > level});  // k at the top, else 0
    kept |= at_top;
    if (at_top & stops) break;
  }
  TopLevelScan out;
  out.empty = (kept & TopLevelKept::kHeld) == 0;
  out.operators = kept & ~TopLevelKept::kHeld;
  return out;
}

inline TopLevelScan scan_top_level(std::string_view text) { return scan_top_level_until(text, 0); }

// scan_top_level for a text that is asked first whether it is a single term:
// the scan stops at the first '+' or '-' of the top level, so has_any("+-")
// tells whether the text holds more than one term, and the other operators
// are all known when it does not.
inline TopLevelScan scan_top_level_up_to_sign(std::string_view text) {
  return scan_top_level_until(text, TopLevelScan::bits_of("+-"));
}


// Calls found for every operator of bits (TopLevelScan::bits_of) at level 0
// of text, as visit_top_level reads it (a leading '-' skipped); stops early
// when found returns false. A character is read without a branch on its
// class: the level moves by its scaled step, and the operator bits asked
// about exceed it only at level 0 (a bracket has none of them), so the only
// branch is whether the character is one of them there.
template <typename Found>
void visit_top_level_operators(std::string_view text, unsigned bits, Found found) {
  std::uint64_t level = 0;  // scaled: 0 at the top level, at least 128 elsewhere
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    level += kScaledLevelSteps.of[c];
    if ((kTopLevelRoles.of[c] & bits) > level && !found()) return;
  }
}

// For a set of operators known when compiling (TopLevelScan::bits_of), the
// level at which each character is one of them at the top level: 0 for an
// operator of the set, and for every other character a level no text
// reaches. A scan then asks one question a character, whether the level it
// has reached is that level.
struct TopLevelMarks {
  static constexpr int kNoLevel = std::numeric_limits<int>::min();
  int step[256] = {};      // +1 at ( [, -1 at ) ], else 0
  int marked_at[256] = {};
  constexpr explicit TopLevelMarks(unsigned bits) {
    for (int c = 0; c < 256; ++c) {
      step[c] = kTopLevelRoles.step[c];
      marked_at[c] = (kTopLevelRoles.of[c] & bits) != 0 ? 0 : kNoLevel;
    }
  }
};
template <unsigned Bits>
inline constexpr TopLevelMarks kTopLevelMarks{Bits};

// visit_top_level_operators for the operators of marks: the same calls of
// found, from a look-up of the character's step and of its marked level,
// and one comparison.
template <typename Found>
void visit_marked_operators(std::string_view text, const TopLevelMarks& marks, Found found) {
  int level = 0;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    level += marks.step[c];
    if (level == marks.marked_at[c] && !found()) return;
  }
}

// visit_top_level_operators for the operators of Bits, known when compiling.
template <unsigned Bits, typename Found>
void visit_top_level_operators(std::string_view text, Found found) {
  visit_marked_operators(text, kTopLevelMarks<Bits>, found);
}

// The marks of the operator sets top_level_holds_any is asked about most (the
// signs, and the sets the bracket rules ask of an inside), by their bits; no
// marks for the others.
struct AskedMarks {
  const TopLevelMarks* of[64] = {};
  constexpr AskedMarks() {
    of[TopLevelScan::bits_of("+-")] = &kTopLevelMarks<TopLevelScan::bits_of("+-")>;
    of[TopLevelScan::bits_of("+-/")] = &kTopLevelMarks<TopLevelScan::bits_of("+-/")>;
    of[TopLevelScan::bits_of("*+-/")] = &kTopLevelMarks<TopLevelScan::bits_of("*+-/")>;
    of[TopLevelScan::bits_of("*+-/^")] = &kTopLevelMarks<TopLevelScan::bits_of("*+-/^")>;
    of[TopLevelScan::bits_of("*+-/^_")] = &kTopLevelMarks<TopLevelScan::bits_of("*+-/^_")>;
  }
};
inline constexpr AskedMarks kAskedMarks;

// Whether the top level of text holds one of the operators of bits; stops at
// the first. A set with marks is read by them, one comparison a character.
inline bool top_level_holds_any(std::string_view text, unsigned bits) {
  bool holds = false;
  const auto found = [&holds] {
    holds = true;
    return false;
  };
  const TopLevelMarks* marks = bits < 64 ? kAskedMarks.of[bits] : nullptr;
  if (marks != nullptr)
    visit_marked_operators(text, *marks, found);
  else
    visit_top_level_operators(text, bits, found);
  return holds;
}

}  // namespace tangra
