// The pieces of the closing pass: sums, terms, quotients and whole powers.
#include "solver/textbook_terms.h"

#include <algorithm>

#include "core/expression_text.h"
#include "core/top_level_scan.h"

namespace tangra::textbook {

namespace {

// Whether text needs brackets to stand as a base or a factor: it has an
// operator outside brackets, or opens with a minus.
bool needs_bracket(std::string_view text, std::string_view operators) {
  if (text.empty()) return false;
  if (text[0] == '-') return true;
  return top_level_holds_any(text, TopLevelScan::bits_of(operators));
}

std::string unbracketed(std::string_view text) {
  std::string s(text);
  strip_brackets(s);
  return s;
}

// A term's body as join_power writes it, viewing the sum: the base alone when
// the power is 1, otherwise base^power as it stands there.
std::string_view term_body(std::string_view sum, const PieceView& t) {
  if (t.exponent == "1") return t.base;
  return sum.substr(static_cast<std::size_t>(t.body_start - 1),
                    static_cast<std::size_t>(t.piece_end - t.body_start + 1));
}

}  // namespace

std::vector<Term> split_sum(std::string_view sum) {
  std::vector<Term> terms;
  terms.reserve(kUsualPieces);
  int pos = 1;
  PieceView t;
  while (next_piece(sum, pos, '+', t)) {
    Term term;
    term.minus = t.op == "-";
    const std::string_view body = term_body(sum, t);
    term.factors.reserve(kUsualPieces);
    int fp = 1;
    PieceView f;
    while (next_piece(body, fp, '*', f)) term.factors.push_back({f.op == "/" ? "/" : "*", f.text()});
    terms.push_back(std::move(term));
  }
  return terms;
}

std::string join_term(const std::vector<Factor>& factors) {
  std::string out;
  for (const Factor& f : factors) {
    if (out.empty())
      out = f.op == "/" ? "1/" + f.text : f.text;
    else
      out += f.op + f.text;
  }
  return out.empty() ? "1" : out;
}

std::string join_sum(const std::vector<Term>& terms) {
  std::string out;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].minus) out += "-";
    else if (i > 0) out += "+";
    out += join_term(terms[i].factors);
  }
  return out;
}

bool small_whole_number(std::string_view text) {
  if (text.empty() || text.size() > 2) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int small_whole_value(std::string_view text) {
  int n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return n;
}

bool whole_power_of(std::string_view text, std::string& base, int& power) {
  std::string e;
  if (!power_parts(text, base, e)) {
    base = std::string(text);
    e = "1";
  }
  if (!small_whole_number(e) || is_number(base)) return false;
  power = small_whole_value(e);
  return power >= 1;
}

bool base_and_power(std::string_view text, std::string& base, int& power) {
  if (is_number(text)) return false;
  std::string b, e;
  if (power_parts(text, b, e) && small_whole_number(e) && !is_number(b) &&
      small_whole_value(e) >= 1) {
    base = unbracketed(b);
    power = small_whole_value(e);
  } else {
    base = unbracketed(text);
    power = 1;
  }
  return true;
}

std::string power_text(std::string_view base, int power) {
  if (power <= 0) return "1";
  const bool bracket = needs_bracket(base, "+-*/^");
  if (power == 1)
    return needs_bracket(base, "+-*/") ? "(" + std::string(base) + ")" : std::string(base);
  std::string b, e;
  // e^x to the power 2 is e^(2*x); x^3 to the power 2 would be read as x^6
  // by base_and_power already.
  if (!needs_bracket(base, "+-*/") && power_parts(base, b, e) && e != "1" && !is_number(b) &&
      !needs_bracket(b, "+-*/^"))
    return b + "^(" + std::to_string(power) + "*" + e + ")";
  if (bracket) return "(" + std::string(base) + ")^" + std::to_string(power);
  return std::string(base) + "^" + std::to_string(power);
}

namespace {

// The terms of a sum as signed texts in a fixed order, to compare sums
// whose terms are written in another order.
std::vector<std::string> canonical_terms(const std::vector<Term>& terms) {
  std::vector<std::string> out;
  for (const Term& t : terms) out.push_back((t.minus ? "-" : "+") + join_term(t.factors));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

bool same_sum(std::string_view a, std::string_view b) {
  const std::string sa = unbracketed(a), sb = unbracketed(b);
  if (sa == sb) return true;
  // The same terms in another order make a text of the same length.
  if (sa.size() != sb.size()) return false;
  const std::vector<Term> ta = split_sum(sa), tb = split_sum(sb);
  if (ta.size() < 2 || ta.size() != tb.size()) return false;
  return canonical_terms(ta) == canonical_terms(tb);
}

bool negated_sum(std::string_view a, std::string_view b) {
  // Without their signs the two texts are as long as each other.
  const auto unsigned_length = [](std::string_view t) {
    return t.size() - static_cast<std::size_t>(std::count(t.begin(), t.end(), '+') +
                                               std::count(t.begin(), t.end(), '-'));
  };
  if (unsigned_length(a) != unsigned_length(b)) return false;
  std::vector<Term> ta = split_sum(unbracketed(a));
  const std::vector<Term> tb = split_sum(unbracketed(b));
  if (ta.size() < 2 || ta.size() != tb.size()) return false;
  for (Term& t : ta) t.minus = !t.minus;
  return canonical_terms(ta) == canonical_terms(tb);
}

Quotient quotient_of(const Term& term) {
  Quotient q;
  q.minus = term.minus;
  for (const Factor& f : term.factors) {
    if (f.op == "*") {
      if (f.text != "1") q.multipliers.push_back(f.text);
      continue;
    }
    // A bracketed product under the divisor line: its factors are divisors
    // of their own, and a divisor of it a multiplier.
    const std::string_view text = f.text;
    const std::string_view inside =
        enclosed_in_brackets(text) ? text.substr(1, text.size() - 2) : std::string_view();
    if (!inside.empty() && single_term(inside) && inside[0] != '-' &&
        top_level_holds_any(inside, TopLevelScan::bits_of("*/"))) {
      int pos = 1;
      Piece p;
      while (next_piece(inside, pos, '*', p)) {
        if (p.op == "/") q.multipliers.push_back(p.text());
        else q.divisors.push_back(p.text());
      }
      continue;
    }
    q.divisors.push_back(f.text);
  }
  return q;
}

std::string quotient_text(const Quotient& q) {
  std::string top;
  for (const std::string& m : q.multipliers) top += (top.empty() ? "" : "*") + m;
  if (top.empty()) top = "1";
  if (q.divisors.empty()) return top;
  if (q.divisors.size() == 1) return top + "/" + q.divisors[0];
  std::string bottom;
  for (const std::string& d : q.divisors) bottom += (bottom.empty() ? "" : "*") + d;
  return top + "/(" + bottom + ")";
}

const std::vector<Term>& SplitSum::terms() {
  if (!split_) {
    terms_ = split_sum(sum_);
    quotients_.resize(terms_.size());
    quotient_read_.assign(terms_.size(), false);
    split_ = true;
  }
  return terms_;
}

const Quotient& SplitSum::quotient(std::size_t i) {
  terms();
  if (!quotient_read_[i]) {
    quotients_[i] = quotient_of(terms_[i]);
    quotient_read_[i] = true;
  }
  return quotients_[i];
}

bool rewrite_a_term(Context& cx, std::string_view sum, std::string& out,
                    const std::function<bool(Quotient&)>& rewrite, const Accept& accept) {
  SplitSum split(sum);
  return rewrite_a_term(cx, split, out, rewrite, accept);
}

bool rewrite_a_term(Context& cx, SplitSum& sum, std::string& out,
                    const std::function<bool(Quotient&)>& rewrite, const Accept& accept) {
  const std::vector<Term>& split = sum.terms();
  for (std::size_t i = 0; i < split.size(); ++i) {
    Quotient q = sum.quotient(i);
    if (!rewrite(q)) continue;
    out.clear();
    for (std::size_t k = 0; k < split.size(); ++k) {
      const bool minus = k == i ? q.minus : split[k].minus;
      if (minus) out += "-";
      else if (k > 0) out += "+";
      out += k == i ? quotient_text(q) : join_term(split[k].factors);
    }
    normalise(cx, out);
    if (!accept || accept(out)) return true;
  }
  return false;
}

}  // namespace tangra::textbook
