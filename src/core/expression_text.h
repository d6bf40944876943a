// Expression text: the operations on expression notation (a flat string of
// at most 159 characters) that every rewrite of the solver is made of.
// Positions are 1-based; 0 means "not found".
//
// Sections:
//   searching and splicing  - find_from, copy_part, insert_str, replace_all ...
//   predicates              - has_derivative, is_number ...
//   term structure          - top_level, count_terms, term_extent, find_piece
//   piece iterator          - next_piece
//   splitting a term        - power_parts, constant_parts, product_parts ...
//   brackets and signs      - needs_brackets, drop_brackets, tidy_signs ...
//   numbers                 - num_to_str
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/internal_error.h"

namespace tangra {

// ---- searching and splicing -------------------------------------------------

// Position of the first occurrence of pattern at or after start (0 and 1 both
// search the whole text); 0 if none, or if start is negative or beyond the
// length. While a solve runs, polls the user channel for a stop request and
// throws StopRequest when one is pending.
int find_from(Context& cx, std::string_view text, std::string_view pattern, int start);
// find_from without the stop poll, for code outside a solve.
int find_plain(std::string_view text, std::string_view pattern, int start = 1);

// The stop poll of a string search: while a solve runs, throws StopRequest
// when the user channel has a stop request pending. Code that tells the
// outcome of a search (or of a scan, or a cached result) without making it
// makes the search's poll here, so that a stop is seen as soon as before.
inline void poll_for_stop(Context& cx) {
  if (cx.solving && cx.channel->stop_requested()) throw StopRequest();
}
// poll_for_stop count times: the polls of count searches.
inline void make_stop_polls(Context& cx, long count) {
  for (; count > 0; --count) poll_for_stop(cx);
}

// n characters of text from position pos, fewer if the text ends sooner.
std::string copy_part(std::string_view text, int pos, int n);
// Inserts piece in front of position pos (length + 1 appends). Errors 8, 9.
void insert_str(Context& cx, std::string_view piece, int pos, std::string& text);
// Removes n characters from position pos.
void delete_str(int pos, int n, std::string& text);
// Occurrences of pattern, overlapping ones included; an empty pattern counts 0.
int count_str(std::string_view pattern, std::string_view text);
// Replaces every occurrence; returns the number replaced (0 leaves out
// untouched). out may be the same string as text. Errors 2, 3, 4.
int replace_all(Context& cx, std::string& out, std::string_view find, std::string_view repl,
                std::string_view text);
// In-place form of replace_all.
int replace_all(Context& cx, std::string& text, std::string_view find, std::string_view repl);
// The same for the first occurrence only. Errors 5, 6, 7.
int replace_first(Context& cx, std::string& out, std::string_view find, std::string_view repl,
                  std::string_view text);

// A replacement table: pairs applied in order with replace_all (the sign
// tidying's tables).
struct Replacement {
  std::string_view find;
  std::string_view repl;
};
template <std::size_t N>
using ReplacementTable = Replacement[N];

char last_char(std::string_view text);
void drop_last(std::string& text);
// text becomes "(" + text + ")".
void bracket_wrap(std::string& text);
// base, followed by "^" and power unless power is exactly "1".
std::string join_power(std::string_view base, std::string_view power);
// Appends join_power (base, power) to out, without a string of its own.
void append_power(std::string& out, std::string_view base, std::string_view power);

// ---- predicates ---------------------------------------------------------------

bool has_derivative(std::string_view text);  // contains D
bool has_integral(std::string_view text);    // contains I outside SIN names
bool has_constant(std::string_view text);    // one of abcde~
bool has_function(std::string_view text);    // one of SCTL
bool has_trig(std::string_view text);        // one of SCT
bool is_number(std::string_view text);       // digits and '.' only; "" counts
bool contains_any(std::string_view text, std::string_view set);
bool contains_none(std::string_view text, std::string_view set);

// A fixed set of characters as 256 bits, for a set asked about often: built
// once, each character of a text is then looked up in one step.
class CharSet {
 public:
  constexpr explicit CharSet(std::string_view members) { add(members); }
  constexpr void add(std::string_view members) {
    for (char c : members) {
      const auto u = static_cast<unsigned char>(c);
      bits_[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
  }
  constexpr bool has(char c) const {
    const auto u = static_cast<unsigned char>(c);
    return (bits_[u >> 6] >> (u & 63)) & 1u;
  }

 private:
  std::array<std::uint64_t, 4> bits_{};
};
bool contains_any(std::string_view text, const CharSet& set);
bool contains_none(std::string_view text, const CharSet& set);
// A text contains a variable when it holds a letter of the variable list.
bool has_variable(const Context& cx, std::string_view text);

inline constexpr std::string_view kOperators = "*+-/";
inline constexpr std::string_view kOperatorsAndPower = "*+-/^";
inline constexpr std::string_view kConstantLetters = "abcde~";
inline constexpr std::string_view kFunctionLetters = "SCTL";
inline constexpr std::string_view kFunctionNameEnds = "NSTHGC";

// ---- term structure -------------------------------------------------------------

// text without its bracketed parts (a leading '-' skipped).
std::string top_level(std::string_view text);
int count_terms(std::string_view text);
bool single_term(std::string_view text);
// Position of the level-0 '^' of a single power, else 0.
int split_power(std::string_view text);
// Whether one pair of round brackets encloses the whole text: "(x+1)" but
// not "(x)+(1)".
bool enclosed_in_brackets(std::string_view text);
// Removes one pair of brackets enclosing the whole text; true if it did.
bool strip_brackets(std::string& text);

// Delimiter choices of term_extent and find_piece.
inline constexpr int kFactorBounds = 1;  // stop at * + - / |
inline constexpr int kTermBounds = 2;    // stop at + - |
inline constexpr int kBracketBounds = 4; // only brackets, commas, relations, ends
inline constexpr int kSkipPattern = 4;   // find_piece: move the hit past the pattern
// All three bounds: the piece is the inside of the bracket that follows the
// pattern "(".
inline constexpr int kBracketInside = kBracketBounds | kTermBounds | kFactorBounds;

// The start (backward) or end (forward) of the term or factor around pos.
int term_extent(std::string_view text, int pos, bool forward, int flags);

struct PieceHit {
  int hit = 0;    // position of the pattern (past it with flag 4); 0: none
  int end = 0;    // last position of the piece
  int start = 0;  // first position of the piece
  std::string piece;
};
// Finds pattern from position from; with kTermBounds the piece is the term
// that contains it, with kFactorBounds the factor, with kBracketInside the
// inside of the bracket that follows the pattern "(".
PieceHit find_piece(Context& cx, std::string_view text, std::string_view pattern, int flags,
                    int from);
// The same into out, whose piece keeps its storage from one find to the next.
void find_piece(Context& cx, std::string_view text, std::string_view pattern, int flags, int from,
                PieceHit& out);

// ---- piece iterator -------------------------------------------------------------

// Where a piece lies in the text it was read from (1-based positions).
struct PiecePlace {
  int piece_start = 0;
  int op_end = 0;
  int body_start = 0;
  int base_end = 0;
  int exp_start = 0;
  int piece_end = 0;
};

struct Piece : PiecePlace {
  std::string op;        // "+" "-" for terms; "*" "/" (or "+" "-") for factors
  std::string base;
  std::string exponent;  // "1" when there is no power
  // The piece's text: base joined with exponent.
  std::string text() const { return join_power(base, exponent); }
};

// A piece read in place: op, base and exponent view the text it was read
// from (or the literals "+", "*" and "1" for an operator or exponent the
// text leaves out), so they hold only while that text is unchanged.
struct PieceView : PiecePlace {
  std::string_view op;
  std::string_view base;
  std::string_view exponent;
  std::string text() const { return join_power(base, exponent); }
};

bool next_piece(std::string_view text, int& pos, char separator, PieceView& out);
// The room a list of the pieces of one text is given up front: few terms or
// products have more, so the list is allocated once.
inline constexpr std::size_t kUsualPieces = 8;
// The same with the op, base and exponent copied out.
bool next_piece(std::string_view text, int& pos, char separator, Piece& out);

// ---- splitting a term -------------------------------------------------------------

bool drop_minus(std::string& text);
bool power_parts(std::string_view text, std::string& base, std::string& exponent);

struct ConstantParts {
  std::string multipliers;  // each followed by "*", with a leading "-" for a "-" term
  std::string divisors;     // each written "/" + factor
  std::string variable_factors;  // each preceded by its operator
};
bool constant_parts(Context& cx, std::string_view term, std::string_view letters,
                    ConstantParts& out);

struct ProductParts {
  std::string first;
  std::string rest;  // begins with "*" or "/"
};
bool product_parts(std::string_view term, ProductParts& out);

struct QuotientParts {
  std::string numerator;
  std::string denominator;
};
bool quotient_parts(std::string_view term, QuotientParts& out, bool& negative);

// ---- brackets and signs -------------------------------------------------------------

// Whether the bracket pair around inner (at positions start-1 and end+1 of
// text) must stay.
bool needs_brackets(Context& cx, std::string_view text, std::string_view inner, int start,
                    int end);
void drop_brackets(Context& cx, std::string& text);
void tidy_signs(Context& cx, std::string& text);
void normalise(Context& cx, std::string& text);
// Replaces the first acceptable occurrence of pattern at or after pos.
// Returns true when something was replaced.
bool substitute_once(Context& cx, int pos, std::string& out, std::string_view pattern,
                     std::string_view repl, std::string_view text);
// Repeats substitute_once from position 1 until nothing changes.
bool substitute(Context& cx, std::string& out, std::string_view pattern, std::string_view repl,
                std::string_view text);

// ---- numbers -------------------------------------------------------------------------

// A value as expression text: integer digits + 3 significant digits, no
// leading zero before the point, no trailing zeros.
std::string num_to_str(double value);

}  // namespace tangra
