// Sections: characters and spellings, the reader (position, checks of
// spellings that could be misread, grammar), the entry points.
#include "input/typed_input.h"

#include <array>
#include <cstdio>

#include "core/limits.h"
#include "input/function_names.h"
#include "input/typed_unicode.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

// ---- characters and spellings ------------------------------------------------------

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_lower(c) || is_upper(c); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text begins with word, letters compared without case.
bool starts_with_word(std::string_view text, std::string_view word) {
  // Only the text side is lowered below, so word has to be given in lower case: "SQRT" in the line
  // matches "sqrt", but an upper-case word would match nothing.
  if (text.size() < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower(text[k]) != word[k]) return false;
  return true;
}

std::string quoted(char c) {
  if (c >= ' ' && c < 0x7F) return std::string("'") + c + "'";
  char buf[24];
  // The cast keeps a byte above 0x7F from being sign-extended where char is signed; it prints two
  // hex digits and so fits the buffer.
  std::snprintf(buf, sizeof buf, "character 0x%02X", static_cast<unsigned char>(c));
  return buf;
}

// Whatever is not '(' or '[' gives '}', so the argument must be an opening bracket.
char closer_of(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

// A text that is one bracket group "( ... )" from its first to its last character.
bool one_group(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  int depth = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '(') ++depth;
    // Depth back at zero before the last character means the first bracket closes early: "(a)(b)"
    // starts and ends with brackets but is two groups, and stripping its ends would leave "a)(b".
    if (text[k] == ')' && --depth == 0 && k + 1 < text.size()) return false;
  }
  return true;
}

// Takes off one layer only, so "((x))" becomes "(x)"; "()" becomes the empty string, and text that
// is not one group comes back unchanged.
std::string ungrouped(const std::string& text) {
  return one_group(text) ? text.substr(1, text.size() - 2) : text;
}

// An optional sign, then digits and dots in any mix. Empty text and a bare sign are refused, while
// "1.2.3" passes, because the dots are not counted.
bool signed_number(std::string_view text) {
  std::size_t k = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (k == text.size()) return false;
  for (; k < text.size(); ++k)
    if (!is_digit(text[k]) && text[k] != '.') return false;
  return true;
}

// Names students type for the functions besides the names of the checks:
// the calculator's asin ... and the ISO arsinh ..., and csc for cosec.
struct Spelling {
  // Lower case, since starts_with_word() lowers only the typed line.
  std::string_view typed;
  std::string_view name;  // one of kFunctionNames
};
// The order of the entries does not matter, because name_at() takes the longest match: "acosech"
// also begins with acos and acosec, but its seven characters win.
constexpr std::array<Spelling, 24> kOtherSpellings = {{
    {"acosech", "arccosech"}, {"arccsch", "arccosech"}, {"arcsch", "arccosech"},
    {"acsch", "arccosech"},   {"arsinh", "arcsinh"},    {"arcosh", "arccosh"},
    {"artanh", "arctanh"},    {"arsech", "arcsech"},    {"arcoth", "arccoth"},
    {"asinh", "arcsinh"},     {"acosh", "arccosh"},     {"atanh", "arctanh"},
    {"asech", "arcsech"},     {"acoth", "arccoth"},     {"acosec", "arccosec"},
    {"arccsc", "arccosec"},   {"acsc", "arccosec"},     {"asin", "arcsin"},
    {"acos", "arccos"},       {"atan", "arctan"},       {"asec", "arcsec"},
    {"acot", "arccot"},       {"csch", "cosech"},       {"csc", "cosec"},
}};

// A function name at the start of text: its name in kFunctionNames and the
// number of characters typed; an empty name when there is none.
struct NameAt {
  std::string_view name;
  std::size_t typed = 0;
};

// The longest spelling wins over both tables. The strict > keeps the name from kFunctionNames when
// an entry of kOtherSpellings matches the same number of characters.
NameAt name_at(std::string_view text) {
  NameAt best;
  int k = function_name_at(text);
  if (k >= 0) best = {kFunctionNames[static_cast<std::size_t>(k)], kFunctionNames[k].size()};
  for (const Spelling& s : kOtherSpellings)
    if (s.typed.size() > best.typed && starts_with_word(text, s.typed)) best = {s.name, s.typed.size()};
  return best;
}

// asin, acos ... : the a of a constant a in front of a name.
bool reads_like_constant_times(std::string_view typed) {
  // The test for 'r' leaves out arcsin and arsinh, which nobody would read as a product. For
  // "asin" the rest, "sin", must itself begin with a function name.
  return typed.size() > 1 && lower(typed[0]) == 'a' && lower(typed[1]) != 'r' &&
         function_name_at(typed.substr(1)) >= 0;
}

// ---- the reader ----------------------------------------------------------------------

class TypedReader {
 public:
  // The reader keeps a view of line.text and a reference to line.column, so the AsciiLine must
  // outlive it. A reader serves one read() only: position, error and notes are not reset.
  TypedReader(const AsciiLine& line, const TypedOptions& options)
      : s_(line.text), columns_(line.column), options_(options) {}

  bool read(TypedReading& reading) {
    skip_blanks();
    if (i_ >= s_.size()) {
      reading.error = "column 1: the line is empty";
      return false;
    }
    drop_left_side();
    // An empty result from unwrapped() sends the line on to whole(), which reads it as an ordinary
    // expression.
    std::string out = options_.unwrap_derivative ? unwrapped(reading.unwrapped_variable) : "";
    if (out.empty()) {
      // unwrapped() sets the variable before it knows whether the derivative covers the line, so
      // it has to be cleared again here.
      reading.unwrapped_variable = '\0';
      out = whole();
    }
    // The extra 1 is for the final blank added below. The output can be longer than the typed
    // line, since brackets and quotient signs are added, so its length needs a test of its own.
    if (error_.empty() && static_cast<int>(out.size()) + 1 > kMaxExprLen)
      fail(0, "the expression is too long to be read (at most 159 characters)");
    // Copied before the error test, so a refused line still carries the notes made up to that
    // point.
    reading.notes = notes_;
    if (!error_.empty()) {
      reading.error = error_;
      return false;
    }
    reading.editor = out + kBlank;
    return true;
  }

 private:
  // ---- reading position -----------------------------------------------------------
  char peek(std::size_t k = 0) const { return i_ + k < s_.size() ? s_[i_ + k] : '\0'; }
  void skip_blanks() {
    while (i_ < s_.size() && is_blank(s_[i_])) ++i_;
  }
  int column_of(std::size_t index) const {
    // An index at or behind the end takes the last column, so that a complaint about the end of
    // the line still has a place to point to. columns_ must not be empty here, as size() - 1 would
    // wrap around.
    return columns_[index < columns_.size() ? index : columns_.size() - 1];
  }
  // The first error is kept: callers may fail again while they return, and those later messages
  // would only describe the consequences. The result is false in each case, so that a check can
  // end with "return fail(...)".
  bool fail(std::size_t index, std::string why) {
    if (error_.empty()) error_ = "column " + std::to_string(column_of(index)) + ": " + why;
    return false;
  }
  bool failed() const { return !error_.empty(); }
  // A text already noted is not added again, so two logs without a base in one line give one note.
  void note(std::string text) {
    for (const auto& n : notes_)
      if (n == text) return;
    notes_.push_back(std::move(text));
  }
  // The typed text from index a up to b, without blanks at either end.
  std::string source(std::size_t a, std::size_t b) const {
    // Callers may pass an end behind the line, so b is cut to its length first.
    b = b < s_.size() ? b : s_.size();
    while (a < b && is_blank(s_[a])) ++a;
    while (b > a && is_blank(s_[b - 1])) --b;
    return std::string(s_.substr(a, b - a));
  }

  // The letter d of the closing "dx" of an integral that is being read.
  bool at_integral_end() {
    // Looks for d, one letter and then no further letter. Outside an integrand "dx" stays the
    // product of d and x; inside one it stops the factors, so "int x^2 dx" does not take d and x
    // into the integrand.
    return open_integrals_ > 0 && lower(peek()) == 'd' && is_letter(peek(1)) && !is_letter(peek(2));
  }

  // No blanks are allowed within "d/dx". peek() gives '\0' behind the end, so looking three
  // characters ahead needs no length test.
  bool is_derivative_start() const {
    return lower(peek()) == 'd' && peek(1) == '/' && lower(peek(2)) == 'd' && is_letter(peek(3));
  }

  // Whether a primary can begin at the reading position (after blanks). A
  // '|' opens a modulus where an operand is expected, or between factors
  // outside any modulus; inside one it closes it.
  bool primary_starts(bool operand_expected = false) {
    // Blanks are consumed even when the answer is no, so i_ may already stand behind the blanks
    // that follow the last factor. Code that needs the exact end of a piece has to trim it, as
    // source() and power() do.
    skip_blanks();
    char c = peek();
    // Saying no after an error ends the loops that wait for another factor.
    if (c == '\0' || failed()) return false;
    if (at_integral_end()) return false;
    // In 2|x| the first bar opens after a factor because no modulus is open, and the second
    // closes. In |-|x|| the second bar opens, since the sign before it calls for an operand.
    if (c == '|') return operand_expected || bar_depth_ == 0;
    return is_digit(c) || c == '.' || is_letter(c) || c == '~' || c == '(' || c == '[' ||
           c == '{';
  }

  bool function_starts() {
    skip_blanks();
    std::string_view rest = s_.substr(i_);
    return !name_at(rest).name.empty() || starts_with_word(rest, "sqrt") ||
           starts_with_word(rest, "cbrt") || starts_with_word(rest, "int") ||
           starts_with_word(rest, "abs");
  }

  // ---- the line as a whole ----------------------------------------------------------

  std::string whole() {
    // sum() stops without an error at a character it cannot use; what is left at that place
    // decides the message.
    std::string out = sum(true);
    if (failed()) return out;
    skip_blanks();
    if (i_ < s_.size()) {
      char c = s_[i_];
      if (c == ')' || c == ']' || c == '}') {
        fail(i_, quoted(c) + " has no matching opening bracket");
      } else if (c == '|') {
        fail(i_, "'|' has no matching '|'");
      } else {
        unexpected(c);
      }
    }
    return out;
  }

  // y = ... and f(x) = ... : the left side names the function; the problem
  // is the right side.
  void drop_left_side() {
    // The left side is scanned with k, and i_ moves only once the '=' is found. A line such as
    // x(x) + 1 therefore returns with nothing consumed, while g(t) = t^2 continues behind the '='.
    std::size_t k = i_;
    const auto blanks = [&] {
      while (k < s_.size() && is_blank(s_[k])) ++k;
    };
    if (k >= s_.size() || !is_letter(s_[k])) return;
    ++k;
    blanks();
    if (k < s_.size() && s_[k] == '(') {
      ++k;
      blanks();
      if (k >= s_.size() || !is_letter(s_[k])) return;
      ++k;
      blanks();
      if (k >= s_.size() || s_[k] != ')') return;
      ++k;
      blanks();
    }
    if (k >= s_.size() || s_[k] != '=') return;
    note("'" + source(i_, k + 1) + "' is left out: the problem is the right side.");
    i_ = k + 1;
  }

  // d/dv(...) around the whole line: what it wraps; "" when the line is more
  // than one derivative (the reading starts again from the same place).
  std::string unwrapped(char& variable) {
    skip_blanks();
    if (!is_derivative_start()) return "";
    const std::size_t start = i_;
    // The number of notes before the attempt, so that a failed attempt can drop just its own.
    const std::size_t kept_notes = notes_.size();
    variable = lower(peek(3));
    i_ += 4;
    std::string operand = derivative_operand();
    skip_blanks();
    // The operand must reach the end of the line: d/dx(x^2) is unwrapped, but d/dx(x^2) + 1 leaves
    // "+ 1" and is read again as a sum.
    if (!failed() && i_ >= s_.size() && !operand.empty()) {
      note(std::string("'d/d") + variable +
           "' around the whole problem is left out: the problem is what it wraps, "
           "differentiated with respect to " + variable + ".");
      return ungrouped(operand);
    }
    i_ = start;
    // The error must go too, because fail() keeps the first one and a set error would stop whole()
    // at once. A real mistake is found again on the second reading.
    error_.clear();
    notes_.resize(kept_notes);
    return "";
  }

  void unexpected(char c) {
    if (c == '=')
      fail(i_, "'=' can only follow y or f(x) at the start, as in y = x^2");
    else if (c == '\'')
      fail(i_, "a prime is not read; write the expression itself, e.g. x^2 for f(x) = x^2");
    else if (c == '\\')
      fail(i_, "LaTeX is not read: write sin x for \\sin x, (a)/(b) for \\frac{a}{b}");
    else
      fail(i_, "unexpected " + quoted(c));
  }

  // ---- grammar -------------------------------------------------------------------------

  // Terms joined by + and -; signs before a term are kept as typed, so that
  // the checks report "--" or a sign on the end in their own words.
  std::string sum(bool operand_expected = true) {
    std::string out;
    // The guard limits the turns by the length of the line, so the loop ends even if a turn should
    // consume nothing.
    for (std::size_t guard = 0; guard <= s_.size() && !failed(); ++guard) {
      skip_blanks();
      char c = peek();
      if (c == '+' || c == '-') {
        out += c;
        ++i_;
        operand_expected = true;
        continue;
      }
      // A missing operand is not an error here: "2+" comes back as "2+", and an empty bracket as
      // "()".
      if (!primary_starts(operand_expected)) break;
      out += term();
      skip_blanks();
      // The character that ends the sum stays unread for the caller, which expects a closing
      // bracket, a comma, a '|' or the d of an integral.
      if (peek() != '+' && peek() != '-') break;
    }
    return out;
  }

  // Factors joined by * and /; a / makes a quotient of the product read so
  // far over the factor that follows.
  std::string term() {
    skip_blanks();
    const std::size_t term_start = i_;
    std::string acc = juxtaposed();
    for (std::size_t guard = 0; guard <= s_.size() && !failed(); ++guard) {
      skip_blanks();
      char op = peek();
      if (op != '*' && op != '/') break;
      const std::size_t op_at = i_++;
      skip_blanks();
      // Signs directly behind an operator belong to the next factor, so 2*-x becomes "2*-x" and
      // does not end the term at the minus.
      std::string sign;
      while (peek() == '-' || peek() == '+') {
        sign += peek();
        ++i_;
        skip_blanks();
      }
      if (!primary_starts(true)) {
        acc += op;  // the checks name the operator on the end
        acc += sign;
        continue;
      }
      const std::size_t next_start = i_;
      // All factors side by side are taken at once, so 1/2x puts 2x under the line, whereas 1/2*x
      // stops at the '*' and multiplies the quotient by x.
      std::string next = sign + juxtaposed();
      if (op == '*') {
        acc += '*';
        acc += next;
      } else {
        // factors_ still describes the juxtaposed() call just made. A single factor has one
        // reading and needs no note, and none is made when the part behind the '/' starts with
        // '('.
        if (factors_ > 1 && s_[next_start] != '(' && !failed())
          note("'" + source(term_start, i_) + "' is read as " + source(term_start, op_at) +
               "/(" + source(next_start, i_) + "): the factors after '/' stay together.");
        // The finished quotient becomes the new acc, so division groups to the left: 8/4/2 is
        // (8/4) over 2. The quotient signs already enclose both parts, so their outer brackets can
        // go.
        acc = std::string(1, kQuotientOpen) + ungrouped(acc) + kQuotientDivider + ungrouped(next) +
              kQuotientClose;
      }
    }
    return acc;
  }

  // Factors written side by side: 2x sin x. factors_ tells how many.
  std::string juxtaposed() {
    std::string out = power();
    int factors = 1;
    while (!failed() && primary_starts()) {
      std::string next = power();
      ++factors;
      // Two numbers in a row would run together: "2 3" has to become "2*3", not "23".
      if (!out.empty() && (is_digit(out.back()) || out.back() == '.') && !next.empty() &&
          (is_digit(next.front()) || next.front() == '.'))
        out += '*';
      out += next;
    }
    // Set last, because power() may reach nested juxtaposed() calls that leave their own count in
    // factors_.
    factors_ = factors;
    return out;
  }

  std::string power() {
    skip_blanks();
    const std::size_t base_start = i_;
    std::string base = primary();
    skip_blanks();
    if (failed() || peek() != '^') return base;
    const std::size_t at = i_++;
    const std::size_t exponent_start = i_;
    std::string exponent = exponent_text(at);
    if (failed()) return "";
    // exponent_text() also skips the blanks behind the exponent. Walking back over them lets
    // check_power_spelling() tell "x^2y", where the end equals i_, from "x^2 y", where it does
    // not.
    std::size_t exponent_end = i_;
    while (exponent_end > exponent_start && is_blank(s_[exponent_end - 1])) --exponent_end;
    if (!check_power_spelling(base_start, at, exponent_start, exponent_end)) return "";
    // The brackets make the power apply to the whole base: sqrt(x)^2 becomes the bracketed root
    // with the power behind it.
    if (!base.empty() && (is_root_opener(base.front()) || base.back() == kQuotientClose))
      base = "(" + base + ")";
    return base + kPowerOpen + exponent + kPowerClose;
  }

  // A number exponent that runs straight into a letter (e^2x) or a power 1
  // over something (x^1/2): each has two readings, so neither is guessed.
  bool check_power_spelling(std::size_t base_start, std::size_t caret, std::size_t exponent_start,
                            std::size_t exponent_end) {
    const std::string base = source(base_start, caret);
    const std::string exponent = source(exponent_start, exponent_end);
    // Only a plain number can be misread in these ways; x^(1/2) and x^a pass at once.
    if (!signed_number(exponent)) return true;
    // A function name or the closing dx may touch the number, since neither leaves a doubt: e^2sin
    // x and int x^2dx are both accepted.
    if (exponent_end == i_ && is_letter(peek()) && !at_integral_end() && !function_starts()) {
      const std::string letter(1, peek());
      return fail(caret, "'" + base + "^" + exponent + letter + "' could mean " + base + "^(" +
                             exponent + letter + ") or " + base + "^" + exponent + " times " +
                             letter + ": write " + base + "^(" + exponent + letter + ") or " +
                             base + "^" + exponent + " " + letter);
    }
    // Blanks were skipped before, so x^1 / 2 is refused as well. x^2/3 is not caught here and is
    // read as x^2 over 3.
    if (peek() == '/' && (exponent == "1" || exponent == "-1" || exponent == "+1")) {
      std::size_t k = i_ + 1;
      while (k < s_.size() && is_blank(s_[k])) ++k;
      std::size_t e = k;
      while (e < s_.size() && (is_digit(s_[e]) || s_[e] == '.')) ++e;
      // The number behind the '/' goes into the suggested spellings, so x^1/3 is answered with
      // x^(1/3) and x/3. When no number follows, 2 serves as the example.
      const std::string over = e > k ? source(k, e) : "2";
      return fail(caret, "for the power " + exponent + "/" + over + " write " + base + "^(" +
                             exponent + "/" + over + "), with brackets; for " + base +
                             " divided by " + over + " write " + base + "/" + over);
    }
    return true;
  }

  // One atom or a bracketed group, with an optional sign; powers of the
  // exponent nest to the right (2^3^2 is 2^(3^2)).
  std::string exponent_text(std::size_t caret) {
    std::string sign;  // a sign only directly behind the '^': x^-1, not x^ + 1
    if (peek() == '-' || peek() == '+') {
      sign = peek();
      ++i_;
    }
    if (!primary_starts(true)) {
      fail(caret, "'^' needs an exponent");
      return "";
    }
    // Only one primary goes into the exponent, so in x^2 y the y remains a factor beside the
    // power.
    std::string atom = primary();
    skip_blanks();
    if (!failed() && peek() == '^') {
      std::size_t at = i_++;
      // The sign read above stays in front of the whole tower: 2^-3^2 has the exponent -(3^2).
      atom += kPowerOpen + exponent_text(at) + kPowerClose;
    }
    return sign + atom;
  }

  std::string group() {
    std::size_t open_at = i_;
    char open = peek();
    ++i_;
    const int bars = bar_depth_;
    // Within a bracket the count starts afresh, so in |x(2|y|)| the bar behind the 2 opens a new
    // modulus instead of closing the outer one.
    bar_depth_ = 0;
    std::string inside = sum();
    // Restored before the error test, because unwrapped() may drop an error and have the line read
    // again with the same counters.
    bar_depth_ = bars;
    if (failed()) return "";
    skip_blanks();
    char close = peek();
    if (close == closer_of(open)) {
      ++i_;
      // Square and curly brackets come out as round ones too.
      return "(" + inside + ")";
    }
    if (close == ')' || close == ']' || close == '}') {
      fail(i_, quoted(close) + " does not match " + quoted(open));
    } else if (close == '\0') {
      // At the end of the line there is no wrong character to point at, so the column is that of
      // the opening bracket.
      fail(open_at, quoted(open) + " has no matching " + quoted(closer_of(open)));
    } else if (close == '|') {
      fail(i_, "'|' inside " + quoted(open) + " has no matching '|'");
    } else {
      unexpected(close);
    }
    return "";
  }

  // |x|: the modulus, as ABS(x).
  std::string bars() {
    std::size_t open_at = i_++;
    // Raised before the inside is read, so that the next bar behind a factor closes this modulus.
    ++bar_depth_;
    std::string inside = sum();
    --bar_depth_;
    if (failed()) return "";
    skip_blanks();
    if (peek() == '|') {
      ++i_;
      return std::string(1, kModulusOpen) + ungrouped(inside) + kModulusClose;
    }
    char c = peek();
    if (c == '\0') fail(open_at, "'|' has no matching '|'");
    else if (c == ')' || c == ']' || c == '}') fail(i_, quoted(c) + " does not match '|'");
    else unexpected(c);
    return "";
  }

  std::string number() {
    std::size_t start = i_;
    while (is_digit(peek()) || peek() == '.') ++i_;
    // The number begins just behind a single letter, as in x2. In "x 2" the blank moves start one
    // further, and the two are read as a product.
    if (start == letter_end_ && start > 0) {
      const std::string letter(1, s_[start - 1]);
      const std::string digits = source(start, i_);
      fail(start - 1, "'" + letter + digits + "' could mean " + letter + "^" + digits + " or " +
                          digits + letter + ": use ^ for powers (" + letter + "^" + digits +
                          "), or write " + digits + letter + " for a product");
      return "";
    }
    return std::string(s_.substr(start, i_ - start));
  }

  std::string primary() {
    skip_blanks();
    char c = peek();
    if (c == '(' || c == '[' || c == '{') return group();
    if (c == '|') return bars();
    if (is_digit(c) || c == '.') return number();
    if (c == '~') {
      ++i_;
      return std::string(1, kPi);
    }
    // Must come before the test for a letter, or the d of d/dx would be read as a single letter
    // divided by dx.
    if (is_derivative_start()) return derivative();
    if (is_letter(c)) return word();
    if (c == '\0') {
      fail(i_, "the line ends too soon");
    } else {
      unexpected(c);
    }
    return "";
  }

  // A derivative written the way the solver cannot read: d^2/dx^2 or dy/dx.
  bool check_derivative_spelling() {
    std::size_t k = i_ + 1;
    if (peek(1) == '^') {
      k = i_ + 2;
      while (k < s_.size() && is_digit(s_[k])) ++k;
      while (k < s_.size() && is_blank(s_[k])) ++k;
      // Only a d^2 followed by '/' is refused; d^2 + 1 passes as a power of the letter d.
      if (k > i_ + 2 && k < s_.size() && s_[k] == '/')
        return fail(i_, "a second derivative is written d/dx(d/dx(...)), and is worked out with "
                        "--find");
      return true;
    }
    if (is_letter(peek(1)) && peek(2) == '/' && lower(peek(3)) == 'd' && is_letter(peek(4)) &&
        !is_letter(peek(5)))
      return fail(i_, std::string("'") + source(i_, i_ + 5) +
                          "' is not read: type the expression itself, e.g. x^2, to differentiate "
                          "it, or d/dx(x^2) with --find");
    return true;
  }

  // A keyword, a function name or a single letter.
  std::string word() {
    std::string_view rest = s_.substr(i_);
    // The order of the tests matters: whole words come before single letters, otherwise sqrt would
    // be read as the product s q r t.
    if (starts_with_word(rest, "sqrt") || starts_with_word(rest, "cbrt")) {
      char opener = lower(rest[0]) == 's' ? kRootSquare : kRootCube;
      std::size_t at = i_;
      i_ += 4;
      std::string radicand = argument(at, "the root");
      return std::string(1, opener) + radicand + kRootClose;
    }
    // "int" counts as an integral only before a bracket, a blank or the end of the line; otherwise
    // the tests below decide how its letters are read.
    char after_int = rest.size() > 3 ? rest[3] : '\0';
    if (starts_with_word(rest, "int") &&
        (after_int == '\0' || std::string_view("[({ \t").find(after_int) != std::string_view::npos))
      return integral();
    if (starts_with_word(rest, "abs")) {
      std::size_t at = i_;
      i_ += 3;
      std::string inside = argument(at, "'abs'");
      return std::string(1, kModulusOpen) + inside + kModulusClose;
    }
    // exp(x+1) becomes e with the power (x+1). A name found by name_at() at the same place takes
    // precedence.
    if (starts_with_word(rest, "exp") && name_at(rest).name.empty()) {
      std::size_t at = i_;
      i_ += 3;
      return std::string("e") + kPowerOpen + "(" + argument(at, "'exp'") + ")" + kPowerClose;
    }
    if (starts_with_word(rest, "pi")) {
      i_ += 2;
      return std::string(1, kPi);
    }
    NameAt name = name_at(rest);
    if (!name.name.empty()) return function(name);
    if (lower(rest[0]) == 'd' && !check_derivative_spelling()) return "";
    ++i_;
    // Lets number() notice a digit that follows this letter without a blank.
    letter_end_ = i_;
    return std::string(1, lower(rest[0]));
  }

  // The argument of a function or root: a bracketed group, or the factors
  // that follow up to an operator, a bracket or another function.
  std::string argument(std::size_t name_at_index, std::string_view what) {
    skip_blanks();
    char c = peek();
    // The brackets come off because the callers put their own signs or brackets around the
    // argument.
    if (c == '(' || c == '[' || c == '{') return ungrouped(group());
    if (c == '|') return bars();
    if (!primary_starts(true)) {
      fail(name_at_index, std::string(what) + " needs an argument, e.g. sin x or sin(x+1)");
      return "";
    }
    // A function in front is the whole argument and takes its own factors. In sin cos(x) y the
    // argument of sin is cos(x), and y is left to the product outside.
    bool leading_function = function_starts();
    // power() takes an exponent along, so sin x^2 is the sine of x^2.
    std::string out = power();
    if (leading_function) return out;
    // sin 2x cos x stops before cos and gives sin(2x) times cos(x). Blanks do not end the
    // argument, so "sin 2 x" reads the same as "sin 2x".
    while (!failed() && primary_starts() && !function_starts() && peek() != '(' &&
           peek() != '[' && peek() != '{' && peek() != '|' && !is_derivative_start()) {
      std::string next = power();
      if (!out.empty() && (is_digit(out.back()) || out.back() == '.') && !next.empty() &&
          (is_digit(next.front()) || next.front() == '.'))
        out += '*';
      out += next;
    }
    return out;
  }

  // The base of log_2 x, log_10(x), log_e x or log2(x); "" when there is
  // none. A number run straight into a letter (log2x) has two readings and
  // is refused.
  std::string log_base(std::size_t name_at_index, std::size_t typed) {
    if (peek() == '_') {
      ++i_;
      char c = peek();
      if (c == '(' || c == '[' || c == '{') return ungrouped(group());
      if (is_digit(c) || c == '.') {
        std::size_t start = i_;
        while (is_digit(peek()) || peek() == '.') ++i_;
        return std::string(s_.substr(start, i_ - start));
      }
      // A base letter must stand alone: log_a x has the base a, while log_ax is refused.
      if (is_letter(c) && !is_letter(peek(1))) {
        ++i_;
        return std::string(1, lower(c));
      }
      fail(i_, "'log_' needs a base, e.g. log_2(x) for the logarithm to base 2");
      return "";
    }
    if (!is_digit(peek())) return "";
    std::size_t start = i_;
    while (is_digit(peek()) || peek() == '.') ++i_;
    const std::string digits(s_.substr(start, i_ - start));
    if (is_letter(peek())) {
      const std::string name = source(name_at_index, name_at_index + typed);
      const std::string letter(1, peek());
      fail(name_at_index, "'" + name + digits + letter + "' could mean " + name + digits + "(" +
                              letter + ") or " + name + "(" + digits + letter + "): write " +
                              name + digits + "(" + letter + ") for the logarithm to base " +
                              digits + ", or " + name + "(" + digits + letter + ")");
      return "";
    }
    std::size_t k = i_;
    while (k < s_.size() && is_blank(s_[k])) ++k;
    const char next = k < s_.size() ? s_[k] : '\0';
    // The digits are a base only if something is left to take the logarithm of: log2(x) and log2 x
    // have the base 2, but in log10 + 1 the sign follows, so 10 is the argument.
    const bool argument_follows =
        peek() == '(' || (k > i_ && (is_letter(next) || next == '(' || next == '|' ||
                                     next == '[' || next == '{'));
    if (argument_follows) return digits;
    i_ = start;  // log 10, log10 + 1: the logarithm of the number
    return "";
  }

  std::string function(NameAt name_found) {
    std::size_t at = i_;
    std::string_view name = name_found.name;
    const std::string typed = source(i_, i_ + name_found.typed);
    i_ += name_found.typed;
    std::string base;
    if (name == "log") {
      base = log_base(at, name_found.typed);
      if (failed()) return "";
      // Noted before "10" is cleared, so that log x gets the note but log_10 x, which states its
      // base, does not. Both then continue with an empty base.
      if (base.empty()) note("log is the logarithm to base 10; write ln for the natural logarithm.");
      if (base == "10") base.clear();
      if (base == "e") {
        base.clear();
        name = "ln";
      }
    }
    // The names reached here begin with "arc", which substr(3) takes off: for asin the note offers
    // 'a sin'.
    if (reads_like_constant_times(typed))
      note("'" + typed + "' is read as " + std::string(name) + ", the inverse of " +
           std::string(name.substr(3)) + "; for a times " + std::string(name.substr(3)) +
           ", write 'a " + std::string(name.substr(3)) + "' with a space.");
    std::string out = upper_name(name);
    skip_blanks();
    std::string raised;
    // A power between name and argument is written before the argument, as in sin^2 x.
    // check_power_spelling() is not asked here, so sin^2x is accepted and means the square of sin
    // x.
    if (peek() == '^') {
      std::size_t caret = i_++;
      raised = std::string(1, kPowerOpen) + exponent_text(caret) + kPowerClose;
    }
    skip_blanks();
    const std::size_t arg_start = i_;
    std::string arg = argument(at, "'" + typed + "'");
    if (failed()) return "";
    if (base.empty()) return out + raised + "(" + arg + ")";
    std::string arg_text = source(arg_start, i_);
    if (one_group(arg_text)) arg_text = arg_text.substr(1, arg_text.size() - 2);
    note("'" + source(at, i_) + "' is read as ln(" + arg_text + ")/ln(" + base +
         "), the logarithm to base " + base + ".");
    // Another base becomes a quotient of natural logarithms: log_2(x) is LN(x) over LN(2). The
    // brackets around it in the result make a power read before the argument apply to the whole
    // quotient.
    std::string quotient = std::string(1, kQuotientOpen) + "LN(" + arg + ")" + kQuotientDivider +
                           "LN(" + base + ")" + kQuotientClose;
    return "(" + quotient + ")" + raised;
  }

  // What follows d/dv: a bracketed group, or the factors that follow.
  std::string derivative_operand() {
    skip_blanks();
    char c = peek();
    if (c == '(' || c == '[' || c == '{') return group();
    // Without brackets the operand is one run of factors: in d/dx x^2 + 1 only x^2 is
    // differentiated.
    if (primary_starts(true)) return "(" + juxtaposed() + ")";
    return "";  // no operand: the checks report the empty argument
  }

  // d/dv followed by its operand.
  std::string derivative() {
    char v = lower(peek(3));
    i_ += 4;
    std::string operand = derivative_operand();
    // d/dx(5x) comes out as "%d_dx!(5x)"; the operand already has its brackets.
    return std::string("%d_d") + v + "!" + operand;
  }

  // int(...) dx or int[a,b](...) dx.
  std::string integral() {
    std::size_t at = i_;
    i_ += 3;
    skip_blanks();
    std::string lower_limit, upper_limit;
    if (peek() == '[') {
      std::size_t open_at = i_++;
      lower_limit = sum();
      skip_blanks();
      if (!failed() && peek() != ',') {
        // At the end of the line the column is that of the '[', otherwise that of the character
        // found instead of the comma.
        fail(peek() ? i_ : open_at, "the limits of an integral are written [lower,upper]");
        return "";
      }
      ++i_;
      upper_limit = sum();
      skip_blanks();
      if (!failed() && peek() != ']') {
        fail(peek() ? i_ : open_at, "the limits of an integral are written [lower,upper]");
        return "";
      }
      ++i_;
    }
    // One test serves both limits: after an error in the first, sum() for the second returns
    // without reading.
    if (failed()) return "";
    // A count and not a flag, because integrals nest: when the inner one has taken its dy, the
    // outer still waits for its dx. It is raised after the limits, so that it covers the integrand
    // alone.
    ++open_integrals_;
    skip_blanks();
    std::string integrand;
    char c = peek();
    // A bracket in front is the whole integrand, so int(x)(x+1) dx is refused. Without one the
    // integrand is a full sum, and int x^2 + 1 dx covers both terms.
    if (c == '(' || c == '[' || c == '{') {
      integrand = group();
    } else if (primary_starts(true)) {
      integrand = "(" + sum() + ")";
    }
    --open_integrals_;
    if (failed()) return "";
    skip_blanks();
    if (lower(peek()) != 'd' || !is_letter(peek(1))) {
      fail(peek() ? i_ : at, "an integral ends with d and its variable, e.g. int(x^2) dx");
      return "";
    }
    char v = lower(peek(1));
    i_ += 2;
    // int[0,1](x) dx becomes "Z[0,1](x)dx"; without limits both places stay empty, as in
    // "Z[,](x)dx".
    return "Z[" + lower_limit + "," + upper_limit + "]" + integrand + "d" + v;
  }

  std::string_view s_;
  const std::vector<int>& columns_;
  TypedOptions options_;
  // Index of the next character to read; it is set back only in unwrapped() and log_base().
  std::size_t i_ = 0;
  int open_integrals_ = 0;
  int bar_depth_ = 0;                       // moduli |...| open at this bracket level
  int factors_ = 0;                         // factors of the last juxtaposed()
  // npos until a letter is read, which no start of a number can equal.
  std::size_t letter_end_ = std::string::npos;  // just behind the last single letter read
  // The first error; once it is set, the reading loops end.
  std::string error_;
  std::vector<std::string> notes_;
};

}  // namespace

bool read_typed_line(std::string_view line, const TypedOptions& options, TypedReading& reading) {
  // Clears what an earlier line left in the same object.
  reading = TypedReading{};
  if (utf8_length(line) > kMaxExprLen) {
    reading.error = "column " + std::to_string(kMaxExprLen + 1) +
                    ": the line is longer than 159 characters";
    return false;
  }
  AsciiLine ascii;
  if (!typed_line_to_ascii(line, ascii, reading.error)) return false;
  // ascii lives until the return, as the reader needs, since it only refers to the text and
  // columns.
  return TypedReader(ascii, options).read(reading);
}

bool typed_to_editor(std::string_view line, std::string& editor, std::string& error) {
  TypedReading reading;
  const bool ok = read_typed_line(line, TypedOptions{}, reading);
  // error is overwritten in either case, whereas editor keeps its old content when the line is
  // refused.
  error = reading.error;
  if (ok) editor = reading.editor;
  return ok;
}

}  // namespace tangra
