// Which characters and which adjacent pairs of characters a text holds: a
// pattern with a character or a pair the text lacks cannot occur in it, so
// most pairs of a replacement table are passed over without a search. The
// pairs are hashed into 256 bits; a collision only costs a search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/expression_text.h"

namespace tangra {

class PatternFilter {
 public:
  explicit PatternFilter(std::string_view text) { note(text); }

  // Forgets the previous text and notes this one.
  void note(std::string_view text);
  // False when pattern cannot occur in the noted text.
  bool may_occur(std::string_view pattern) const;

 private:
  using Bits = std::array<std::uint64_t, 4>;
  static unsigned pair_slot(unsigned char a, unsigned char b) { return (a * 31u + b) & 255u; }
  static void set(Bits& bits, unsigned i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); }
  static bool test(const Bits& bits, unsigned i) { return (bits[i >> 6] >> (i & 63)) & 1u; }
  Bits chars_{};
  Bits pairs_{};
};

// apply_table for a caller that applies several tables to one text in turn:
// filter must hold the current text and is kept up to date, so the text is
// noted again only after a replacement.
void apply_table(Context& cx, std::string& text, const Replacement* table, std::size_t count,
                 PatternFilter& filter);
template <std::size_t N>
void apply_table(Context& cx, std::string& text, const Replacement (&table)[N],
                 PatternFilter& filter) {
  apply_table(cx, text, table, N, filter);
}

}  // namespace tangra
