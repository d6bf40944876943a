#include "simplify/function_scan.h"

#include <cctype>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "simplify/scan.h"

namespace tangra {

namespace {

bool after_capital(std::string_view expr, int name_pos) {
  return name_pos > 1 &&
         std::isupper(static_cast<unsigned char>(expr[static_cast<std::size_t>(name_pos - 2)]));
}

}  // namespace

bool scan_applications(Context& cx, std::string& expr, std::string_view name,
                       bool skip_longer_names, const ApplicationRule& rule) {
  StartText start_text;
  const int name_len = static_cast<int>(name.size());
  int from = 1;
  // Every rewrite removes one application; the bound guards against a rule
  // that keeps answering the same text.
  for (int rounds = 0; rounds < 4 * kMaxExprLen; ++rounds) {
    const PieceHit hit = find_piece(cx, expr, name, kBracketInside, from);
    if (hit.hit == 0) break;
    const int name_pos = hit.hit - name_len;
    const int close = hit.end + 1;  // the application's closing bracket
    const bool closed = close <= static_cast<int>(expr.size()) &&
                        expr[static_cast<std::size_t>(close - 1)] == ')';
    if ((skip_longer_names && after_capital(expr, name_pos)) || hit.end < hit.start || !closed) {
      from = name_pos + 1;
      continue;
    }
    start_text.keep(expr);
    Application app;
    app.argument = hit.piece;
    app.text = copy_part(expr, name_pos, close - name_pos + 1);
    app.start = name_pos;
    std::string replacement;
    if (!rule(app, replacement) || replacement == app.text) {
      from = name_pos + 1;
      continue;
    }
    std::string next = expr.substr(0, static_cast<std::size_t>(name_pos - 1)) + "(" +
                       replacement + ")" + expr.substr(static_cast<std::size_t>(close));
    check_fits(cx, next.size(), err::substitute_result);
    normalise(cx, next);
    expr = std::move(next);
    if (from > static_cast<int>(expr.size())) break;
  }
  return start_text.changed(expr);
}

}  // namespace tangra
