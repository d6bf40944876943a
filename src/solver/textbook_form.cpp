// The closing pass: the answer as a textbook prints it.
//
// Sections:
//   measure and check - textbook_length, same_value_at_samples
//   the rewrites      - a common factor, the Pythagorean, quotient and
//                       reciprocal identities (the rewrites of one term are
//                       in textbook_fractions.cpp, textbook_modulus.cpp and
//                       textbook_order.cpp)
//   the pass          - textbook_form
#include "solver/textbook_form.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "core/expression_text.h"
#include "core/limits.h"
#include "numeric/evaluate.h"
#include "record/steps.h"
#include "simplify/combine_terms.h"
#include "solver/textbook_terms.h"

namespace tangra {

namespace {

using textbook::Factor;
using textbook::small_whole_number;
using textbook::small_whole_value;
using textbook::split_sum;
using textbook::Term;
using textbook::whole_power_of;
using textbook::join_term;

constexpr double kSamples[] = {0.37, 0.61, 0.83, 1.27, 1.9, 2.6, -0.45, -1.3, 3.3};
constexpr int kMinSamples = 3;
constexpr double kValueTolerance = 1e-9;
// A bound on the rewrites of one answer; each one shortens it, so far fewer
// are ever needed.
constexpr int kMaxRewrites = 16;

constexpr std::string_view kTitle = "Write the answer as a textbook prints it.";
constexpr std::string_view kTemplate = "As a textbook prints it, D1 is D2.";

std::string normalised(Context& cx, std::string text) {
  normalise(cx, text);
  return text;
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// The argument of the function application that starts at the bracket at
// open (0-based), and the position after its closing bracket; false when the
// bracket does not close.
bool bracket_argument(std::string_view text, std::size_t open, std::string& argument,
                      std::size_t& after) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) {
      argument = std::string(text.substr(open + 1, i - open - 1));
      after = i + 1;
      return true;
    }
  }
  return false;
}

// How an identity's left side must stand in the text to be replaced:
//   kFactor           - a factor of its term (SIN(x)/COS(x)): nothing that
//                       binds tighter may touch it, so it may follow only the
//                       start, a bracket, a sign or '*', and be followed only
//                       by the end, a bracket, a sign, '*' or '/';
//   kFactorUnderPower - the same, and a power may follow, because it goes
//                       with the replacement (1/COS(x)^2 is SEC(x)^2);
//   kTerm             - whole terms of a sum (COS(x)^2+SIN(x)^2): it may follow
//                       only the start, a bracket or '+' (after a '-' the sign
//                       would belong to its first term only) unless it starts
//                       with its own sign, and be followed by the end, a
//                       bracket or a sign.
// Without these, COS(x)/SIN(x) inside COS(x)/SIN(x)^2 would become COT(x)^2,
// and COS(x)^2+SIN(x)^2 inside 2*COS(x)^2+SIN(x)^2 would become 2*1.
enum class Standing { kFactor, kFactorUnderPower, kTerm };

bool stands_alone(std::string_view text, std::size_t at, std::size_t length,
                  Standing standing) {
  const char before = at == 0 ? '(' : text[at - 1];
  const std::size_t end = at + length;
  const char after = end >= text.size() ? ')' : text[end];
  const bool signed_start = text[at] == '-';
  switch (standing) {
    case Standing::kTerm:
      if (signed_start) {
        if (before == '*' || before == '/' || before == '^') return false;
      } else if (before != '(' && before != '+') {
        return false;
      }
      return after == ')' || after == '+' || after == '-';
    case Standing::kFactor:
    case Standing::kFactorUnderPower:
      if (before != '(' && before != '+' && before != '-' && before != '*') return false;
      if (after == '^') return standing == Standing::kFactorUnderPower;
      return after == ')' || after == '+' || after == '-' || after == '*' || after == '/';
  }
  return false;
}

// Replaces the first occurrence of from in text that stands as standing asks
// by to, as plain text; false when there is none.
bool replace_first(std::string_view text, std::string_view from, std::string_view to,
                   Standing standing, std::string& out) {
  for (std::size_t at = text.find(from); at != std::string_view::npos;
       at = text.find(from, at + 1)) {
    if (!stands_alone(text, at, from.size(), standing)) continue;
    out = std::string(text.substr(0, at)) + std::string(to) +
          std::string(text.substr(at + from.size()));
    return true;
  }
  return false;
}

// Every argument A of name( in text, where name is a whole function name.
std::vector<std::string> arguments_of(std::string_view text, std::string_view name) {
  std::vector<std::string> out;
  const std::string key = std::string(name) + "(";
  for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    if (at > 0 && is_upper(text[at - 1])) continue;
    std::string argument;
    std::size_t after = 0;
    if (bracket_argument(text, at + name.size(), argument, after)) out.push_back(argument);
  }
  return out;
}

}  // namespace

// ---- measure and check -------------------------------------------------------------------

int textbook_length(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (is_upper(c)) {
      while (i < text.size() && is_upper(text[i])) ++i;
      ++n;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      while (i < text.size() &&
             (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
        ++i;
      ++n;
    } else {
      if (c != '(' && c != ')') ++n;
      ++i;
    }
  }
  return n;
}

namespace {

// The value of every slot of the evaluator's table at each sample: slot n
// takes sample k + n + 3, counted round the samples, plus 1.7.
struct SampleSlots {
  std::array<decltype(Context::eval_slots), std::size(kSamples)> at{};
  constexpr SampleSlots() {
    for (std::size_t k = 0; k < std::size(kSamples); ++k)
      for (std::size_t slot = 0; slot < at[k].size(); ++slot)
        at[k][slot] = kSamples[(k + slot + 3) % std::size(kSamples)] + 1.7;
  }
};
constexpr SampleSlots kSampleSlots;

// Whether value_of_a(k, status) and value_of_b(k, status), the values of two
// texts at sample k (every slot set for it), are the same at every sample
// where either has one, at kMinSamples at least.
template <typename ValueOfA, typename ValueOfB>
bool same_values(Context& cx, ValueOfA value_of_a, ValueOfB value_of_b) {
  // The constants' letters take values of their own at each sample too: left
  // at 0 they would make both sides 0 whenever a constant is a factor, and
  // any rewrite would pass.
  const auto saved = cx.eval_slots;
  int used = 0;
  bool same = true;
  for (std::size_t k = 0; k < std::size(kSamples) && same; ++k) {
    cx.eval_slots = kSampleSlots.at[k];
    int sa = 0, sb = 0;
    const double va = value_of_a(k, sa);
    const double vb = value_of_b(k, sb);
    // A rewrite may not give the answer a value where it had none, nor take
    // one away.
    if ((sa == kEvalOk) != (sb == kEvalOk)) {
      same = false;
    } else if (sa == kEvalOk) {
      same = std::fabs(va - vb) <=
             kValueTolerance * (1 + std::max(std::fabs(va), std::fabs(vb)));
      ++used;
    }
  }
  cx.eval_slots = saved;
  return same && used >= kMinSamples;
}

// The evaluator has no inverse hyperbolic functions and ends the solve with
// an internal error when it meets one: an answer that holds one is never
// checked, so no rewrite of it is kept.
bool can_compare(std::string_view a, std::string_view b, std::string_view variable) {
  return !variable.empty() && !has_inverse_hyperbolic(a) && !has_inverse_hyperbolic(b);
}

}  // namespace

bool same_value_at_samples(Context& cx, std::string_view a, std::string_view b,
                           std::string_view variable) {
  if (!can_compare(a, b, variable)) return false;
  const char letter = variable[0];
  PreparedEvaluation value_of_a(cx, a, letter), value_of_b(cx, b, letter);
  return same_values(
      cx, [&](std::size_t k, int& status) { return value_of_a.at(kSamples[k], status); },
      [&](std::size_t k, int& status) { return value_of_b.at(kSamples[k], status); });
}

namespace {

// A text's values at the samples, each worked out once while the pass runs:
// the answer is compared with every rewrite of it, and a rewrite kept is the
// next answer. A value depends on the text, the letter and the sample alone
// (same_values sets every slot for a sample); one given again makes the
// stop polls its working out makes.
class SampledText {
 public:
  SampledText(Context& cx, std::string_view text, char letter)
      : text_(text), letter_(letter), evaluation_(cx, text_, letter) {}
  SampledText(const SampledText&) = delete;  // evaluation_ views text_
  SampledText& operator=(const SampledText&) = delete;

  bool is(std::string_view text, char letter) const { return text_ == text && letter_ == letter; }

  double at(std::size_t k, int& status) {
    Kept& kept = kept_[k];
    if (!kept.known || evaluation_.shows_messages()) {
      kept.value = evaluation_.at(kSamples[k], kept.status);
      kept.known = true;
    } else {
      evaluation_.make_polls_of_a_call();
    }
    status = kept.status;
    return kept.value;
  }

 private:
  struct Kept {
    bool known = false;
    double value = 0;
    int status = 0;
  };
  const std::string text_;
  const char letter_;
  PreparedEvaluation evaluation_;
  std::array<Kept, std::size(kSamples)> kept_{};
};

// The texts sampled lately, the last used first: the answer and its latest
// rewrites.
class SampledTexts {
 public:
  SampledText& of(Context& cx, std::string_view text, char letter) {
    auto it = std::find_if(texts_.begin(), texts_.end(),
                           [&](const auto& t) { return t->is(text, letter); });
    if (it == texts_.end()) {
      if (texts_.size() == kKept) texts_.pop_back();
      texts_.insert(texts_.begin(), std::make_unique<SampledText>(cx, text, letter));
    } else {
      std::rotate(texts_.begin(), it, it + 1);
    }
    return *texts_.front();
  }

 private:
  static constexpr std::size_t kKept = 4;
  std::vector<std::unique_ptr<SampledText>> texts_;
};

// same_value_at_samples with the values of both texts kept in samples.
bool same_value_kept(Context& cx, std::string_view a, std::string_view b,
                     std::string_view variable, SampledTexts& samples) {
  if (!can_compare(a, b, variable)) return false;
  const char letter = variable[0];
  SampledText& value_of_a = samples.of(cx, a, letter);
  SampledText& value_of_b = samples.of(cx, b, letter);
  return same_values(
      cx, [&](std::size_t k, int& status) { return value_of_a.at(k, status); },
      [&](std::size_t k, int& status) { return value_of_b.at(k, status); });
}

}  // namespace

// ---- the rewrites ------------------------------------------------------------------------

namespace {

// The factors (with op: "*" a multiplier, "/" a divisor) that every term has.
std::vector<Factor> common_factors(const std::vector<Term>& terms) {
  std::vector<Factor> common;
  for (const Factor& candidate : terms[0].factors) {
    if (is_number(candidate.text)) continue;
    bool everywhere = true;
    for (std::size_t i = 1; i < terms.size() && everywhere; ++i) {
      everywhere = false;
      for (const Factor& f : terms[i].factors)
        if (f.op == candidate.op && f.text == candidate.text) everywhere = true;
    }
    if (everywhere) common.push_back(candidate);
  }
  return common;
}

// Whether factor may be a whole power of base: the base whole_power_of reads
// is the front of the factor.
bool may_be_power_of(const Factor& factor, std::string_view base) {
  return factor.op == "*" && factor.text.starts_with(base);
}

// The lowest power of a base that a "*" factor of every term holds
// (x^3 and 3*x^2 share x^2); 0 when some term has none.
int lowest_common_power(const std::vector<Term>& terms, const std::string& base) {
  int lowest = 0;
  for (const Term& term : terms) {
    int here = 0;
    for (const Factor& f : term.factors) {
      std::string b;
      int n = 0;
      if (may_be_power_of(f, base) && whole_power_of(f.text, b, n) && b == base) {
        here = n;
        break;
      }
    }
    if (here == 0) return 0;
    lowest = lowest == 0 ? here : std::min(lowest, here);
  }
  return lowest;
}

// Takes base^power out of the first factor of term that is a power of base.
void lower_power(Term& term, const std::string& base, int power) {
  for (auto it = term.factors.begin(); it != term.factors.end(); ++it) {
    std::string b;
    int n = 0;
    if (!may_be_power_of(*it, base) || !whole_power_of(it->text, b, n) || b != base) continue;
    if (n == power)
      term.factors.erase(it);
    else
      it->text = join_power(base, std::to_string(n - power));
    return;
  }
}

void remove_factor(Term& term, const Factor& c) {
  for (auto it = term.factors.begin(); it != term.factors.end(); ++it)
    if (it->op == c.op && it->text == c.text) {
      term.factors.erase(it);
      return;
    }
}

// Whether some term of sum is made of numbers alone (3, 2/5, or nothing): no
// factor is then common to every term, nor a power of one base. Told from
// the terms' texts before they are split into factors: a term of digits,
// '.', '*' and '/' alone splits into numbers.
bool has_number_term(std::string_view sum) {
  int pos = 1;
  PieceView t;
  while (next_piece(sum, pos, '+', t)) {
    const int length = t.piece_end - t.body_start + 1;
    const std::string_view body =
        sum.substr(static_cast<std::size_t>(t.body_start - 1),
                   static_cast<std::size_t>(length > 0 ? length : 0));
    if (body.find_first_not_of("0123456789.*/") == std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool take_out_common_factor(Context& cx, std::string_view sum, std::string& out) {
  if (single_term(sum) || has_number_term(sum)) return false;
  std::vector<Term> terms = split_sum(sum);
  if (terms.size() < 2) return false;
  std::vector<Factor> common = common_factors(terms);
  for (const Factor& c : common)
    for (Term& term : terms) remove_factor(term, c);
  // Then the lowest power of a base that every term has.
  for (std::size_t k = 0; k < terms[0].factors.size(); ++k) {
    std::string base;
    int n = 0;
    if (terms[0].factors[k].op != "*" || !whole_power_of(terms[0].factors[k].text, base, n))
      continue;
    const int lowest = lowest_common_power(terms, base);
    if (lowest == 0) continue;
    for (Term& term : terms) lower_power(term, base, lowest);
    common.push_back({"*", join_power(base, std::to_string(lowest))});
    k = static_cast<std::size_t>(-1);  // the factors of the first term have changed
  }
  if (common.empty()) return false;
  // A minus in front of every term goes outside: -e^x*(SIN(x)+COS(x)).
  bool all_minus = true;
  for (const Term& term : terms) all_minus = all_minus && term.minus;
  if (all_minus)
    for (Term& term : terms) term.minus = false;
  // A textbook does not open a bracket with a minus where a plus term can
  // stand first: -SIN(x)+COS(x) is written COS(x)-SIN(x).
  if (terms[0].minus)
    for (std::size_t i = 1; i < terms.size(); ++i)
      if (!terms[i].minus) {
        std::swap(terms[0], terms[i]);
        break;
      }
  std::string inner;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].minus) inner += "-";
    else if (i > 0) inner += "+";
    inner += join_term(terms[i].factors);
  }
  std::string multipliers, divisors;
  for (const Factor& c : common) {
    if (c.op == "*") multipliers += c.text + "*";
    else divisors += "/" + c.text;
  }
  out = (all_minus ? "-" : "") + multipliers + "(" + inner + ")" + divisors;
  normalise(cx, out);
  return true;
}

bool one_denominator(Context& cx, std::string_view sum, std::string& out) {
  // A denominator is a "/" factor of some term: without a '/' there is none.
  if (sum.find('/') == std::string_view::npos || single_term(sum)) return false;
  std::vector<Term> terms = split_sum(sum);
  if (terms.size() < 2) return false;
  std::string base;
  std::vector<int> powers;
  for (const Term& term : terms) {
    int divisors = 0;
    int power = 0;
    for (const Factor& f : term.factors) {
      if (f.op != "/") continue;
      if (++divisors > 1) return false;
      std::string b, e;
      if (!power_parts(f.text, b, e)) {
        b = f.text;
        e = "1";
      }
      if (!small_whole_number(e)) return false;
      power = small_whole_value(e);
      if (power < 1 || (!base.empty() && b != base)) return false;
      base = b;
    }
    powers.push_back(power);
  }
  if (base.empty() || is_number(base)) return false;
  int most = 0;
  bool all_same = true;
  for (int p : powers) {
    most = std::max(most, p);
    all_same = all_same && p == powers[0];
  }
  // The same denominator everywhere is a common divisor, taken out as such.
  if (all_same) return false;
  bool all_minus = true;
  for (const Term& term : terms) all_minus = all_minus && term.minus;
  if (all_minus)
    for (Term& term : terms) term.minus = false;
  std::string inner;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    std::vector<Factor> top;
    for (const Factor& f : terms[i].factors)
      if (f.op == "*") top.push_back(f);
    int missing = most - powers[i];
    // A factor of the base already on top takes the missing power: 2*x
    // becomes 2*x^3 over x^2, not 2*x*x^2.
    for (Factor& f : top) {
      if (missing == 0) break;
      std::string b, e;
      if (!power_parts(f.text, b, e)) {
        b = f.text;
        e = "1";
      }
      if (b != base || !small_whole_number(e)) continue;
      f.text = join_power(base, std::to_string(small_whole_value(e) + missing));
      missing = 0;
    }
    std::string numerator = join_term(top);
    if (missing == 1) numerator += "*" + base;
    if (missing > 1) numerator += "*" + base + "^" + std::to_string(missing);
    if (terms[i].minus) inner += "-";
    else if (i > 0) inner += "+";
    inner += numerator;
  }
  out = (all_minus ? "-(" : "(") + inner + ")/" + base +
        (most > 1 ? "^" + std::to_string(most) : "");
  normalise(cx, out);
  return true;
}

bool pythagorean_identity(Context& cx, std::string_view text, std::string& out,
                          std::string& identity) {
  // Every form holds a SIN( beside the COS( whose arguments are tried.
  if (text.find("SIN(") == std::string_view::npos) return false;
  for (const std::string& a : arguments_of(text, "COS")) {
    const std::string cos2 = "COS(" + a + ")^2";
    const std::string sin2 = "SIN(" + a + ")^2";
    // Every form holds both squares.
    if (text.find(cos2) == std::string_view::npos || text.find(sin2) == std::string_view::npos)
      continue;
    // The sum, or its negative: -SIN(x)^2-COS(x)^2 is -1.
    const std::string forms[][2] = {{cos2 + "+" + sin2, "1"},
                                    {sin2 + "+" + cos2, "1"},
                                    {"-" + cos2 + "-" + sin2, "-1"},
                                    {"-" + sin2 + "-" + cos2, "-1"}};
    for (const auto& form : forms) {
      if (!replace_first(text, form[0], form[1], Standing::kTerm, out)) continue;
      normalise(cx, out);
      identity = form[0] + "|=|" + form[1];
      return true;
    }
  }
  return false;
}

bool quotient_identity(Context& cx, std::string_view text, std::string& out,
                       std::string& identity) {
  // Both forms hold a COS( beside the SIN( whose arguments are tried.
  if (text.find("COS(") == std::string_view::npos) return false;
  for (const std::string& a : arguments_of(text, "SIN")) {
    const std::string s = "SIN(" + a + ")";
    const std::string c = "COS(" + a + ")";
    const std::string forms[][2] = {{s + "/" + c, "TAN(" + a + ")"},
                                    {c + "/" + s, "COT(" + a + ")"}};
    for (const auto& form : forms) {
      if (!replace_first(text, form[0], form[1], Standing::kFactor, out)) continue;
      normalise(cx, out);
      identity = form[0] + "|=|" + form[1];
      return true;
    }
  }
  return false;
}

bool reciprocal_identity(Context& cx, std::string_view text, std::string& out,
                         std::string& identity) {
  // The name, its reciprocal's name, and the text each form begins with.
  constexpr std::string_view pairs[][3] = {{"COS", "SEC", "1/COS("}, {"SIN", "COSEC", "1/SIN("}};
  for (const auto& pair : pairs) {
    const std::string_view reciprocal = pair[2];
    if (text.find(reciprocal) == std::string_view::npos) continue;
    for (const std::string& a : arguments_of(text, pair[0])) {
      const std::string from = std::string(reciprocal) + a + ")";
      const std::string to = std::string(pair[1]) + "(" + a + ")";
      if (!replace_first(text, from, to, Standing::kFactorUnderPower, out)) continue;
      normalise(cx, out);
      identity = from + "|=|" + to;
      return true;
    }
  }
  return false;
}

// ---- the pass ----------------------------------------------------------------------------

namespace {

struct Candidate {
  int kind = 0;
  std::string answer;    // the whole answer after the rewrite
  std::string sentence;  // what the step says
};

// The judge of the rewrites of one answer, part; its length is measured once.
struct Judge {
  Context& cx;
  const std::string& part;
  std::string_view variable;
  SampledTexts& samples;
  int part_length = textbook_length(part);

  // The rewrite kept when it shortens the answer and keeps its value.
  bool worth_it(const std::string& answer) const {
    return answer != part && answer.size() <= static_cast<std::size_t>(kMaxExprLen) &&
           textbook_length(answer) < part_length &&
           same_value_kept(cx, part, answer, variable, samples);
  }

  // The acceptance of the two rewrites that need not shorten: the ordering
  // of a bracket, which only moves terms and signs and so never shortens by
  // the measure, and a power over its modulus. Kept when the value is kept
  // and the length does not grow (-(x^2-3) for -x^2+3 is the same length;
  // (1-x)/e^x is not made -(x-1)/e^x, which is longer). Neither can repeat
  // itself: an ordered bracket is left as it is, and the modulus rewrite
  // leaves no power and modulus of the same base on the two sides of the
  // line.
  bool not_longer(const std::string& answer) const {
    return answer != part && answer.size() <= static_cast<std::size_t>(kMaxExprLen) &&
           textbook_length(answer) <= part_length &&
           same_value_kept(cx, part, answer, variable, samples);
  }
};

// The first rewrite of the answer that is worth it.
bool next_rewrite(Context& cx, const std::string& part, std::string_view variable,
                  SampledTexts& samples, Candidate& c) {
  const Judge judge{cx, part, variable, samples};
  std::string out, identity;
  if (pythagorean_identity(cx, part, out, identity) && judge.worth_it(out)) {
    c = {step_kind::pythagorean_identity, out,
         "Since " + identity + " (the Pythagorean identity), the answer becomes " + out + "."};
    return true;
  }
  if (quotient_identity(cx, part, out, identity) && judge.worth_it(out)) {
    c = {step_kind::quotient_identity, out,
         "Since " + identity + ", the answer becomes " + out + "."};
    return true;
  }
  if (reciprocal_identity(cx, part, out, identity) && judge.worth_it(out)) {
    c = {step_kind::reciprocal_identity, out,
         "Since " + identity + ", the answer becomes " + out + "."};
    return true;
  }
  // The acceptances capture one reference, so that a std::function holds
  // them in place instead of allocating for them.
  const textbook::Accept shorter = [&judge](const std::string& a) { return judge.worth_it(a); };
  const textbook::Accept no_longer = [&judge](const std::string& a) {
    return judge.not_longer(a);
  };
  // The rewrites of one term are tried in turn on the answer: they share
  // its split.
  textbook::SplitSum split_part(part);
  if (clear_nested_fraction(cx, split_part, out, identity, shorter)) {
    c = {step_kind::clear_nested_fraction, out,
         "Clear the fraction inside the denominator: multiply the top and the bottom by " +
             identity + ", so " + part + "|=|" + out + "."};
    return true;
  }
  std::string top, bottom;
  bool negated = false;
  if (cancel_shared_factor(cx, split_part, out, top, bottom, negated, shorter)) {
    std::string why = "The top and the bottom both have the factor " + top + ", so it cancels";
    if (negated)
      why = "The factor " + top + " on the top is minus " + bottom +
            " on the bottom, so they cancel and leave a minus";
    else if (top != bottom)
      why = "The factor " + top + " on the top is " + bottom +
            " on the bottom with its terms in another order, so they cancel";
    c = {step_kind::cancel_shared_factor, out, why + ": " + part + "|=|" + out + "."};
    return true;
  }
  // Not shorter by itself when the power on top is high (x^4/ABS(x) and
  // x^2*ABS(x) are the same length), but it takes the modulus off the bottom
  // and lets like terms be added: so kept when the length does not grow.
  if (power_over_modulus(cx, split_part, out, identity, no_longer)) {
    c = {step_kind::power_over_modulus, out,
         "Since " + identity + ", the modulus cancels: " + part + "|=|" + out + "."};
    return true;
  }
  // A common factor: of the answer itself, else of a sum in brackets.
  std::string factored;
  if (take_out_common_factor(cx, part, factored) && judge.worth_it(factored)) {
    c = {step_kind::take_out_common_factor, factored,
         "Every term has a factor in common, so take it outside a bracket: " + part + "|=|" +
             factored + "."};
    return true;
  }
  if (one_denominator(cx, part, factored) && judge.worth_it(factored)) {
    c = {step_kind::one_denominator, factored,
         "Put the terms over one denominator: " + part + "|=|" + factored + "."};
    return true;
  }
  for (int from = 1;;) {
    const PieceHit hit = find_piece(cx, part, "(", kBracketInside, from);
    if (hit.hit == 0) break;
    from = hit.hit;
    if (!take_out_common_factor(cx, hit.piece, factored)) continue;
    // The inside of the bracket runs from start to end (1-based).
    std::string answer = part.substr(0, static_cast<std::size_t>(hit.start - 1)) + "(" +
                         factored + ")" + part.substr(static_cast<std::size_t>(hit.end));
    normalise(cx, answer);
    if (!judge.worth_it(answer)) continue;
    c = {step_kind::take_out_common_factor, answer,
         "Every term of " + hit.piece + " has a factor in common, so take it outside a bracket: " +
             hit.piece + "|=|" + factored + "."};
    return true;
  }
  // Last, as it does not shorten: the terms of a bracket in textbook order.
  // The brackets that are factors of the answer's terms, then those that are
  // factors of the terms of a sum in brackets, so that the same bracket is
  // not written one way on the top and another on the bottom.
  const auto ordering = [&](const std::string& answer) {
    const bool minus_out = bottom.compare(0, 2, "-(") == 0;
    c = {step_kind::textbook_order, answer,
         "A textbook writes the highest power of " + std::string(variable) + " first" +
             (minus_out ? " and takes a leading minus outside the bracket: " : ": ") + top +
             "|=|" + bottom + "."};
    return true;
  };
  if (textbook_order(cx, split_part, variable, out, top, bottom, no_longer))
    return ordering(out);
  for (int from = 1;;) {
    const PieceHit hit = find_piece(cx, part, "(", kBracketInside, from);
    if (hit.hit == 0) break;
    from = hit.hit;
    // A function's argument is left as the problem has it: SIN(x+x^2) keeps
    // its x+x^2.
    if (hit.start >= 3 && is_upper(part[static_cast<std::size_t>(hit.start - 3)])) continue;
    if (single_term(hit.piece)) continue;
    std::string answer;
    const textbook::Accept spliced = [&](const std::string& inside) {
      answer = part.substr(0, static_cast<std::size_t>(hit.start - 1)) + "(" + inside + ")" +
               part.substr(static_cast<std::size_t>(hit.end));
      normalise(cx, answer);
      return judge.not_longer(answer);
    };
    if (textbook_order(cx, hit.piece, variable, factored, top, bottom, spliced))
      return ordering(answer);
  }
  return false;
}

// Like terms that a rewrite has left side by side (x*ABS(x)+2*x*ABS(x)) are
// added as the simplifier adds them, when that shortens the answer.
void add_like_terms(Context& cx, std::string& whole, int depth, std::string& part,
                    std::string_view variable, SampledTexts& samples) {
  const PassStart before = begin_pass(cx, whole, part);
  std::string trial = part;
  const Judge judge{cx, part, variable, samples};
  if (combine_terms(cx, whole, depth, trial) && judge.worth_it(trial) &&
      normalised(cx, whole) == trial) {
    part = trial;
    return;
  }
  take_back(cx, before, whole, part);
}

}  // namespace

bool textbook_form(Context& cx, std::string& whole, int depth, std::string& part,
                   std::string_view variable) {
  // The answer must be the whole expression: every rewrite is recorded as
  // the rewrite of the whole answer.
  if (normalised(cx, whole) != part || has_derivative(part)) return false;
  const PassStart start = begin_pass(cx, whole, part);
  const int d = depth + 1;
  SampledTexts samples;
  for (int n = 0; n < kMaxRewrites; ++n) {
    Candidate c;
    if (!next_rewrite(cx, part, variable, samples, c)) break;
    if (c.sentence.size() > static_cast<std::size_t>(kMaxDescripLen)) break;
    record_change(cx, c.kind, {c.sentence}, whole, part, c.answer, d);
    if (normalised(cx, whole) != c.answer) {
      take_back(cx, start, whole, part);
      return false;
    }
    part = c.answer;
    if (c.kind == step_kind::power_over_modulus)
      add_like_terms(cx, whole, d, part, variable, samples);
  }
  if (cx.record.current == start.step) return false;
  close_pass(cx, start, whole, part, depth, kTitle, kTemplate);
  return true;
}

}  // namespace tangra
