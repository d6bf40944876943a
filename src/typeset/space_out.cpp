/*
 * Inserts '@' blanks around function names and inside their argument brackets. Each name is
 * searched for in turn through the same growing string, and a hit counts only if its neighbouring
 * characters allow it. skip_power then steps over an exponent and term_last finds the end of the
 * argument; these positions decide where the blanks go.
 */
#include "typeset/space_out.h"

#include <array>

namespace tangra {

namespace {

// Longest first, so that a name is never found inside a longer one.
constexpr std::array<std::string_view, 26> kFunctionNames = {
    "ARCCOSECH", "ARCSINH", "ARCCOSH", "ARCTANH", "ARCSECH", "ARCCOTH", "ARCCOSEC",
    "ARCSIN",    "ARCCOS",  "ARCTAN",  "ARCSEC",  "ARCCOT",  "COSECH",  "SINH",
    "COSH",      "TANH",    "SECH",    "COTH",    "COSEC",   "SIN",     "COS",
    "TAN",       "SEC",     "COT",     "LOG",     "LN"};

constexpr std::string_view kFollowers = "(^{";
constexpr std::string_view kPrecursors = "+-*({@|=[,]%^/_";
constexpr std::string_view kArgumentEnds = "+-|,<=>*/";
constexpr char kBlank = '@';
// Codes above 127 are compared as unsigned char, since plain char may be signed and would then
// never equal them.
constexpr unsigned char kSquareRootOpener = 0x80;
constexpr unsigned char kCubeRootOpener = 0x81;
constexpr unsigned char kGreaterEqual = 242;
constexpr unsigned char kLessEqual = 243;

bool in(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

bool may_precede(char c) {
  const auto u = static_cast<unsigned char>(c);
  return in(kPrecursors, c) || u == kSquareRootOpener || u == kCubeRootOpener;
}

// Index just past the '?' closing the power whose '^' is at caret.
std::size_t skip_power(const std::string& s, std::size_t caret) {
  int depth = 0;
  for (std::size_t i = caret + 1; i < s.size(); ++i) {
    if (s[i] == '^') ++depth;
    else if (s[i] == '?' && depth-- == 0) return i + 1;
  }
  return s.size();
}

// Index of the last character of the term that begins at start, where '*'
// and '/' also end a term.
std::size_t term_last(const std::string& s, std::size_t start) {
  int depth = 0;
  std::size_t i = start;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && i > start &&
               (in(kArgumentEnds, c) || u == kGreaterEqual || u == kLessEqual)) {
      break;
    }
  }
  return i == start ? start : i - 1;
}

}  // namespace

std::string space_out_function_names(std::string_view text) {
  std::string s(text);
  char punctuation = 0;
  if (!s.empty() && (s.back() == '.' || s.back() == ',')) {
    punctuation = s.back();
    s.pop_back();
  }
  for (std::string_view name : kFunctionNames) {
    std::size_t pos = 0;
    while ((pos = s.find(name, pos)) != std::string::npos) {
      const std::size_t after = pos + name.size();
      // These checks also reject part of a longer name: SIN has C before it in ARCSIN(X) and H
      // after it in SINH(X).
      if (after >= s.size() || !in(kFollowers, s[after]) || (pos > 0 && !may_precede(s[pos - 1]))) {
        ++pos;
        continue;
      }
      const std::size_t start = s[after] == '^' ? skip_power(s, after) : after;
      if (start >= s.size()) {
        pos = after;
        continue;
      }
      // In 2*SIN(X)+1 start is 5 and last is 7, and the result is 2*@SIN(@X@)@+1.
      std::size_t last = term_last(s, start);
      if (last > start && s[last - 1] == ')') --last;
      // Right to left, so that the earlier indexes stay valid.
      if (last + 1 < s.size()) s.insert(last + 1, 1, kBlank);
      if (last > start + 1) s.insert(last, 1, kBlank);
      s.insert(start + 1, 1, kBlank);
      std::size_t name_at = pos;
      if (pos > 0) {
        s.insert(pos, 1, kBlank);
        ++name_at;
      }
      // Resuming two letters into the name keeps names inside the argument in reach, as in
      // LN(LN(X)), without finding this one again.
      pos = name_at + 2;
    }
  }
  if (!s.empty() && s.back() == kBlank) s.pop_back();
  if (punctuation) s.push_back(punctuation);
  return s;
}

}  // namespace tangra
