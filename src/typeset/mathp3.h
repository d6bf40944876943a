// mathp3: two-dimensional layout and drawing of editor notation.
//
// An editor-notation string is laid out twice with the same steps: the
// measuring pass fills the layout records and the tables and finds, for each
// row (numerator, denominator, structured exponent, limit), the vertical
// shift that makes it sit where it must; the placing pass repeats the layout
// applying those shifts and centring quotient parts. Its records are the
// ones drawn, hit-tested and used for the cursor.
//
// Sections of this header:
//   records and tables      - LayoutRecord, QuotientEntry, BracketEntry
//   the layout object       - MathLayout (lay out, draw, hit-test, cursor)
//   drawing saved records   - draw_layout, vertical_box (used by the word layout)
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/user_channel.h"
#include "notation/editor_notation.h"
#include "ui/font.h"
#include "ui/framebuffer.h"

namespace tangra {

// ---- records and tables -----------------------------------------------------

// The root openers of editor notation as the layout records hold them.
inline constexpr unsigned char kSquareRoot = static_cast<unsigned char>(kRootSquare);
inline constexpr unsigned char kCubeRoot = static_cast<unsigned char>(kRootCube);

// Special glyphs of a maths font.
inline constexpr int kGlyphIntegralTop = 1;
inline constexpr int kGlyphIntegralBottom = 2;
inline constexpr int kGlyphLeftTop = 4;
inline constexpr int kGlyphLeftBottom = 5;
inline constexpr int kGlyphRightTop = 6;
inline constexpr int kGlyphRightBottom = 7;
inline constexpr int kGlyphIntegralStem = 10;
inline constexpr int kGlyphBracketStem = 11;
inline constexpr int kGlyphBracketStemOffset = 12;
inline constexpr int kGlyphRootCorrection = 14;
inline constexpr int kGlyphOverbar = 15;
inline constexpr int kGlyphPi = 126;
inline constexpr int kGlyphRadical = 128;
inline constexpr int kGlyphSmallThree = 129;
inline constexpr int kGlyphGapBox = 130;

// An opened bracket entry starts with these extents; the first enclosed row
// line replaces them. They lie beyond every row line, whatever the start of
// the layout: a maths word of a sentence is laid out from row line 0, so
// the row lines of its numerators and exponents are below 0, and an entry
// opened there must not keep a bottom of 0 (the fraction bar). They are far
// from the int limits, so that no arithmetic on them can overflow.
inline constexpr int kOpenEntryTop = std::numeric_limits<int>::max() / 4;
inline constexpr int kOpenEntryBottom = std::numeric_limits<int>::min() / 4;

// The editor-notation markers: never drawn, never under the cursor.
bool is_layout_marker(unsigned char c);

// One per position of the laid-out string (index 0 unused).
struct LayoutRecord {
  unsigned char character = 0;  // 0: the position got no place
  int font = 0;                 // font handle it is drawn in
  int left = 0;                 // x where the character starts
  int right = 0;                // x where the next character starts
  int top = 0;     // row line - font height; for a bracket-like character the
                   // highest row line it encloses
  int centre = 0;  // the row line; for a bracket-like character the lowest
                   // row line it encloses
  int partner = -1;   // bracket entry number this character opens or closes
  int root_end = 0;   // root opener: x where the overbar ends

  bool same_place(const LayoutRecord& o) const {
    return character == o.character && font == o.font && left == o.left && top == o.top &&
           centre == o.centre && root_end == o.root_end;
  }
};

struct QuotientEntry {
  int numerator_width = 0;
  int denominator_width = 0;
  int bar_y = 0;
  int start_x = 0;
  int wider() const { return numerator_width > denominator_width ? numerator_width
                                                                  : denominator_width; }
};

// A stretch of string positions, both ends included; empty when last < first.
struct Span {
  int first = 0;
  int last = -1;
  bool empty() const { return last < first; }
};

struct BracketEntry {
  char kind = '(';  // '(' bracket, '{' modulus, 'Z' integral, 'R' root
  int top = kOpenEntryTop;
  int bottom = kOpenEntryBottom;
  int x = 0;        // pen x where it was opened
  int opener = 0;   // string position of the opening character (0: none)
  int frame = 0;    // the row frame it was opened in (see MathLayout)
  Span lower;       // integral / evaluation limits: positions of the limits
  Span upper;
  bool empty() const { return top > bottom; }
};

// Smallest and largest row line used by a row.
struct RowExtent {
  int top = 0;
  int bottom = 0;
  void widen(int y) {
    if (y < top) top = y;
    if (y > bottom) bottom = y;
  }
  void widen(const RowExtent& o) {
    widen(o.top);
    widen(o.bottom);
  }
};

// Flags of lay_out / lay_out_and_draw.
inline constexpr int kCheckingMode = 1;  // report unmatched brackets and integrals
inline constexpr int kGapsOpen = 2;      // draw gaps as the gap box
inline constexpr int kFullRedraw = 4;    // draw every record, not only the changes

// ---- the layout object --------------------------------------------------------

class MathLayout {
 public:
  // The layout draws in the main font and the power font of the table; when
  // both handles are the same font it runs wholly in single-font mode.
  // Messages (checking mode, internal inconsistencies) go to channel.
  MathLayout(const FontTable& fonts, int main_font, int power_font, UserChannel& channel);

  void set_fonts(int main_font, int power_font);
  int main_font() const { return main_font_; }
  int power_font() const { return power_font_; }

  // Measuring and placing passes (no drawing) with the pen starting at
  // (start_x, row_line). Returns true when checking mode found a fault.
  bool lay_out(std::string_view text, int start_x, int row_line, int flags = 0);

  // Lays out and draws what changed since the previous drawing: erases the
  // old characters and fraction bars of the changed stretch in erase_colour
  // and draws the new ones in draw_colour. Returns the checking-mode fault flag.
  bool lay_out_and_draw(ui::Framebuffer& fb, std::string_view text, int start_x, int row_line,
                        int erase_colour, int draw_colour, int flags = 0);
  // Forgets the previous drawing, so the next one draws everything.
  void forget_drawing();

  // First position whose box holds the point and whose character is not a
  // marker; 0 when none.
  int character_at(int x, int y) const;
  // The cursor rectangle of a position (empty for a position without place).
  ui::Rect cursor_box(int pos) const;
  // Shows (reverse video) or removes the cursor at pos.
  void draw_cursor(ui::Framebuffer& fb, int pos, int text_colour, int background_colour,
                   bool shown, bool gaps_open = false) const;

  // Results of the last layout.
  int length() const { return static_cast<int>(text_.size()); }
  const std::string& text() const { return text_; }
  const LayoutRecord& record(int pos) const { return records_[static_cast<std::size_t>(pos)]; }
  const std::vector<LayoutRecord>& records() const { return records_; }
  const std::vector<QuotientEntry>& quotients() const { return quotients_; }
  const std::vector<BracketEntry>& entries() const { return entries_; }
  int start_x() const { return start_x_; }
  int row_line() const { return start_row_; }
  int pen_x() const { return pen_x_; }         // x reached at the end
  int max_x() const { return max_x_; }         // largest x reached
  const RowExtent& extent() const { return whole_extent_; }

 private:
  enum class Anchor { Top, Bottom };
  struct ShiftTable {
    std::vector<int> shifts;
    int count = 0;
  };

  // passes
  void run_pass(bool measuring);
  void TopToTail();
  // rows and their parts
  RowExtent lay_out_part(int from, int to, Anchor anchor, int target, ShiftTable& table);
  void lay_out_row(int from, int to);
  void lay_out_integrals(int from, int to);
  void lay_out_evaluations(int from, int to);
  void lay_out_powers(int from, int to);
  void lay_out_exponent(int caret, int from, int to);
  int lay_out_quotient(int percent, int to);  // returns the position of the close
  void lay_out_limits(const Span& lower, const Span& upper, int lower_target,
                      int upper_target, int x, int& width);
  // characters
  void place_marker(int pos);
  void place_char(int pos);
  void place_chars(int from, int to);
  // bracket stack
  int open_entry(char kind, int pos);
  int innermost(char kind) const;  // stack index of the innermost entry of kind, -1
  void close_orphans_above(int stack_index);
  void single_orphan(int entry_number, int stack_index);
  void merge_into_open(const BracketEntry& closed);
  void widen_entry(BracketEntry& e, int top, int bottom);
  void grow_open_entries(const RowExtent& ext);
  void close_bracket(int pos, char kind);
  void close_root(int pos);
  bool close_integral(int pos);
  // helpers
  unsigned char at(int pos) const;
  int font_now() const { return single_ ? power_font_ : main_font_; }
  int height_now() const;
  int width(int font, int code) const;
  int space_width() const { return width(font_now(), ' '); }
  int half_difference() const;
  int modulus_advance(int font) const;
  bool frame_ok(const BracketEntry& e) const { return !measuring_ || e.frame == frame_; }
  void report(std::string_view text);
  void fault_at(std::string_view text, int pos);
  // drawing
  void draw_changes(ui::Framebuffer& fb, int erase_colour, int draw_colour, bool gaps_open,
                    bool full);

  const FontTable& fonts_;
  int main_font_;
  int power_font_;
  UserChannel& channel_;

  std::string text_;
  int start_x_ = 0;
  int start_row_ = 0;
  int flags_ = 0;
  bool contains_integral_ = false;
  bool single_all_ = false;

  // pass state
  bool measuring_ = true;
  bool single_ = false;
  bool in_limits_ = false;
  bool fault_ = false;
  int pen_x_ = 0;
  int math_ROW = 0;  // the current row line
  int max_x_ = 0;
  int frame_ = 0;
  int frame_counter_ = 0;
  int row_stack_base_ = 0;
  int last_closed_ = 0;
  RowExtent extent_;
  RowExtent whole_extent_;
  std::vector<LayoutRecord> records_;
  std::vector<BracketEntry> entries_;  // index 0 unused; entry numbers from 1
  std::vector<int> BrackStack;         // entry numbers, innermost last
  std::vector<QuotientEntry> quotients_;
  int quotient_count_ = 0;
  ShiftTable rows_;
  ShiftTable exponents_;
  std::vector<int> reserved_limits_;   // by entry number, found when measuring

  // the previous drawing
  bool drawn_ = false;
  std::vector<LayoutRecord> previous_records_;
  std::vector<QuotientEntry> previous_quotients_;
};

// ---- drawing saved records ------------------------------------------------------

// The vertical box (from y, to y) of a record, used for the cursor,
// hit-testing and the size of maths words.
std::pair<int, int> vertical_box(const FontTable& fonts, const LayoutRecord& r);

// Draws one record (routine print_seq) offset by (dx, dy). Bracket-like
// characters without an entry are reported through channel and not drawn.
void print_seq(ui::Framebuffer& fb, const FontTable& fonts, const LayoutRecord& r, int dx,
               int dy, int colour, bool gaps_open, UserChannel* channel);
// The fraction bar of a quotient.
void draw_fraction_bar(ui::Framebuffer& fb, const QuotientEntry& q, int dx, int dy, int colour);
// Draws saved records (index 0 unused) and quotient bars offset by (dx, dy).
void draw_layout(ui::Framebuffer& fb, const FontTable& fonts,
                 const std::vector<LayoutRecord>& records,
                 const std::vector<QuotientEntry>& quotients, int dx, int dy, int colour,
                 bool gaps_open, UserChannel* channel);

}  // namespace tangra
