#include "simplify/scan.h"

#include "core/internal_error.h"

namespace tangra {

namespace {

// Puts a rewritten piece back in place of the old one, in brackets, and
// tidies the expression. The piece is made canonical on its own first: a
// rewrite can leave an operator without its operand ("1*" once a factor is
// removed), and inside brackets the tidying would read "(1*" as a factor of
// one.
void splice_piece(Context& cx, std::string& expr, const PieceHit& hit, std::string& piece) {
  normalise(cx, piece);
  std::string wrapped = piece;
  bracket_wrap(wrapped);
  std::string next = expr.substr(0, static_cast<std::size_t>(hit.start - 1)) + wrapped +
                     expr.substr(static_cast<std::size_t>(hit.end));
  check_fits(cx, next.size(), err::substitute_result);
  normalise(cx, next);
  expr = std::move(next);
}

}  // namespace

bool occurrence_scan(Context& cx, std::string& expr, std::string_view pattern, int flags,
                     AfterRewrite after, const PieceRule& rule) {
  if (pattern == "(" && (flags & kBracketBounds)) return bracket_scan(cx, expr, rule);
  StartText start_text;
  int from = 1;
  // Every rewrite shortens the work left or moves the scan on; the bound is
  // a guard against a rule that keeps rewriting the same piece.
  for (int rounds = 0; rounds < 4 * kMaxExprLen; ++rounds) {
    const PieceHit hit = find_piece(cx, expr, pattern, flags, from);
    if (hit.hit == 0) break;
    const int occurrence = (flags & kSkipPattern) ? hit.hit - static_cast<int>(pattern.size()) : hit.hit;
    std::string piece = hit.piece;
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

bool bracket_scan(Context& cx, std::string& expr, const PieceRule& rule) {
  StartText start_text;
  int from = 1;
  for (int rounds = 0; rounds < 4 * kMaxExprLen; ++rounds) {
    const PieceHit hit = find_piece(cx, expr, "(", kBracketInside, from);
    if (hit.hit == 0) break;
    std::string piece = hit.piece;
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

int piece_position_in_whole(std::string_view whole, std::string_view expr, int piece_start) {
  int at = find_plain(whole, expr, 1);
  if (at == 0 && expr.size() > 2 && expr.front() == '(' && expr.back() == ')')
    at = find_plain(whole, expr.substr(1, expr.size() - 2), 1);
  // An expr that does not stand in whole as it is gives no offset: the
  // piece is then looked for from the start of whole.
  if (at == 0) return 1;
  const int pos = at + piece_start - 2;
  return pos < 1 ? 1 : pos;
}

}  // namespace tangra
