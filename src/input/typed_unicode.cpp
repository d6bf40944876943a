#include "input/typed_unicode.h"

#include <array>
#include <cstdio>

namespace tangra {

namespace {

// One UTF-8 character read from the line: its code point and its bytes.
struct Utf8Char {
  char32_t code = 0;
  std::size_t size = 0;  // 0: not a whole character
};

Utf8Char utf8_at(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return {b, 1};
  std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  if (n == 0 || (b >= 0xF0 && n != 4) || i + n > s.size()) return {};
  char32_t code = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  const bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, n};
}

// Signs that stand for a plain spelling of their own.
struct Replacement {
  char32_t code;
  std::string_view ascii;
};
constexpr std::array<Replacement, 27> kReplacements = {{
    {0x03C0, "~"},      // π
    {0x00B7, "*"},      // · middle dot
    {0x22C5, "*"},      // ⋅ dot operator
    {0x2219, "*"},      // ∙ bullet operator
    {0x2217, "*"},      // ∗ asterisk operator
    {0x00D7, "*"},      // ×
    {0x2212, "-"},      // − minus sign
    {0x2013, "-"},      // – en dash, as word processors write a minus
    {0x2010, "-"},      // ‐ hyphen
    {0x2011, "-"},      // ‑ non-breaking hyphen
    {0x00F7, "/"},      // ÷
    {0x2215, "/"},      // ∕ division slash
    {0x2044, "/"},      // ⁄ fraction slash
    {0x221A, "sqrt"},   // √
    {0x221B, "cbrt"},   // ∛
    {0x222B, "int"},    // ∫
    {0x00BD, "(1/2)"},  // ½
    {0x2153, "(1/3)"},  // ⅓
    {0x2154, "(2/3)"},  // ⅔
    {0x00BC, "(1/4)"},  // ¼
    {0x00BE, "(3/4)"},  // ¾
    {0x00A0, " "},      // no-break space
    {0x2009, " "},      // thin space
    {0x202F, " "},      // narrow no-break space
    {0x2002, " "},      // en space
    {0x2003, " "},      // em space
    {0x200B, ""},       // zero-width space
}};

// Superscript characters and what they raise.
struct Superscript {
  char32_t code;
  char ascii;
};
constexpr std::array<Superscript, 20> kSuperscripts = {{
    {0x2070, '0'}, {0x00B9, '1'}, {0x00B2, '2'}, {0x00B3, '3'}, {0x2074, '4'},
    {0x2075, '5'}, {0x2076, '6'}, {0x2077, '7'}, {0x2078, '8'}, {0x2079, '9'},
    {0x207A, '+'}, {0x207B, '-'}, {0x207D, '('}, {0x207E, ')'}, {0x02E3, 'x'},
    {0x02B8, 'y'}, {0x207F, 'n'}, {0x1D57, 't'}, {0x1DBB, 'z'}, {0x1D58, 'u'},
}};

char superscript_of(char32_t code) {
  for (const auto& s : kSuperscripts)
    if (s.code == code) return s.ascii;
  return '\0';
}

const Replacement* replacement_of(char32_t code) {
  for (const auto& r : kReplacements)
    if (r.code == code) return &r;
  return nullptr;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool signed_digits(std::string_view text) {
  std::size_t k = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (k == text.size()) return false;
  for (; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  return true;
}

std::string hex_byte(unsigned char b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b);
  return buf;
}

}  // namespace

int utf8_length(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    Utf8Char c = utf8_at(text, i);
    i += c.size ? c.size : 1;
    ++n;
  }
  return n;
}

bool typed_line_to_ascii(std::string_view line, AsciiLine& out, std::string& error) {
  out.text.clear();
  out.column.clear();
  int column = 0;
  const auto emit = [&](std::string_view text, int at) {
    out.text += text;
    out.column.insert(out.column.end(), text.size(), at);
  };
  for (std::size_t i = 0; i < line.size();) {
    ++column;
    const Utf8Char c = utf8_at(line, i);
    if (c.size == 0) {
      error = "column " + std::to_string(column) + ": the byte " +
              hex_byte(static_cast<unsigned char>(line[i])) +
              " is not part of a whole UTF-8 character";
      return false;
    }
    if (c.code == '*' && i + 1 < line.size() && line[i + 1] == '*') {
      emit("^", column);  // x**2, as programmers write a power
      i += 2;
      ++column;
      continue;
    }
    if (c.code < 0x80) {
      emit(line.substr(i, 1), column);
      ++i;
      continue;
    }
    if (superscript_of(c.code)) {
      // A run of superscripts is one exponent: x² is x^2, e⁻ˣ is e^(-x).
      std::string raised;
      std::vector<int> columns;
      std::size_t k = i;
      int at = column;
      for (Utf8Char cur = c;;) {
        raised += superscript_of(cur.code);
        columns.push_back(at);
        k += cur.size;
        if (k >= line.size()) break;
        cur = utf8_at(line, k);
        if (cur.size == 0 || !superscript_of(cur.code)) break;
        ++at;
      }
      const bool bare = signed_digits(raised);
      emit(bare ? "^" : "^(", column);
      for (std::size_t r = 0; r < raised.size(); ++r) emit(std::string(1, raised[r]), columns[r]);
      if (!bare) emit(")", at);
      column = at;
      i = k;
      continue;
    }
    if (const Replacement* r = replacement_of(c.code)) {
      // A word such as sqrt is kept apart from a letter before it, so that
      // c√x does not read as a longer name.
      if (is_letter(r->ascii.empty() ? ' ' : r->ascii[0]) && !out.text.empty() &&
          is_letter(out.text.back()))
        emit(" ", column);
      emit(r->ascii, column);
      i += c.size;
      continue;
    }
    error = "column " + std::to_string(column) + ": '" + std::string(line.substr(i, c.size)) +
            "' cannot be read here";
    if (c.code == 0x221C) error += "; write a fourth root as a power, e.g. x^(1/4)";
    else if (c.code == 0x2032 || c.code == 0x2033) error += "; write a derivative as d/dx(...)";
    else if (c.code == 0x221E) error += "; Tangra works with finite numbers only";
    else if (c.code >= 0x0370 && c.code <= 0x03FF) error += "; variables are the letters f to z";
    return false;
  }
  out.column.push_back(column + 1);
  return true;
}

}  // namespace tangra
