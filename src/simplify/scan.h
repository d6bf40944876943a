// The occurrence scan that drives most rules of the simplifier: find each
// occurrence of a pattern, take the term, factor or bracket around it, let
// the rule rewrite that piece, and splice the rewritten piece back.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "core/text_find.h"

namespace tangra {

// The text a scan started from, kept only once a rule is about to be asked
// (a rule may record a step, and a splice changes the text): most scans find
// no occurrence and need no copy.
class StartText {
 public:
  void keep(const std::string& expr) {
    if (kept_) return;
    kept_ = true;
    text_.assign(expr);
  }
  bool changed(const std::string& expr) const { return kept_ && text_.view() != expr; }

 private:
  bool kept_ = false;
  KeptText text_;
};

// The stop polls of an occurrence scan for the one-character pattern mark
// over expr (not empty) that rewrites nothing: one at each mark, and one
// more past the last unless it ends expr.
inline void poll_as_scan_rewriting_none(Context& cx, std::string_view expr, char mark) {
  long marks = 0;
  for (char c : expr) marks += c == mark;
  make_stop_polls(cx, marks + (expr.back() != mark ? 1 : 0));
}

// Whether text holds no occurrence of pattern, making the stop poll that
// find_piece makes on such a text: most scans find none, and are told so
// by one plain search, without the piece find_piece would set up.
inline bool no_occurrence(Context& cx, std::string_view text, std::string_view pattern) {
  if (find_text(text, pattern) != std::string_view::npos) return false;
  poll_for_stop(cx);
  return true;
}

// Where the scan goes on after a rewrite.
enum class AfterRewrite {
  Behind,       // behind the replacement
  Restart,      // from the beginning of the expression
  SamePiece,    // at the same piece start
};

// Puts a rewritten piece back in place of the old one (the piece hit), in
// brackets, and tidies the expression; the scans below do this after every
// rewrite.
void splice_piece(Context& cx, std::string& expr, const PieceHit& hit, std::string& piece);

// Visits the inside of every bracket of expr from left to right with rule,
// which is expected to deal with the brackets nested inside the piece
// itself (a recursive pass). A rewritten piece is spliced back as in
// occurrence_scan; either way the scan goes on behind the bracket, so a
// nested bracket is visited once through its outer bracket and not again
// (visiting every "(" would cost time exponential in the nesting depth).
// Returns true when expr changed.
// The scans take the rule as a template parameter: they run for almost
// every rule on every text, and a std::function made for each call costs
// more than the scan when it finds nothing.
template <typename Rule>
bool bracket_scan(Context& cx, std::string& expr, Rule&& rule) {
  if (no_occurrence(cx, expr, "(")) return false;
  StartText start_text;
  int from = 1;
  // The hit and the piece handed to the rule keep their storage from one
  // occurrence to the next.
  PieceHit hit;
  std::string piece;
  for (int rounds = 0; rounds < 4 * kMaxExprLen; ++rounds) {
    find_piece(cx, expr, "(", kBracketInside, from, hit);
    if (hit.hit == 0) break;
    piece = hit.piece;
    if (hit.end >= hit.start) start_text.keep(expr);
    if (hit.end >= hit.start && rule(piece, hit) && piece != hit.piece) {
      splice_piece(cx, expr, hit, piece);
      from = hit.start + static_cast<int>(piece.size());
    } else {
      from = hit.end + 1;
    }
    if (from < 1) from = 1;
    if (from > static_cast<int>(expr.size())) break;
  }
  return start_text.changed(expr);
}

// The piece is the term (kTermBounds), factor (kFactorBounds) or bracket
// inside (7) around each occurrence of pattern. rule(piece, where) gets the
// piece (std::string&) and its place (const PieceHit&) and may rewrite it in
// place (returning true); it records its own step. The rewritten piece is
// put in brackets, spliced in place of the old one and expr is normalised.
// Without a rewrite the scan goes on one character after the occurrence.
// Returns true when expr changed.
// A scan for "(" with the bracket delimiters is a bracket_scan (above): the
// rules that take bracket insides are recursive passes that deal with the
// brackets nested in their piece themselves.
template <typename Rule>
bool occurrence_scan(Context& cx, std::string& expr, std::string_view pattern, int flags,
                     AfterRewrite after, Rule&& rule) {
  if (pattern == "(" && (flags & kBracketBounds)) return bracket_scan(cx, expr, rule);
  if (no_occurrence(cx, expr, pattern)) return false;
  StartText start_text;
  int from = 1;
  // Every rewrite shortens the work left or moves the scan on; the bound is
  // a guard against a rule that keeps rewriting the same piece.
  // The hit and the piece handed to the rule keep their storage from one
  // occurrence to the next.
  PieceHit hit;
  std::string piece;
  for (int rounds = 0; rounds < 4 * kMaxExprLen; ++rounds) {
    find_piece(cx, expr, pattern, flags, from, hit);
    if (hit.hit == 0) break;
    const int occurrence =
        (flags & kSkipPattern) ? hit.hit - static_cast<int>(pattern.size()) : hit.hit;
    piece = hit.piece;
    if (hit.end >= hit.start) start_text.keep(expr);
    if (hit.end >= hit.start && rule(piece, hit) && piece != hit.piece) {
      splice_piece(cx, expr, hit, piece);
      switch (after) {
        case AfterRewrite::Behind: from = hit.start + static_cast<int>(piece.size()); break;
        case AfterRewrite::Restart: from = 1; break;
        case AfterRewrite::SamePiece: from = hit.start; break;
      }
      if (from < 1) from = 1;
    } else {
      from = occurrence + 1;
    }
    if (from > static_cast<int>(expr.size())) break;
  }
  return start_text.changed(expr);
}

// Where a piece of the working expression starts in the whole expression,
// for change_ok: the position of expr in whole (or of expr without its outer
// brackets, or 1) plus the piece's start in expr, minus 2.
int piece_position_in_whole(std::string_view whole, std::string_view expr, int piece_start);

}  // namespace tangra
