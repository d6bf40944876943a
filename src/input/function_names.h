// The function names a user may type, in the order in which they are looked
// for: longest first, so that a longer name is found before a shorter name
// it contains (arcsinh before arcsin before sin). One table for the name
// check, the translation, the spacing of names, the typed reader and the
// linear notation.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tangra {

inline constexpr std::array<std::string_view, 26> kFunctionNames = {
    "arccosech", "arcsinh", "arccosh", "arctanh", "arcsech", "arccoth", "arccosec",
    "arcsin",    "arccos",  "arctan",  "arcsec",  "arccot",  "cosech",  "sinh",
    "cosh",      "tanh",    "sech",    "coth",    "cosec",   "sin",     "cos",
    "tan",       "sec",     "cot",     "log",     "ln"};

// The letters that occur in function names, in both cases.
inline constexpr std::string_view kFunctionNameLetters = "SINCOETALOGARHsincoetalogarh";

// The inverse functions that the display may write as powers -1, each with
// the name it becomes.
struct InverseName {
  std::string_view arc;   // "ARCSIN("
  std::string_view base;  // "SIN"
};
inline constexpr std::array<InverseName, 12> kInverseNames = {{
    {"ARCCOSECH(", "COSECH"}, {"ARCSINH(", "SINH"}, {"ARCCOSH(", "COSH"},
    {"ARCTANH(", "TANH"},     {"ARCSECH(", "SECH"}, {"ARCCOTH(", "COTH"},
    {"ARCCOSEC(", "COSEC"},   {"ARCSIN(", "SIN"},   {"ARCCOS(", "COS"},
    {"ARCTAN(", "TAN"},       {"ARCSEC(", "SEC"},   {"ARCCOT(", "COT"},
}};

inline std::string upper_name(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The name of the inverse function: "arc" added, or taken off again.
inline std::string inverse_name(std::string_view name) {
  if (name.size() > 3 && (name.substr(0, 3) == "arc" || name.substr(0, 3) == "ARC"))
    return std::string(name.substr(3));
  bool upper = !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
  return (upper ? "ARC" : "arc") + std::string(name);
}

// For each letter, the indices of the names that begin with it, in the
// order of kFunctionNames, then -1: the search tries only those (most
// letters begin no name; 12 names begin with a, 6 with c).
inline constexpr std::array<std::array<signed char, kFunctionNames.size() + 1>, 26>
    kNamesByInitial = [] {
      std::array<std::array<signed char, kFunctionNames.size() + 1>, 26> by{};
      for (auto& names : by) names.fill(-1);
      for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
        auto& names = by[static_cast<std::size_t>(kFunctionNames[i][0] - 'a')];
        std::size_t k = 0;
        while (names[k] >= 0) ++k;
        names[k] = static_cast<signed char>(i);
      }
      return by;
    }();

// Index into kFunctionNames of the longest name that text begins with
// (letters compared without case); -1 if none.
inline int function_name_at(std::string_view text) {
  if (text.empty()) return -1;
  const char c = text[0];
  const char first = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (first < 'a' || first > 'z') return -1;
  for (const signed char i : kNamesByInitial[static_cast<std::size_t>(first - 'a')]) {
    if (i < 0) break;
    std::string_view name = kFunctionNames[static_cast<std::size_t>(i)];
    if (text.size() < name.size()) continue;
    bool same = true;
    for (std::size_t k = 1; k < name.size() && same; ++k) {
      char c = text[k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == name[k];
    }
    if (same) return i;
  }
  return -1;
}

// The copy in which names are looked for: letters lower-cased, except the
// editor symbols Z, Q and J and a C that cannot begin, continue or end a
// name (one not followed by "(", C, H, O, S or T and not after an E, as the
// C of SEC and COSEC).
inline std::string name_search_copy(std::string_view text) {
  std::string copy(text);
  for (std::size_t i = 0; i < copy.size(); ++i) {
    char c = copy[i];
    if (c < 'A' || c > 'Z' || c == 'Z' || c == 'Q' || c == 'J') continue;
    char next = i + 1 < copy.size() ? copy[i + 1] : '\0';
    char prev = i > 0 ? text[i - 1] : '\0';
    if (c == 'C' && prev != 'E' && prev != 'e' &&
        std::string_view("(CHOST").find(next) == std::string_view::npos)
      continue;
    copy[i] = static_cast<char>(c - 'A' + 'a');
  }
  return copy;
}

// The name-search copy with every known name overwritten by '#', longest
// names first, so that what is left over are letters outside any name.
inline std::string names_blanked(std::string_view text) {
  std::string copy = name_search_copy(text);
  for (std::string_view name : kFunctionNames) {
    std::size_t at = copy.find(name);
    while (at != std::string::npos) {
      copy.replace(at, name.size(), name.size(), '#');
      at = copy.find(name, at + name.size());
    }
  }
  return copy;
}

inline bool is_name_letter(char c) {
  return c != '\0' && kFunctionNameLetters.find(c) != std::string_view::npos;
}

inline bool pair_in_some_name(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const char pair[2] = {lower(a), lower(b)};
  std::string_view p(pair, 2);
  for (std::string_view name : kFunctionNames)
    if (name.find(p) != std::string_view::npos) return true;
  return false;
}

// Two adjacent function letters left over once every known name is taken
// out look like a misspelt name (sn, lg), unless both are constants (a*c,
// a*e) or one is a constant and the pair is part of no name (t*e).
inline bool looks_misspelt(char a, char b) {
  if (!is_name_letter(a) || !is_name_letter(b)) return false;
  bool ca = a >= 'a' && a <= 'e', cb = b >= 'a' && b <= 'e';
  if (ca && cb) return false;
  if (ca || cb) return pair_in_some_name(a, b);
  return true;
}

}  // namespace tangra
