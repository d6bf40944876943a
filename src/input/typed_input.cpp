#include "input/typed_input.h"

#include "core/limits.h"
#include "input/function_names.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_lower(c) || is_upper(c); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text begins with word, letters compared without case.
bool starts_with_word(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower(text[k]) != word[k]) return false;
  return true;
}

std::string quoted(char c) { return std::string("'") + c + "'"; }

char closer_of(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

// A text that is one bracket group "( ... )" from its first to its last character.
bool one_group(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  int depth = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '(') ++depth;
    if (text[k] == ')' && --depth == 0 && k + 1 < text.size()) return false;
  }
  return true;
}

std::string ungrouped(const std::string& text) {
  return one_group(text) ? text.substr(1, text.size() - 2) : text;
}

class TypedReader {
 public:
  explicit TypedReader(std::string_view line) : s_(line) {}

  bool read(std::string& editor, std::string& error) {
    skip_blanks();
    if (i_ >= s_.size()) {
      error = "column 1: the line is empty";
      return false;
    }
    std::string out = sum();
    if (error_.empty()) {
      skip_blanks();
      if (i_ < s_.size()) {
        char c = s_[i_];
        if (c == ')' || c == ']' || c == '}') {
          fail(i_, quoted(c) + " has no matching opening bracket");
        } else {
          fail(i_, "unexpected " + quoted(c));
        }
      }
    }
    if (error_.empty() && static_cast<int>(out.size()) + 1 > kMaxExprLen)
      fail(0, "the expression is too long to be read (at most 159 characters)");
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    editor = out + kBlank;
    return true;
  }

 private:
  // ---- reading position -----------------------------------------------------------
  char peek(std::size_t k = 0) const { return i_ + k < s_.size() ? s_[i_ + k] : '\0'; }
  void skip_blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool fail(std::size_t index, std::string why) {
    if (error_.empty()) error_ = "column " + std::to_string(index + 1) + ": " + why;
    return false;
  }
  bool failed() const { return !error_.empty(); }

  // The letter d of the closing "dx" of an integral that is being read.
  bool at_integral_end() {
    return open_integrals_ > 0 && lower(peek()) == 'd' && is_letter(peek(1)) && !is_letter(peek(2));
  }

  bool is_derivative_start() const {
    return lower(peek()) == 'd' && peek(1) == '/' && lower(peek(2)) == 'd' && is_letter(peek(3));
  }

  // Whether a primary can begin at the reading position (after blanks).
  bool primary_starts() {
    skip_blanks();
    char c = peek();
    if (c == '\0' || failed()) return false;
    if (at_integral_end()) return false;
    return is_digit(c) || c == '.' || is_letter(c) || c == '~' || c == '(' || c == '[' ||
           c == '{';
  }

  bool function_starts() {
    skip_blanks();
    std::string_view rest = s_.substr(i_);
    return function_name_at(rest) >= 0 || starts_with_word(rest, "sqrt") ||
           starts_with_word(rest, "cbrt") || starts_with_word(rest, "int");
  }

  // ---- grammar -------------------------------------------------------------------------

  // Terms joined by + and -; signs before a term are kept as typed, so that
  // the checks report "--" or a sign on the end in their own words.
  std::string sum() {
    std::string out;
    for (std::size_t guard = 0; guard <= s_.size() && !failed(); ++guard) {
      skip_blanks();
      char c = peek();
      if (c == '+' || c == '-') {
        out += c;
        ++i_;
        continue;
      }
      if (!primary_starts()) break;
      out += term();
      skip_blanks();
      if (peek() != '+' && peek() != '-') break;
    }
    return out;
  }

  // Factors joined by * and /; a / makes a quotient of the product read so
  // far over the factor that follows.
  std::string term() {
    std::string acc = juxtaposed();
    for (std::size_t guard = 0; guard <= s_.size() && !failed(); ++guard) {
      skip_blanks();
      char op = peek();
      if (op != '*' && op != '/') break;
      ++i_;
      skip_blanks();
      std::string sign;
      while (peek() == '-' || peek() == '+') {
        sign += peek();
        ++i_;
        skip_blanks();
      }
      if (!primary_starts()) {
        acc += op;  // the checks name the operator on the end
        acc += sign;
        continue;
      }
      std::string next = sign + juxtaposed();
      if (op == '*') {
        acc += '*';
        acc += next;
      } else {
        acc = std::string(1, kQuotientOpen) + ungrouped(acc) + kQuotientDivider + ungrouped(next) +
              kQuotientClose;
      }
    }
    return acc;
  }

  // Factors written side by side: 2x sin x.
  std::string juxtaposed() {
    std::string out = power();
    while (!failed() && primary_starts()) {
      std::string next = power();
      if (!out.empty() && (is_digit(out.back()) || out.back() == '.') && !next.empty() &&
          (is_digit(next.front()) || next.front() == '.'))
        out += '*';
      out += next;
    }
    return out;
  }

  std::string power() {
    std::string base = primary();
    skip_blanks();
    if (failed() || peek() != '^') return base;
    std::size_t at = i_++;
    std::string exponent = exponent_text(at);
    if (!base.empty() && (is_root_opener(base.front()) || base.back() == kQuotientClose))
      base = "(" + base + ")";
    return base + kPowerOpen + exponent + kPowerClose;
  }

  // One atom or a bracketed group, with an optional sign; powers of the
  // exponent nest to the right (2^3^2 is 2^(3^2)).
  std::string exponent_text(std::size_t caret) {
    std::string sign;  // a sign only directly behind the '^': x^-1, not x^ + 1
    if (peek() == '-' || peek() == '+') {
      sign = peek();
      ++i_;
    }
    if (!primary_starts()) {
      fail(caret, "'^' needs an exponent");
      return "";
    }
    std::string atom = primary();
    skip_blanks();
    if (!failed() && peek() == '^') {
      std::size_t at = i_++;
      atom += kPowerOpen + exponent_text(at) + kPowerClose;
    }
    return sign + atom;
  }

  std::string group() {
    std::size_t open_at = i_;
    char open = peek();
    ++i_;
    std::string inside = sum();
    if (failed()) return "";
    skip_blanks();
    char close = peek();
    if (close == closer_of(open)) {
      ++i_;
      return "(" + inside + ")";
    }
    if (close == ')' || close == ']' || close == '}') {
      fail(i_, quoted(close) + " does not match " + quoted(open));
    } else if (close == '\0') {
      fail(open_at, quoted(open) + " has no matching " + quoted(closer_of(open)));
    } else {
      fail(i_, "unexpected " + quoted(close));
    }
    return "";
  }

  std::string number() {
    std::size_t start = i_;
    while (is_digit(peek()) || peek() == '.') ++i_;
    return std::string(s_.substr(start, i_ - start));
  }

  std::string primary() {
    skip_blanks();
    char c = peek();
    if (c == '(' || c == '[' || c == '{') return group();
    if (is_digit(c) || c == '.') return number();
    if (c == '~') {
      ++i_;
      return std::string(1, kPi);
    }
    if (is_derivative_start()) return derivative();
    if (is_letter(c)) return word();
    if (c == '\0') {
      fail(i_, "the line ends too soon");
    } else {
      fail(i_, "unexpected " + quoted(c));
    }
    return "";
  }

  // A keyword, a function name or a single letter.
  std::string word() {
    std::string_view rest = s_.substr(i_);
    if (starts_with_word(rest, "sqrt") || starts_with_word(rest, "cbrt")) {
      char opener = lower(rest[0]) == 's' ? kRootSquare : kRootCube;
      std::size_t at = i_;
      i_ += 4;
      std::string radicand = argument(at, "the root");
      return std::string(1, opener) + radicand + kRootClose;
    }
    char after_int = rest.size() > 3 ? rest[3] : '\0';
    if (starts_with_word(rest, "int") &&
        (after_int == '\0' || std::string_view("[({ \t").find(after_int) != std::string_view::npos))
      return integral();
    if (starts_with_word(rest, "exp") && function_name_at(rest) < 0) {
      std::size_t at = i_;
      i_ += 3;
      return std::string("e") + kPowerOpen + "(" + argument(at, "'exp'") + ")" + kPowerClose;
    }
    if (starts_with_word(rest, "pi")) {
      i_ += 2;
      return std::string(1, kPi);
    }
    int name = function_name_at(rest);
    if (name >= 0) return function(static_cast<std::size_t>(name));
    ++i_;
    return std::string(1, lower(rest[0]));
  }

  // The argument of a function or root: a bracketed group, or the factors
  // that follow up to an operator, a bracket or another function.
  std::string argument(std::size_t name_at, std::string_view what) {
    skip_blanks();
    char c = peek();
    if (c == '(' || c == '[' || c == '{') return ungrouped(group());
    if (!primary_starts()) {
      fail(name_at, std::string(what) + " needs an argument, e.g. sin x or sin(x+1)");
      return "";
    }
    bool leading_function = function_starts();
    std::string out = power();
    if (leading_function) return out;
    while (!failed() && primary_starts() && !function_starts() && peek() != '(' &&
           peek() != '[' && peek() != '{' && !is_derivative_start()) {
      std::string next = power();
      if (!out.empty() && (is_digit(out.back()) || out.back() == '.') && !next.empty() &&
          (is_digit(next.front()) || next.front() == '.'))
        out += '*';
      out += next;
    }
    return out;
  }

  std::string function(std::size_t index) {
    std::size_t at = i_;
    std::string_view name = kFunctionNames[index];
    i_ += name.size();
    std::string out = upper_name(name);
    skip_blanks();
    if (peek() == '^') {
      std::size_t caret = i_++;
      out += kPowerOpen + exponent_text(caret) + kPowerClose;
    }
    std::string arg = argument(at, "'" + std::string(name) + "'");
    return out + "(" + arg + ")";
  }

  // d/dv followed by its operand.
  std::string derivative() {
    char v = lower(peek(3));
    i_ += 4;
    skip_blanks();
    std::string operand;
    char c = peek();
    if (c == '(' || c == '[' || c == '{') {
      operand = group();
    } else if (primary_starts()) {
      operand = "(" + juxtaposed() + ")";
    }  // else no operand: the checks report the empty argument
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
    if (failed()) return "";
    ++open_integrals_;
    skip_blanks();
    std::string integrand;
    char c = peek();
    if (c == '(' || c == '[' || c == '{') {
      integrand = group();
    } else if (primary_starts()) {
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
    return "Z[" + lower_limit + "," + upper_limit + "]" + integrand + "d" + v;
  }

  std::string_view s_;
  std::size_t i_ = 0;
  int open_integrals_ = 0;
  std::string error_;
};

}  // namespace

bool typed_to_editor(std::string_view line, std::string& editor, std::string& error) {
  error.clear();
  if (static_cast<int>(line.size()) > kMaxExprLen) {
    error = "column " + std::to_string(kMaxExprLen + 1) +
            ": the line is longer than 159 characters";
    return false;
  }
  return TypedReader(line).read(editor, error);
}

}  // namespace tangra
