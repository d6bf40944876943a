// The expression difference: the smallest parts in which two expressions
// differ, for the sentences of pass summaries.
#include <algorithm>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/in_place_list.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "core/top_level_scan.h"
#include "record/steps.h"

namespace tangra {

namespace {

// Whether the top level of text (as top_level reads it) holds a factor 0:
// a "*0", or a "0*" or "0/" at its start or behind one of "+-*(". The level
// is read character by character, without being built.
bool has_zero_factor(std::string_view text) {
  // Every such factor is a '0' of the text.
  if (text.find('0') == std::string_view::npos) return false;
  std::size_t read = 0;     // top-level characters before c
  char last = '\0';         // the one right before c
  char before_last = '\0';  // the one before that
  bool found = false;
  visit_top_level(text, [&](char c) {
    if (last == '*' && c == '0') found = true;
    if (last == '0' && (c == '*' || c == '/') &&
        (read == 1 || std::string_view("+-*(").find(before_last) != std::string_view::npos))
      found = true;
    before_last = last;
    last = c;
    ++read;
  });
  return found;
}

// The number of '/' in text, found by hopping from one to the next: these
// texts hold few of them.
int slashes_in(std::string_view text) {
  int count = 0;
  for (auto at = text.find('/'); at != std::string_view::npos; at = text.find('/', at + 1))
    ++count;
  return count;
}

// Drops a function name in front of its argument and the argument brackets.
void drop_function_name(std::string& text) {
  const auto open = text.find('(');
  if (open == std::string::npos) return;
  text.erase(0, open);
  strip_brackets(text);
}

// Whether the top levels of two texts without operators there are the same
// and hold a capital (a function name): "SIN(x)" and "SIN(x^2)".
bool same_function_application(std::string_view d1, std::string_view d2) {
  const std::string top1 = top_level(d1);
  return top1 == top_level(d2) && contains_any(top1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// What the last reading of the two top levels in peel found, when it was
// made on the texts peel leaves (its last round took nothing off them).
struct PeelEnd {
  bool known = false;
  bool signs = false;  // one of the two top levels holds a '+' or a '-'
};

// Two texts that a round of peel left as they came, taking nothing off them,
// and whether that round found them single terms. What a round takes off is
// read from its texts once their signs are tidied and their brackets
// stripped, so a round that comes to these texts takes nothing off either.
struct PeelFixedPoint {
  std::string_view d1, d2;
  bool singles = false;
};

PeelEnd peel(Context& cx, std::string& d1, std::string& d2,
             const PeelFixedPoint* fixed = nullptr) {
  for (std::string* d : {&d1, &d2})
    if (!d->empty() && ((*d)[0] == '*' || (*d)[0] == '+')) d->erase(0, 1);
  // The texts a round began with, kept without an allocation.
  KeptText before1, before2;
  PeelEnd end;
  for (int rounds = 0; rounds < kMaxExprLen; ++rounds) {
    before1.assign(d1);
    before2.assign(d2);
    tidy_signs(cx, d1);
    tidy_signs(cx, d2);
    strip_brackets(d1);
    strip_brackets(d2);
    if (fixed != nullptr && d1 == fixed->d1 && d2 == fixed->d2) {
      // The round reads them as the one that left them did and takes
      // nothing off; their top levels need not be read again.
      if (d1 == before1 && d2 == before2) {
        end.known = true;
        end.signs = !fixed->singles;
        break;
      }
      continue;
    }
    // One pass over each top level tells whether the text is a single term
    // and, when it is, which operators that level holds.
    const TopLevelScan top1 = scan_top_level_up_to_sign(d1);
    const TopLevelScan top2 =
        top1.has_any("+-") ? TopLevelScan{} : scan_top_level_up_to_sign(d2);
    const bool singles = !top1.has_any("+-") && !top2.has_any("+-");
    // Dropping the leading minus of a single term leaves its top level as
    // it was: that level never starts with a second minus.
    bool took = false;
    if (singles && d1.starts_with('-') && d2.starts_with('-')) {
      d1.erase(0, 1);
      d2.erase(0, 1);
      took = true;
    }
    // What follows peels single terms only.
    // The operators of the top levels decide; the top-level texts themselves
    // are compared only for two terms without any.
    if (singles) {
      if (d1.starts_with("1/") && d2.starts_with("1/") && !top1.has_any("*") &&
          !top2.has_any("*")) {
        d1.erase(0, 2);
        d2.erase(0, 2);
        took = true;
      } else if (d1.size() > 1 && d2.size() > 1 && d1[0] == 'D' && d2[0] == 'D' &&
                 d1[1] == d2[1] && !top1.has_any("*/") && !top2.has_any("*/")) {
        d1.erase(0, 2);
        d2.erase(0, 2);
        took = true;
      } else if (!top1.has_any(kOperatorsAndPower) && !top2.has_any(kOperatorsAndPower) &&
                 same_function_application(d1, d2)) {
        drop_function_name(d1);
        drop_function_name(d2);
        took = true;
      }
    }
    if (d1 == before1 && d2 == before2) {
      end.known = !took;
      end.signs = !singles;
      break;
    }
  }
  return end;
}

// A term or factor of a text that outlives it (views into that text).
struct DiffPiece {
  std::string_view op, base, exponent;
  bool matched = false;
};

// Appends the piece as written: op + join_power(base, exponent), or op + base
// alone without_power.
void append_piece(std::string& out, const DiffPiece& piece, bool without_power) {
  out += piece.op;
  out += piece.base;
  if (without_power || piece.exponent == "1") return;
  out += '^';
  out += piece.exponent;
}

using DiffPieces = InPlaceList<DiffPiece, kUsualPieces>;

DiffPieces pieces_of(std::string_view text, char mode) {
  DiffPieces out;
  int pos = 1;
  PieceView p;
  while (next_piece(text, pos, mode, p)) out.push_back({p.op, p.base, p.exponent});
  return out;
}

bool compare_pieces(std::string_view p1, std::string_view p2, char mode, std::string& d1,
                    std::string& d2) {
  DiffPieces a = pieces_of(p1, mode), b = pieces_of(p2, mode);
  d1.clear();
  d2.clear();
  bool progress = false;
  bool failed_once = false;
  const bool single_pieces = a.size() == 1 && b.size() == 1 && a[0].exponent == b[0].exponent;
  for (std::size_t j = 0; j < b.size(); ++j) {
    for (std::size_t i = 0; i < a.size() && !b[j].matched; ++i) {
      if (a[i].matched) continue;
      if (mode == '*' && failed_once) {
        const bool both_last = i + 1 == a.size() && j + 1 == b.size();
        if (!both_last || a[i].op == "/" || b[j].op == "/") continue;
      }
      if (a[i].op == b[j].op && a[i].base == b[j].base && a[i].exponent == b[j].exponent) {
        a[i].matched = b[j].matched = true;
        progress = true;
      } else if (mode == '*') {
        failed_once = true;
      }
    }
    if (!b[j].matched) append_piece(d2, b[j], single_pieces);
  }
  for (const DiffPiece& piece : a)
    if (!piece.matched) append_piece(d1, piece, single_pieces);
  if (single_pieces) progress = true;
  if (!d1.empty() && !d2.empty() && (d1.starts_with('/') != d2.starts_with('/'))) {
    d1 = std::string(p1);
    d2 = std::string(p2);
    return false;
  }
  return progress;
}

constexpr std::size_t kDifferenceCacheSize = 4096;

void difference_uncached(Context& cx, std::string_view old, std::string_view neu,
                         std::string& d1, std::string& d2) {
  DepthGuard guard(cx, 3200);
  if (!guard.ok() || old == neu) {
    d1 = std::string(old);
    d2 = std::string(neu);
    return;
  }
  d1 = std::string(old);
  d2 = std::string(neu);
  strip_brackets(d1);
  strip_brackets(d2);
  const int slashes = slashes_in(d1) - slashes_in(d2);
  // The texts the last pass compared, kept without an allocation.
  KeptText p1, p2;
  char mode = '*';
  // What the last peel of the loop found, and whether the loop ended with
  // comparing the texts that peel left as a fixed point of its rounds.
  PeelEnd end;
  bool compared_last = false;
  for (int pass = 0; pass < kMaxDifferencePasses; ++pass) {
    end = peel(cx, d1, d2);
    const bool go_on = d1 != d2 && (d1 != p1 || d2 != p2) &&
                       slashes_in(d1) - slashes_in(d2) == slashes;
    if (!go_on) break;
    p1.assign(d1);
    p2.assign(d2);
    if (p1.size() == 0 || p2.size() == 0) break;
    constexpr unsigned kSigns = TopLevelScan::bits_of("+-");
    // The peel has just read both top levels, unless its last round took
    // something off.
    const bool signs = end.known ? end.signs
                                 : top_level_holds_any(p1, kSigns) || top_level_holds_any(p2, kSigns);
    mode = signs ? '+' : '*';
    if (mode == '*' && (has_zero_factor(p1) || has_zero_factor(p2)))
      mode = '+';
    if (!compare_pieces(p1, p2, mode, d1, d2)) {
      compared_last = end.known;
      break;
    }
  }
  // Most often the pieces that did not match, put together again, are the
  // texts compared, which the last peel left as they came.
  const PeelFixedPoint compared{p1, p2, !end.signs};
  peel(cx, d1, d2, compared_last ? &compared : nullptr);
  if (d1 == d2) {
    if (p1.view() != p2.view()) {
      d1 = p1;
      d2 = p2;
    } else {
      d1 = std::string(old);
      d2 = std::string(neu);
    }
  }
  if (d1.empty()) d1 = mode == '+' ? "0" : "1";
  if (d2.empty()) d2 = mode == '+' ? "0" : "1";
  if (d1 == "1" && d2 == "1") {
    d1 = std::string(old);
    d2 = std::string(neu);
  }
}

}  // namespace

// A pass summary often compares the same two texts again (a pass run again on
// the same part, a trial taken back and tried once more), so differences are
// kept like sorted texts: keyed by the two texts, each serving calls with at
// least the budget it was worked out with and no refused guard.
void expression_difference(Context& cx, std::string_view old, std::string_view neu,
                           std::string& d1, std::string& d2) {
  std::string key;
  key.reserve(old.size() + 1 + neu.size());
  key += old;
  key += '\x01';
  key += neu;
  auto* const seen = cx.difference_cache.find(key);
  if (seen != nullptr && cx.stack_used <= seen->value.stack_used) {
    // A pair seen before costs a lookup, but a stop request is still seen.
    poll_for_stop(cx);
    d1 = seen->value.d1;
    d2 = seen->value.d2;
    return;
  }
  const int refusals = cx.guard_refusals;
  const int stack_used = cx.stack_used;
  // Works on the texts alone (the layers below keep no differences), so the
  // entry seen, if any, is still where it was.
  difference_uncached(cx, old, neu, d1, d2);
  if (cx.guard_refusals != refusals) return;
  if (seen != nullptr) {
    seen->value.stack_used = std::max(seen->value.stack_used, stack_used);
    return;
  }
  if (cx.difference_cache.size() >= kDifferenceCacheSize) cx.difference_cache.clear();
  cx.difference_cache.try_emplace(key).first->value =
      Context::KeptDifference{d1, d2, stack_used};
}

}  // namespace tangra
