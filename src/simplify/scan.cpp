#include "simplify/scan.h"

#include "core/internal_error.h"

namespace tangra {

// Puts a rewritten piece back in place of the old one, in brackets, and
// tidies the expression. The piece is made canonical on its own first: a
// rewrite can leave an operator without its operand ("1*" once a factor is
// removed), and inside brackets the tidying would read "(1*" as a factor of
// one.
void splice_piece(Context& cx, std::string& expr, const PieceHit& hit, std::string& piece) {
  normalise(cx, piece);
  // expr with the piece's place taken by "(" + piece + ")", built in one go.
  std::string next;
  next.reserve(expr.size() + piece.size() + 2);
  next.append(expr, 0, static_cast<std::size_t>(hit.start - 1));
  next += '(';
  next += piece;
  next += ')';
  next.append(expr, static_cast<std::size_t>(hit.end));
  check_fits(cx, next.size(), err::substitute_result);
  normalise(cx, next);
  expr = std::move(next);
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
