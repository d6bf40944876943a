// mathp3: the measuring and placing passes of the maths layout.
//
// Sections:
//   helpers            - character access, fonts, messages
//   passes             - lay_out, run_pass, TopToTail
//   rows               - lay_out_part, lay_out_row, integrals, evaluation limits,
//                        powers, exponents, quotients, limits
//
// Placing characters and the bracket stack are in mathp3_brackets.cpp.
//
// Row frames: in the measuring pass a part (numerator, denominator,
// structured exponent, limit) is laid out unshifted, so its row lines are not
// yet final. Every part therefore runs in a frame of its own, and in the
// measuring pass characters widen only the bracket entries of their own
// frame; when the part is done its shifted extent widens the entries of the
// enclosing frame. In the placing pass every row line is final and the
// frames play no part.
#include "typeset/mathp3.h"

#include <algorithm>
#include <cstdlib>

namespace tangra {

namespace {

constexpr int kQuotientGap = 4;        // bar to nearest row line, beyond h/2
constexpr int kQuotientGapSingle = 1;  // the same inside an exponent or limit

bool is_closing_bracket(unsigned char c) { return c == ')' || c == '}'; }

// Characters that make an exponent a row of its own.
constexpr std::string_view kExponentStructure = "^_Z(){}Q";

}  // namespace

bool is_layout_marker(unsigned char c) {
  return c != 0 && kCursorSkipMarkers.find(static_cast<char>(c)) != std::string_view::npos;
}

// ---- helpers -----------------------------------------------------------------

MathLayout::MathLayout(const FontTable& fonts, int main_font, int power_font,
                       UserChannel& channel)
    : fonts_(fonts), main_font_(main_font), power_font_(power_font), channel_(channel) {}

void MathLayout::set_fonts(int main_font, int power_font) {
  main_font_ = main_font;
  power_font_ = power_font;
  forget_drawing();
}

unsigned char MathLayout::at(int pos) const {
  if (pos < 1 || pos > length()) return 0;
  return static_cast<unsigned char>(text_[static_cast<std::size_t>(pos - 1)]);
}

int MathLayout::height_now() const { return fonts_.height(font_now()); }

int MathLayout::width(int font, int code) const {
  const Font* f = fonts_.get(font);
  return f ? f->glyph_width(code) : 0;
}

// A modulus bar is drawn w12 right of its x; the same room stands on its
// right, so that the bar touches neither neighbour.
int MathLayout::modulus_advance(int font) const {
  return width(font, kGlyphBracketStem) + 2 * width(font, kGlyphBracketStemOffset);
}

int MathLayout::half_difference() const {
  if (single_) return 0;
  return std::abs(fonts_.height(main_font_) - fonts_.height(power_font_)) / 2;
}

// Internal inconsistencies are told once, in the placing pass.
void MathLayout::report(std::string_view text) {
  if (!measuring_) channel_.show_message(text);
}

void MathLayout::fault_at(std::string_view text, int pos) {
  if (measuring_ || !(flags_ & kCheckingMode)) return;
  const LayoutRecord& r = records_[static_cast<std::size_t>(pos)];
  channel_.point_at(text, r.left, r.centre);
  fault_ = true;
}

// ---- passes --------------------------------------------------------------------

bool MathLayout::lay_out(std::string_view text, int start_x, int row_line, int flags) {
  text_.assign(text);
  start_x_ = start_x;
  start_row_ = row_line;
  flags_ = flags;
  fault_ = false;
  contains_integral_ = text_.find('Z') != std::string::npos;
  single_all_ = main_font_ == power_font_;
  rows_ = {};
  exponents_ = {};
  reserved_limits_.clear();
  quotients_.clear();
  run_pass(true);
  run_pass(false);
  TopToTail();
  return fault_;
}

void MathLayout::run_pass(bool measuring) {
  measuring_ = measuring;
  records_.assign(text_.size() + 1, LayoutRecord{});
  entries_.assign(1, BracketEntry{});
  BrackStack.clear();
  quotient_count_ = 0;
  rows_.count = 0;
  exponents_.count = 0;
  single_ = single_all_;
  in_limits_ = false;
  pen_x_ = start_x_;
  math_ROW = start_row_;
  max_x_ = start_x_;
  frame_ = 0;
  frame_counter_ = 0;
  row_stack_base_ = 0;
  last_closed_ = 0;
  extent_ = {math_ROW, math_ROW};
  lay_out_row(1, length());
  whole_extent_ = extent_;
}

// Bracket-like records take the extent of their entry, so that drawing knows
// the height to stretch them to.
void MathLayout::TopToTail() {
  for (int pos = 1; pos <= length(); ++pos) {
    LayoutRecord& r = records_[static_cast<std::size_t>(pos)];
    if (r.partner < 1 || r.character == 'd') continue;
    if (r.partner >= static_cast<int>(entries_.size())) {
      channel_.show_message("Error in TopToTail() ");
      continue;
    }
    const BracketEntry& e = entries_[static_cast<std::size_t>(r.partner)];
    r.top = e.top;
    r.centre = e.bottom;
  }
}

// ---- rows ------------------------------------------------------------------------

// Lays out a part as a row of its own on the current row line. The measuring
// pass records the shift that puts the part's lowest (Anchor::Bottom) or
// highest (Anchor::Top) row line on target; the placing pass applies it.
// Returns the part's extent, shifted.
RowExtent MathLayout::lay_out_part(int from, int to, Anchor anchor, int target,
                                   ShiftTable& table) {
  const int index = table.count++;
  if (static_cast<int>(table.shifts.size()) <= index) table.shifts.resize(index + 1, 0);
  const int saved_row = math_ROW;
  if (!measuring_) math_ROW += table.shifts[static_cast<std::size_t>(index)];

  const RowExtent outer = extent_;
  const int outer_frame = frame_;
  frame_ = ++frame_counter_;
  extent_ = {math_ROW, math_ROW};
  lay_out_row(from, to);
  RowExtent part = extent_;
  frame_ = outer_frame;

  if (measuring_) {
    const int shift = target - (anchor == Anchor::Bottom ? part.bottom : part.top);
    table.shifts[static_cast<std::size_t>(index)] = shift;
    part.top += shift;
    part.bottom += shift;
    grow_open_entries(part);
  }
  extent_ = outer;
  extent_.widen(part);
  math_ROW = saved_row;
  return part;
}

// A partner found in the text counts only when it lies within [.., to].
static int within(int pos, int to) { return pos <= to ? pos : 0; }

void MathLayout::lay_out_row(int from, int to) {
  const int saved_base = row_stack_base_;
  row_stack_base_ = static_cast<int>(BrackStack.size());
  int p = from;
  while (p <= to) {
    const int q = find_outside_powers(text_, p, to, '%');
    if (q == 0) {
      lay_out_integrals(p, to);
      break;
    }
    lay_out_integrals(p, q - 1);
    p = lay_out_quotient(q, to) + 1;
  }
  // Entries opened in this row and still open are orphans.
  while (static_cast<int>(BrackStack.size()) > row_stack_base_)
    single_orphan(BrackStack.back(), static_cast<int>(BrackStack.size()) - 1);
  row_stack_base_ = saved_base;
}

// The limits group [lower,upper] that starts at open; false when it is not
// well formed.
static bool split_limits(const std::string& s, int open, int to, Span& lower, Span& upper,
                         int& close) {
  if (open > to || s[static_cast<std::size_t>(open - 1)] != kLimitsOpen) return false;
  const int comma = within(limits_separator(s, open), to);
  if (comma == 0) return false;
  close = within(limits_close(s, comma), to);
  if (close == 0) return false;
  lower = {open + 1, comma - 1};
  upper = {comma + 1, close - 1};
  return true;
}

void MathLayout::lay_out_integrals(int from, int to) {
  int p = from;
  while (p <= to) {
    const int z = find_outside_powers(text_, p, to, 'Z');
    if (z == 0) {
      lay_out_evaluations(p, to);
      return;
    }
    lay_out_evaluations(p, z);
    p = z + 1;
    Span lower, upper;
    int close = 0;
    if (!split_limits(text_, z + 1, to, lower, upper, close)) continue;
    const int entry = records_[static_cast<std::size_t>(z)].partner;
    if (entry > 0) {
      entries_[static_cast<std::size_t>(entry)].lower = lower;
      entries_[static_cast<std::size_t>(entry)].upper = upper;
      if (!measuring_ && entry < static_cast<int>(reserved_limits_.size()))
        pen_x_ += reserved_limits_[static_cast<std::size_t>(entry)];
    }
    place_marker(z + 1);
    place_marker(lower.last + 1);
    place_marker(close);
    p = close + 1;
  }
}

void MathLayout::lay_out_evaluations(int from, int to) {
  int p = from;
  while (p <= to) {
    const int q = find_outside_powers(text_, p, to, 'Q');
    if (q == 0) {
      lay_out_powers(p, to);
      return;
    }
    lay_out_powers(p, q);
    p = q + 1;
    Span lower, upper;
    int close = 0;
    if (!split_limits(text_, q + 1, to, lower, upper, close)) continue;
    place_marker(q + 1);
    place_marker(lower.last + 1);
    place_marker(close);
    // The limits stand beside the bracket entry that closed last.
    int top = math_ROW, bottom = math_ROW;
    if (last_closed_ > 0) {
      const BracketEntry& e = entries_[static_cast<std::size_t>(last_closed_)];
      top = e.top;
      bottom = e.bottom;
    }
    const int hp = fonts_.height(power_font_);
    const int c = half_difference();
    int width = 0;
    lay_out_limits(lower, upper, bottom + hp + c, top - hp - c, pen_x_, width);
    pen_x_ += width;
    if (pen_x_ > max_x_) max_x_ = pen_x_;
    p = close + 1;
  }
}

// Lays out both limits in single-font mode from x, the lower one with its
// highest row line at lower_target, the upper one with its lowest row line
// at upper_target. width is the wider of the two; the pen is left at x.
void MathLayout::lay_out_limits(const Span& lower, const Span& upper, int lower_target,
                                int upper_target, int x, int& width) {
  const bool saved_single = single_;
  const bool saved_limits = in_limits_;
  const int saved_row = math_ROW;
  single_ = true;
  in_limits_ = true;

  pen_x_ = x;
  math_ROW = lower_target;
  lay_out_part(lower.first, lower.last, Anchor::Top, lower_target, rows_);
  const int lower_width = pen_x_ - x;

  pen_x_ = x;
  math_ROW = upper_target;
  lay_out_part(upper.first, upper.last, Anchor::Bottom, upper_target, rows_);
  const int upper_width = pen_x_ - x;

  width = std::max(lower_width, upper_width);
  pen_x_ = x;
  math_ROW = saved_row;
  single_ = saved_single;
  in_limits_ = saved_limits;
}

void MathLayout::lay_out_powers(int from, int to) {
  int p = from;
  while (p <= to) {
    const int caret = find_outside_powers(text_, p, to, '^');
    if (caret == 0) {
      place_chars(p, to);
      return;
    }
    place_chars(p, caret - 1);
    place_marker(caret);
    int close = within(power_close(text_, caret), to);
    const int last = close ? close - 1 : to;
    lay_out_exponent(caret, caret + 1, last);
    if (close) place_marker(close);
    p = last + 2;
  }
}

void MathLayout::lay_out_exponent(int caret, int from, int to) {
  const int row_preserve = math_ROW;
  const int index = exponents_.count;
  const int shift = (!measuring_ && index < static_cast<int>(exponents_.shifts.size()))
                        ? exponents_.shifts[static_cast<std::size_t>(index)]
                        : 0;
  const int hp = fonts_.height(power_font_);

  // The raised row line: half a power-font height above the row line, or
  // above the top of a bracketed base.
  int raised = math_ROW + shift;
  const unsigned char base = at(caret - 1);
  if (is_closing_bracket(base)) {
    const int entry = records_[static_cast<std::size_t>(caret - 1)].partner;
    if (entry > 0) raised = entries_[static_cast<std::size_t>(entry)].top + shift;
  }
  raised -= hp / 2;

  const bool saved_single = single_;
  single_ = true;
  bool structured = false;
  for (int p = from; p <= to; ++p)
    if (kExponentStructure.find(static_cast<char>(at(p))) != std::string_view::npos)
      structured = true;

  // The row line of the exponent (lay_out_part applies the shift itself, so
  // a structured exponent starts from the unshifted line).
  const int exponent_row = structured ? raised - shift : raised;
  math_ROW = exponent_row;
  if (structured) {
    lay_out_part(from, to, Anchor::Bottom, raised, exponents_);
  } else {
    ++exponents_.count;
    if (static_cast<int>(exponents_.shifts.size()) < exponents_.count)
      exponents_.shifts.resize(static_cast<std::size_t>(exponents_.count), 0);
    for (int p = from; p <= to; ++p) {
      if (at(p) == '^') report("Error, hat in printable index");
      place_char(p);
    }
    extent_.widen(raised);
  }
  single_ = saved_single;
  // Laying out the exponent must hand its row line back unchanged; only then
  // does lowering it by the raise bring the row line back to its value before
  // the exponent.
  const int row_after = math_ROW - (exponent_row - row_preserve);
  if (row_after != row_preserve) {
    report("Error, row_preserve = " + std::to_string(row_preserve) +
           " math_ROW = " + std::to_string(row_after));
  }
  math_ROW = row_preserve;
}

int MathLayout::lay_out_quotient(int percent, int to) {
  const int divider = within(quotient_divider(text_, percent), to);
  const int close = divider ? within(quotient_close(text_, divider), to) : 0;
  if (divider == 0 || close == 0) {
    // Not a well-formed quotient: the rest is plain text.
    lay_out_integrals(percent + 1, to);
    place_marker(percent);
    return to;
  }
  const int index = quotient_count_++;
  if (static_cast<int>(quotients_.size()) <= index) quotients_.resize(index + 1);
  // Nested quotients may grow the table: look the entry up again after each part.
  const QuotientEntry measured = quotients_[static_cast<std::size_t>(index)];

  const int g = single_ ? kQuotientGapSingle : kQuotientGap;
  const int h = height_now();
  const int row = math_ROW;
  const int start = pen_x_;

  // In the placing pass the narrower part is padded with whole spaces.
  int numerator_pad = 0, denominator_pad = 0;
  if (!measuring_) {
    const int space = std::max(1, space_width());
    const int k = (std::abs(measured.numerator_width - measured.denominator_width) / 2) / space;
    (measured.numerator_width < measured.denominator_width ? numerator_pad : denominator_pad) =
        k * space;
  }

  place_marker(percent);
  pen_x_ = start + numerator_pad;
  math_ROW = row - h / 2 - g;
  lay_out_part(percent + 1, divider - 1, Anchor::Bottom, row - h / 2 - g, rows_);
  const int numerator_width = pen_x_ - start - numerator_pad;

  place_marker(divider);
  records_[static_cast<std::size_t>(divider)].left = start;
  pen_x_ = start + denominator_pad;
  math_ROW = row + h / 2 + g;
  lay_out_part(divider + 1, close - 1, Anchor::Top, row + h / 2 + g, rows_);
  const int denominator_width = pen_x_ - start - denominator_pad;
  math_ROW = row;

  QuotientEntry& q = quotients_[static_cast<std::size_t>(index)];
  if (measuring_) {
    q.numerator_width = numerator_width;
    q.denominator_width = denominator_width;
  }
  q.bar_y = row;
  q.start_x = start;
  pen_x_ = start + q.wider();
  if (pen_x_ > max_x_) max_x_ = pen_x_;
  place_marker(close);
  return close;
}

}  // namespace tangra
