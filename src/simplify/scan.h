// The occurrence scan that drives most rules of the simplifier: find each
// occurrence of a pattern, take the term, factor or bracket around it, let
// the rule rewrite that piece, and splice the rewritten piece back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/expression_text.h"
#include "core/function_ref.h"

namespace tangra {

// The text a scan started from, kept only once a rule is about to be asked
// (a rule may record a step, and a splice changes the text): most scans find
// no occurrence and need no copy.
class StartText {
 public:
  void keep(const std::string& expr) {
    if (!text_) text_ = expr;
  }
  bool changed(const std::string& expr) const { return text_ && expr != *text_; }

 private:
  std::optional<std::string> text_;
};

// Where the scan goes on after a rewrite.
enum class AfterRewrite {
  Behind,       // behind the replacement
  Restart,      // from the beginning of the expression
  SamePiece,    // at the same piece start
};

// The piece is the term (kTermBounds), factor (kFactorBounds) or bracket
// inside (7) around each occurrence of pattern. rule gets the piece and may
// rewrite it in place (returning true); it records its own step. The
// rewritten piece is put in brackets, spliced in place of the old one and
// expr is normalised. Without a rewrite the scan goes on one character after
// the occurrence. Returns true when expr changed.
// A scan for "(" with the bracket delimiters is a bracket_scan (below): the
// rules that take bracket insides are recursive passes that deal with the
// brackets nested in their piece themselves.
using PieceRule = FunctionRef<bool(std::string& piece, const PieceHit& where)>;
bool occurrence_scan(Context& cx, std::string& expr, std::string_view pattern, int flags,
                     AfterRewrite after, const PieceRule& rule);

// Visits the inside of every bracket of expr from left to right with rule,
// which is expected to deal with the brackets nested inside the piece
// itself (a recursive pass). A rewritten piece is spliced back as in
// occurrence_scan; either way the scan goes on behind the bracket, so a
// nested bracket is visited once through its outer bracket and not again
// (visiting every "(" would cost time exponential in the nesting depth).
// Returns true when expr changed.
bool bracket_scan(Context& cx, std::string& expr, const PieceRule& rule);

// Where a piece of the working expression starts in the whole expression,
// for change_ok: the position of expr in whole (or of expr without its outer
// brackets, or 1) plus the piece's start in expr, minus 2.
int piece_position_in_whole(std::string_view whole, std::string_view expr, int piece_start);

}  // namespace tangra
