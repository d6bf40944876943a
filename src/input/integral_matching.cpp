/*
 * Finds the d of each integral sign in one pass over the text. Open signs wait on a stack with the
 * depth at which they were met, and a d at any other depth is passed over. In Z(d+x)dx the first d
 * stands at depth 1, not 0, so the pair is z 0, d 6.
 */
#include "input/integral_matching.h"

#include "notation/editor_notation.h"

namespace tangra {

namespace {

bool opens_depth(char c) {
  return c == '(' || c == '[' || c == '{' || c == kPowerOpen || c == kQuotientOpen ||
         is_root_opener(c);
}
bool closes_depth(char c) {
  return c == ')' || c == ']' || c == '}' || c == kPowerClose || c == kQuotientClose ||
         c == kRootClose;
}

}  // namespace

IntegralMatch match_integrals(std::string_view text) {
  IntegralMatch match;
  int signs = 0;
  // Counted before the pass, so that a d ahead of the first sign is already stray: dZx has one.
  for (char c : text) signs += c == kIntegralSign;
  struct Open {
    std::size_t pair;
    int depth;
  };
  std::vector<Open> open;
  int depth = 0;
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i) {
    char c = text[i];
    if (c == kIntegralSign) {
      open.push_back({match.pairs.size(), depth});
      match.pairs.push_back({i, -1});
      if (i + 1 < n && text[i + 1] == kLimitsOpen) {
        int separator = limits_separator(text, i + 2);
        int close = separator ? limits_close(text, separator) : 0;
        if (close) {
          for (int k = i + 2; k < close - 1; ++k)
            if (text[k] == kIntegralSign) match.integral_in_limit = true;
          // close counts from 1; the loop's own ++i then steps past the closer of the limits.
          i = close - 1;
        }
      }
      continue;
    }
    if (c == 'd') {
      if (!open.empty() && open.back().depth == depth) {
        match.pairs[open.back().pair].d = i;
        open.pop_back();
      } else if (open.empty() && signs > 0) {
        ++match.stray_ds;
      }
      continue;
    }
    if (opens_depth(c)) ++depth;
    if (closes_depth(c)) --depth;
  }
  return match;
}

}  // namespace tangra
