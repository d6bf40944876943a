// Looking for a short pattern in an expression text. The library search
// (std::string_view::find) finds each place of the pattern's first
// character with memchr and then calls memcmp on the whole pattern there;
// the patterns looked for are a few characters long and their first
// character (a bracket, an operator) stands in most texts many times, so
// the compare call at every such place costs more than the comparison.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tangra {

// The index of the first place at or after from where pattern stands in
// text, or npos: the same answer as text.find(pattern, from).
inline std::size_t find_text(std::string_view text, std::string_view pattern,
                             std::size_t from = 0) {
  const std::size_t n = pattern.size();
  if (n == 0) return from <= text.size() ? from : std::string_view::npos;
  if (n == 1) return text.find(pattern[0], from);
  if (text.size() < n || from > text.size() - n) return std::string_view::npos;
  const char* const begin = text.data();
  const char* const last = begin + (text.size() - n);  // the last place a hit may start
  for (const char* at = begin + from;; ++at) {
    at = static_cast<const char*>(
        std::memchr(at, pattern[0], static_cast<std::size_t>(last - at) + 1));
    if (at == nullptr) return std::string_view::npos;
    // The second character tells most places apart; the rest is compared
    // only where it too matches.
    if (at[1] == pattern[1] &&
        (n == 2 || std::memcmp(at + 2, pattern.data() + 2, n - 2) == 0))
      return static_cast<std::size_t>(at - begin);
    if (at == last) return std::string_view::npos;
  }
}

}  // namespace tangra
