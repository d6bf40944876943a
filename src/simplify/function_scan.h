// The scan over the applications of one function in an expression: each
// argument is handed to a rule, which may answer the text that replaces the
// whole application name(argument).
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "simplify/scan.h"

namespace tangra {

// Whether the character before the name at name_pos (1-based) is a capital.
bool after_capital(std::string_view expr, int name_pos);

struct Application {
  std::string argument;  // the text inside the function's brackets
  std::string text;      // name + "(" + argument + ")"
  int start = 0;         // position of the name in the expression
};

// name includes its bracket ("SIN("). With skip_longer_names, an occurrence
// preceded by a capital letter (the tail of a longer name, SIN( inside
// ARCSIN() is passed over. A replacement is put in brackets in place of the
// application and expr is normalised; the scan then starts again from where
// it last started. Returns true when expr changed.
// rule(app, replacement), app an Application and replacement a
// std::string&, returns true with the replacement in `replacement` (it
// records its own step). The rule is a template parameter, as for the
// occurrence scan.
template <typename Rule>
bool scan_applications(Context& cx, std::string& expr, std::string_view name,
                       bool skip_longer_names, Rule&& rule) {
  if (no_occurrence(cx, expr, name)) return false;
  StartText start_text;
  const int name_len = static_cast<int>(name.size());
  int from = 1;
  // The hit, the application and the replacement keep their storage from
  // one application to the next.
  PieceHit hit;
  Application app;
  std::string replacement;
  // Every rewrite removes one application; the bound guards against a rule
  // that keeps answering the same text.
  for (int rounds = 0; rounds < 4 * kMaxExprLen; ++rounds) {
    find_piece(cx, expr, name, kBracketInside, from, hit);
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
    app.argument = hit.piece;
    app.text.assign(std::string_view(expr).substr(static_cast<std::size_t>(name_pos - 1),
                                                  static_cast<std::size_t>(close - name_pos + 1)));
    app.start = name_pos;
    replacement.clear();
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
