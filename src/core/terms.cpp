// Bracket-aware scanning for terms and factors, and the piece iterator.
#include <cstdint>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/top_level_scan.h"

namespace tangra {

namespace {

// What a character means to the bracket-aware scanners, one lookup instead
// of a search of several delimiter sets per character.
enum CharClass : unsigned char {
  kOpen = 1,         // ( [ {
  kClose = 2,        // ) ] }
  kRelation = 4,     // < = > and the bytes 0xF2, 0xF3
  kComma = 8,        // , stops every scan at level 0
  kFactorStop = 16,  // * + - / | stop a factor at level 0
  kTermStop = 32,    // + - | stop a term at level 0
  kHat = 64,         // ^ splits a power
  kBrace = 128,      // { } nest here but not for split_power
};

struct CharClasses {
  unsigned char of[256] = {};
  // How the character moves the bracket level: +1 opens, -1 closes.
  signed char step[256] = {};
  constexpr CharClasses() {
    for (unsigned char c : std::string_view("([{")) {
      of[c] |= kOpen;
      step[c] = 1;
    }
    for (unsigned char c : std::string_view(")]}")) {
      of[c] |= kClose;
      step[c] = -1;
    }
    for (unsigned char c : std::string_view("{}")) of[c] |= kBrace;
    for (unsigned char c : std::string_view("<=>\xF2\xF3")) of[c] |= kRelation;
    of[static_cast<unsigned char>(',')] |= kComma;
    for (unsigned char c : std::string_view("*+-/|")) of[c] |= kFactorStop;
    for (unsigned char c : std::string_view("+-|")) of[c] |= kTermStop;
    of[static_cast<unsigned char>('^')] |= kHat;
  }
};
constexpr CharClasses kClasses;

// What an extent scan reads of a character, two look-ups: whether it ends
// the scan at the level reached, and how it moves the level.
struct ExtentTable {
  static constexpr std::uint32_t kEveryLevel = 0xFFFFFFFF;
  static constexpr std::uint64_t kNoted = std::uint64_t{1} << 32;
  // The scan ends at the character while the level is below this: 0 never
  // (operands, brackets that open the way the scan reads), 1 at level 0
  // only (brackets that close it, the stops), kEveryLevel always
  // (relations).
  std::uint32_t ends_below[256] = {};
  // The level's move (+1, or -1 as a 64-bit two's complement), plus kNoted
  // for a character the scan counts. Summed over the characters passed, the
  // low half is the level and the high half the count: a bracket closing
  // at level 0 ends the scan, so the level never falls below 0 and never
  // borrows from the count.
  std::uint64_t step[256] = {};
  // Forward, ( [ { open and ) ] } close; backward the other way round. The
  // stops (CharClass bits) end the scan at level 0; the noted characters
  // are counted.
  constexpr ExtentTable(bool forward, unsigned char stops, unsigned char noted) {
    const unsigned char closing = forward ? kClose : kOpen;
    for (int c = 0; c < 256; ++c) {
      const unsigned char k = kClasses.of[c];
      ends_below[c] = (k & kRelation) ? kEveryLevel : (k & (stops | closing)) ? 1 : 0;
      const int move = forward ? kClasses.step[c] : -kClasses.step[c];
      step[c] = static_cast<std::uint64_t>(static_cast<std::int64_t>(move)) +
                ((k & noted) ? kNoted : 0);
    }
  }
};

// Forward and backward scans of term_extent's bounds, and of a piece's body.
constexpr ExtentTable kBracketForward{true, kComma, 0};
constexpr ExtentTable kFactorForward{true, kComma | kFactorStop, 0};
constexpr ExtentTable kTermForward{true, kComma | kTermStop, 0};
constexpr ExtentTable kBracketBackward{false, kComma, 0};
constexpr ExtentTable kFactorBackward{false, kComma | kFactorStop, 0};
constexpr ExtentTable kTermBackward{false, kComma | kTermStop, 0};
// A term's body, counting its '^'.
constexpr ExtentTable kTermBody{true, kComma | kTermStop, kHat};
// A factor's base, which a '^' of level 0 ends too, and its exponent, both
// counting braces.
constexpr ExtentTable kFactorBase{true, kComma | kFactorStop | kHat, kBrace};
constexpr ExtentTable kFactorExponent{true, kComma | kFactorStop, kBrace};

// The tables for term_extent's flags, forward or backward.
constexpr const ExtentTable& extent_table(int flags, bool forward) {
  if (flags & kBracketBounds) return forward ? kBracketForward : kBracketBackward;
  if (flags & kFactorBounds) return forward ? kFactorForward : kFactorBackward;
  if (flags & kTermBounds) return forward ? kTermForward : kTermBackward;
  return forward ? kBracketForward : kBracketBackward;
}

// The end of the piece that begins at p: the first character from p on
// that a piece cannot hold (a relation anywhere; a closing bracket or one of
// the table's stops at bracket level 0), or end. Every character is read the
// same way, without a branch on its class: the only branch is the loop's
// own, so a mix of letters, operators and brackets costs no wrong guesses.
// noted tells whether one of the table's noted characters was passed.
struct ExtentScan {
  const char* end;
  bool noted;
};
inline ExtentScan scan_extent_forward(const char* p, const char* const end,
                                      const ExtentTable& table) {
  std::uint64_t sum = 0;  // the level in the low half, the noted characters in the high half
  for (; p < end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (static_cast<std::uint32_t>(sum) < table.ends_below[c]) break;
    sum += table.step[c];
  }
  return {p, (sum >> 32) != 0};
}

}  // namespace

std::string top_level(std::string_view text) {
  // Written into a buffer of the full length, then cut to size: one
  // allocation at most.
  std::string out(text.size(), '\0');
  std::size_t n = 0;
  visit_top_level(text, [&](char c) { out[n++] = c; });
  out.resize(n);
  return out;
}

namespace {

// Calls sign for every '+' and '-' of text at bracket level 0 (a leading
// '-' skipped, only round and square brackets nesting), as top_level reads
// it; stops early when sign returns false.
template <typename Sign>
void visit_top_level_signs(std::string_view text, Sign sign) {
  visit_top_level_operators<TopLevelScan::bits_of("+-")>(text, sign);
}

}  // namespace

int count_terms(std::string_view text) {
  // 1 + the signs of top_level (text), counted without building it.
  int count = 1;
  visit_top_level_signs(text, [&count] {
    ++count;
    return true;
  });
  return count;
}

bool single_term(std::string_view text) {
  // count_terms (text) == 1, stopping at the first sign.
  bool single = true;
  visit_top_level_signs(text, [&single] {
    single = false;
    return false;  // one sign is enough
  });
  return single;
}

int split_power(std::string_view text) {
  // One pass: the first level-0 '^', unless the top level (a leading '-'
  // aside) holds an operator. A character is read without a branch on its
  // class: the loop leaves its straight path only at an operator or a '^'
  // of the top level.
  const TopLevelMarks& marks = kTopLevelMarks<TopLevelScan::bits_of(kOperatorsAndPower)>;
  int hat = 0;
  int level = 0;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    level += marks.step[c];
    if (level != marks.marked_at[c]) continue;
    if (c != '^') return 0;
    if (hat == 0) hat = static_cast<int>(i) + 1;
  }
  return hat;
}

namespace {

// How a character moves the level of round brackets: +1 at '(', -1 at ')'.
struct RoundBracketSteps {
  int of[256] = {};
  constexpr RoundBracketSteps() {
    of[static_cast<unsigned char>('(')] = 1;
    of[static_cast<unsigned char>(')')] = -1;
  }
};
constexpr RoundBracketSteps kRoundBracketSteps;

}  // namespace

bool enclosed_in_brackets(std::string_view text) {
  if (text.size() < 2 || text[0] != '(' || text.back() != ')') return false;
  // Inside the first bracket the level must not fall back to 0 before the
  // last character. It moves by the character's step, without a branch on
  // the character, and can fall to 0 only at a ')'.
  int level = 1;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    level += kRoundBracketSteps.of[static_cast<unsigned char>(text[i])];
    if (level == 0) return false;
  }
  return true;
}

bool strip_brackets(std::string& text) {
  if (!enclosed_in_brackets(text)) return false;
  text.pop_back();
  text.erase(0, 1);
  return true;
}

namespace {

// term_extent forward: the end of the piece that runs from position pos,
// the last position before the character that stops it.
inline int extent_forward(std::string_view text, int pos, const ExtentTable& table) {
  const int len = static_cast<int>(text.size());
  if (pos - 1 >= len) return pos - 1;  // starts past the end
  // The index of the stop is the position of the last character before it.
  const char* const data = text.data();
  return static_cast<int>(
      scan_extent_forward(data + (pos < 1 ? 0 : pos - 1), data + len, table).end - data);
}

// The start of the piece that ends just before p, read back to begin at
// most: the character after the first one that a piece cannot hold (a
// relation anywhere; an opening bracket or one of the table's stops at
// bracket level 0), or begin. Read as scan_extent_forward reads, with a
// backward table (closing brackets count up on the way back).
inline const char* scan_extent_backward(const char* const begin, const char* p,
                                        const ExtentTable& table) {
  std::uint64_t sum = 0;  // the level in the low half
  for (; p > begin; --p) {
    const auto c = static_cast<unsigned char>(p[-1]);
    if (static_cast<std::uint32_t>(sum) < table.ends_below[c]) break;
    sum += table.step[c];
  }
  return p;
}

// term_extent backward: the start of the piece that ends just before
// position pos, the first position after the character that stops it.
inline int extent_backward(std::string_view text, int pos, const ExtentTable& table) {
  const int len = static_cast<int>(text.size());
  // The last position read; nothing is read before position 1.
  const int last = (pos > len + 1 ? len + 1 : pos) - 1;
  if (last < 1) return last + 1;
  const char* const data = text.data();
  return static_cast<int>(scan_extent_backward(data, data + last, table) - data) + 1;
}

}  // namespace

int term_extent(std::string_view text, int pos, bool forward, int flags) {
  return forward ? extent_forward(text, pos, extent_table(flags, true))
                 : extent_backward(text, pos, extent_table(flags, false));
}

namespace {

// find_piece into out, which holds no hit.
[[gnu::always_inline]] inline void find_piece_into(Context& cx, std::string_view text,
                                                   std::string_view pattern, int flags, int from,
                                                   PieceHit& out) {
  int hit = find_from(cx, text, pattern, from < 1 ? 1 : from);
  if (hit == 0) return;
  if (flags & kSkipPattern) hit += static_cast<int>(pattern.size());
  out.hit = hit;
  out.end = extent_forward(text, hit, extent_table(flags, true));
  out.start = extent_backward(text, hit, extent_table(flags, false));
  if (out.end >= out.start)
    out.piece.assign(text.substr(static_cast<std::size_t>(out.start - 1),
                                 static_cast<std::size_t>(out.end - out.start + 1)));
}

// The end of a piece's body and the position (1-based) in it of the '^'
// split_power would split it at: 0 for none, -1 when the scan cannot tell
// and split_power must read the body.
struct BodyScan {
  const char* end;
  int hat;
};

// A term's body: only one with a '^' in it can be a power, and whether a
// '^' splits it depends on the operators around it, which split_power reads.
inline BodyScan scan_term_body(const char* const body, const char* const end) {
  const ExtentScan scan = scan_extent_forward(body, end, kTermBody);
  return {scan.end, scan.noted ? -1 : 0};
}

// A factor's body holds no operator at bracket level 0 (each one ends it),
// so without braces, which nest for this scan but not for split_power, it
// splits at its first '^' of level 0. The scan stops there first, at the end
// of the base, and then reads on over the exponent.
inline BodyScan scan_factor_body(const char* const body, const char* const end) {
  const ExtentScan base = scan_extent_forward(body, end, kFactorBase);
  if (base.end == end || *base.end != '^') return {base.end, base.noted ? -1 : 0};
  const ExtentScan exponent = scan_extent_forward(base.end + 1, end, kFactorExponent);
  const bool braces = base.noted || exponent.noted;
  return {exponent.end, braces ? -1 : static_cast<int>(base.end - body) + 1};
}

}  // namespace

PieceHit find_piece(Context& cx, std::string_view text, std::string_view pattern, int flags,
                    int from) {
  PieceHit out;
  find_piece_into(cx, text, pattern, flags, from, out);
  return out;
}

void find_piece(Context& cx, std::string_view text, std::string_view pattern, int flags, int from,
                PieceHit& out) {
  out.hit = 0;
  out.end = 0;
  out.start = 0;
  out.piece.clear();
  find_piece_into(cx, text, pattern, flags, from, out);
}

bool next_piece(std::string_view text, int& pos, char separator, PieceView& out) {
  const int len = static_cast<int>(text.size());
  if (pos < 1) pos = 1;
  if (pos > len) return false;
  const bool term = separator == '+';
  const char* const data = text.data();
  const char* const at = data + (pos - 1);
  const bool has_op = *at == '+' || *at == '-' || (!term && (*at == '*' || *at == '/'));
  out.piece_start = pos;
  out.op_end = pos;
  out.op = has_op ? std::string_view(at, 1) : std::string_view(term ? "+" : "*");
  out.body_start = has_op ? pos + 1 : pos;
  // The body may be empty: it then begins at end, or at the character that
  // stops it.
  const char* const body = has_op ? at + 1 : at;
  const char* const end = data + len;
  const BodyScan scan = term ? scan_term_body(body, end) : scan_factor_body(body, end);
  const auto length = static_cast<std::size_t>(scan.end - body);
  out.piece_end = out.body_start + static_cast<int>(length) - 1;
  const int hat = scan.hat >= 0 ? scan.hat : split_power(std::string_view(body, length));
  if (hat > 0) {
    const auto base_length = static_cast<std::size_t>(hat - 1);
    out.base = std::string_view(body, base_length);
    out.exponent = std::string_view(body + hat, length - base_length - 1);
    out.base_end = out.body_start + hat - 2;
    out.exp_start = out.body_start + hat;
  } else {
    out.base = std::string_view(body, length);
    out.exponent = "1";
    out.base_end = out.piece_end;
    out.exp_start = out.piece_end + 1;
  }
  // Always make progress, even over a character no piece can hold.
  pos = out.piece_end + 1 > pos ? out.piece_end + 1 : pos + 1;
  return true;
}

bool next_piece(std::string_view text, int& pos, char separator, Piece& out) {
  PieceView view;
  if (!next_piece(text, pos, separator, view)) return false;
  static_cast<PiecePlace&>(out) = view;
  // The strings of out are assigned, not rebuilt: a caller's loop reuses
  // their storage.
  out.op.assign(view.op);
  out.base.assign(view.base);
  out.exponent.assign(view.exponent);
  return true;
}

// ---- splitting a term ----------------------------------------------------------------

bool drop_minus(std::string& text) {
  if (text.empty() || text[0] != '-') return false;
  text.erase(0, 1);
  return true;
}

bool power_parts(std::string_view text, std::string& base, std::string& exponent) {
  if (!top_level_holds_any(text, TopLevelScan::bits_of(kOperatorsAndPower))) {
    base = std::string(text);
    exponent = "1";
    return true;
  }
  const int hat = split_power(text);
  if (hat == 0) return false;
  base = std::string(text.substr(0, static_cast<std::size_t>(hat - 1)));
  exponent = std::string(text.substr(static_cast<std::size_t>(hat)));
  return true;
}

bool constant_parts(Context& cx, std::string_view term, std::string_view letters,
                    ConstantParts& out) {
  out = ConstantParts{};
  bool negative = !term.empty() && term[0] == '-';
  if (negative) out.multipliers = "-";
  int pos = 1;
  int factors = 0;
  bool found = false;
  PieceView f;
  while (next_piece(term, pos, '*', f)) {
    ++factors;
    const std::string text = f.text();
    const bool lettered = contains_any(text, letters);
    if (!lettered && f.op == "/") {
      out.divisors += "/" + text;
      found = true;
    } else if (!lettered) {
      out.multipliers += text + "*";
      found = true;
    } else {
      // The sign of the term is carried by the multipliers.
      out.variable_factors += (f.op == "/" ? "/" : "*") + text;
    }
  }
  return found && factors > 1;
}

bool product_parts(std::string_view term, ProductParts& out) {
  out = ProductParts{};
  int pos = 1;
  int factors = 0;
  bool joined_by_times = false;
  PieceView f;
  while (next_piece(term, pos, '*', f)) {
    ++factors;
    if (factors == 1) {
      out.first = f.text();
    } else {
      out.rest += f.op;
      append_power(out.rest, f.base, f.exponent);
      if (f.op == "*") joined_by_times = true;
    }
  }
  return factors >= 2 && joined_by_times;
}

bool quotient_parts(std::string_view term, QuotientParts& out, bool& negative) {
  out = QuotientParts{};
  // The term without a leading '-', viewed in place.
  std::string_view body = term;
  negative = !body.empty() && body[0] == '-';
  if (negative) body.remove_prefix(1);
  int pos = 1;
  PieceView f;
  while (next_piece(body, pos, '*', f)) {
    std::string& side = f.op == "/" ? out.denominator : out.numerator;
    // Both halves are products: a divisor of a divisor multiplies the
    // denominator, so the factors of each half are joined by "*".
    if (!side.empty()) side += "*";
    append_power(side, f.base, f.exponent);
  }
  return !out.numerator.empty() && !out.denominator.empty();
}

}  // namespace tangra
