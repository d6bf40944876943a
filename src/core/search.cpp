// Searching, cutting and splicing expression text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/bounded_text.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/text_find.h"

namespace tangra {

int find_plain(std::string_view text, std::string_view pattern, int start) {
  const int len = static_cast<int>(text.size());
  if (start < 0 || start > len || pattern.empty()) return 0;
  if (start == 0) start = 1;
  const auto at = find_text(text, pattern, static_cast<std::size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int find_from(Context& cx, std::string_view text, std::string_view pattern, int start) {
  poll_for_stop(cx);
  return find_plain(text, pattern, start);
}

std::string copy_part(std::string_view text, int pos, int n) {
  if (pos < 1) pos = 1;
  if (n <= 0 || pos > static_cast<int>(text.size())) return {};
  return std::string(text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n)));
}

void insert_str(Context& cx, std::string_view piece, int pos, std::string& text) {
  if (pos < 1) pos = 1;
  if (pos > static_cast<int>(text.size()) + 1) internal_error(cx, err::insert_position);
  std::string result = text;
  // Leading '#' fill characters may give way to make room.
  while (result.size() + piece.size() > static_cast<std::size_t>(kMaxExprLen) &&
         !result.empty() && result[0] == '#') {
    result.erase(0, 1);
    if (pos > 1) --pos;
  }
  check_fits(cx, result.size() + piece.size(), err::insert_too_long);
  result.insert(static_cast<std::size_t>(pos - 1), piece);
  text = std::move(result);
}

void delete_str(int pos, int n, std::string& text) {
  if (pos < 1 || n <= 0 || pos > static_cast<int>(text.size())) return;
  text.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n));
}

int count_str(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return 0;
  int count = 0;
  // A single character is counted in one pass over the text.
  if (pattern.size() == 1) {
    for (char c : text)
      if (c == pattern[0]) ++count;
    return count;
  }
  for (auto at = find_text(text, pattern); at != std::string_view::npos;
       at = find_text(text, pattern, at + 1))
    ++count;
  return count;
}

namespace {

// Shared body of replace_all and replace_first. The error numbers name the
// stage that overflowed: the text in front of a hit, the replacement, the
// remainder.
int replace_hits(Context& cx, std::string& out, std::string_view find, std::string_view repl,
                 std::string_view text, bool first_only, int err_front, int err_repl,
                 int err_rest) {
  if (find.empty()) return 0;
  poll_for_stop(cx);
  auto at = find_text(text, find);
  if (at == std::string_view::npos) return 0;
  BoundedText result;
  std::size_t from = 0;
  int count = 0;
  while (at != std::string_view::npos) {
    result.append(cx, text.substr(from, at - from), err_front);
    result.append(cx, repl, err_repl);
    from = at + find.size();
    ++count;
    if (first_only) break;
    at = find_text(text, find, from);
  }
  result.append(cx, text.substr(from), err_rest);
  result.copy_to(out);
  return count;
}

// Whether piece lies in the storage of text (a view into it).
bool lies_in(std::string_view piece, const std::string& text) {
  const std::less<const char*> before;
  return !before(piece.data(), text.data()) && before(piece.data(), text.data() + text.capacity() + 1);
}

// replace_all in place for a replacement no longer than what it replaces,
// in a text that fits, neither pattern lying in the text: no stage can
// outgrow the text (each is no longer than it), so none can overflow, and
// the result is written over the text itself from left to right, the
// writing never ahead of the reading.
int replace_shorter_in_place(Context& cx, std::string& text, std::string_view find,
                             std::string_view repl) {
  if (find.empty()) return 0;
  poll_for_stop(cx);
  const std::string_view original(text);
  auto at = find_text(original, find);
  if (at == std::string_view::npos) return 0;
  char* const chars = text.data();
  std::size_t read = at;   // the text in front of the first hit stays where it is
  std::size_t write = at;
  int count = 0;
  while (at != std::string_view::npos) {
    std::memmove(chars + write, chars + read, at - read);
    write += at - read;
    if (!repl.empty()) std::memcpy(chars + write, repl.data(), repl.size());
    write += repl.size();
    read = at + find.size();
    ++count;
    // The text from read on is as it was.
    at = find_text(original, find, read);
  }
  std::memmove(chars + write, chars + read, original.size() - read);
  text.resize(write + original.size() - read);
  return count;
}

}  // namespace

int replace_all(Context& cx, std::string& out, std::string_view find, std::string_view repl,
                std::string_view text) {
  return replace_hits(cx, out, find, repl, text, false, err::replace_all_front,
                      err::replace_all_replacement, err::replace_all_rest);
}

int replace_all(Context& cx, std::string& text, std::string_view find, std::string_view repl) {
  if (repl.size() <= find.size() && text.size() <= static_cast<std::size_t>(kMaxExprLen) &&
      !lies_in(find, text) && !lies_in(repl, text))
    return replace_shorter_in_place(cx, text, find, repl);
  return replace_hits(cx, text, find, repl, text, false, err::replace_all_front,
                      err::replace_all_replacement, err::replace_all_rest);
}

int replace_first(Context& cx, std::string& out, std::string_view find, std::string_view repl,
                  std::string_view text) {
  return replace_hits(cx, out, find, repl, text, true, err::replace_first_front,
                      err::replace_first_replacement, err::replace_first_rest);
}

char last_char(std::string_view text) { return text.empty() ? '\0' : text.back(); }

void drop_last(std::string& text) {
  if (!text.empty()) text.pop_back();
}

void bracket_wrap(std::string& text) {
  text.insert(text.begin(), '(');
  text.push_back(')');
}

std::string join_power(std::string_view base, std::string_view power) {
  std::string out;
  append_power(out, base, power);
  return out;
}

void append_power(std::string& out, std::string_view base, std::string_view power) {
  out += base;
  if (power != "1") {
    out += '^';
    out += power;
  }
}

// ---- predicates ----------------------------------------------------------------

bool contains_any(std::string_view text, std::string_view set) {
  // A short text is read once, each character compared with the members:
  // cheaper than a library search per member.
  if (text.size() <= 4) {
    for (char c : text)
      for (char member : set)
        if (c == member) return true;
    return false;
  }
  // A small set: one fast character search of the text per member.
  if (set.size() <= 4) {
    for (char c : set)
      if (text.find(c) != std::string_view::npos) return true;
    return false;
  }
  // A larger one as a table of 256 bits, then one pass over the text (a
  // library find_first_of searches the set once per character of the text).
  return contains_any(text, CharSet(set));
}

bool contains_none(std::string_view text, std::string_view set) { return !contains_any(text, set); }

bool contains_any(std::string_view text, const CharSet& set) {
  for (char c : text)
    if (set.has(c)) return true;
  return false;
}

bool contains_none(std::string_view text, const CharSet& set) { return !contains_any(text, set); }

bool has_derivative(std::string_view text) { return text.find('D') != std::string_view::npos; }

bool has_integral(std::string_view text) {
  // SIN, SINH, ARCSIN and ARCSINH hold an I that is no integral.
  std::string rest(text);
  for (auto at = rest.find("SIN"); at != std::string::npos; at = rest.find("SIN", at))
    rest.erase(at, 3);
  return rest.find('I') != std::string::npos;
}

bool has_constant(std::string_view text) { return contains_any(text, kConstantLetters); }
bool has_function(std::string_view text) { return contains_any(text, kFunctionLetters); }
bool has_trig(std::string_view text) { return contains_any(text, "SCT"); }

bool is_number(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  return true;
}

bool has_variable(const Context& cx, std::string_view text) {
  return !cx.variables.empty() && contains_any(text, cx.variables);
}

}  // namespace tangra
