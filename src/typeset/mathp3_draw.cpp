// mathp3: drawing the layout records, redrawing only what changed,
// hit-testing and the cursor.
#include <algorithm>

#include "typeset/mathp3.h"

namespace tangra {

namespace {


void draw_glyph_code(ui::Framebuffer& fb, const Font& font, int code, int x, int y,
                     int colour) {
  // The glyph codes include control values and values above 127, so the single byte is passed with
  // an explicit length and not as a terminated string.
  const char c = static_cast<char>(code);
  draw_text(fb, x, y, font, colour, std::string_view(&c, 1));
}

// A bar is drawn only when its first y is above its second.
void stem(ui::Framebuffer& fb, int x0, int y0, int x1, int y1, int colour) {
  if (y0 < y1) fb.bar(x0, y0, x1, y1, colour);
}

// The y of a root's overbar.
int overbar_y(const LayoutRecord& r, int h, int w15) { return r.top - h / 2 - w15 - 2; }

// The columns a record's drawing may touch: its cell, and for a root the
// overbar up to its end.
std::pair<int, int> drawn_columns(const LayoutRecord& r) {
  // right is where the next character starts, so the cell ends one column before it. root_end is
  // itself the last x of the overbar and needs no such step.
  int right = r.right - 1;
  if ((r.character == kSquareRoot || r.character == kCubeRoot) && r.root_end > right)
    right = r.root_end;
  return {r.left, right};
}

}  // namespace

std::pair<int, int> vertical_box(const FontTable& fonts, const LayoutRecord& r) {
  const int h = fonts.height(r.font);
  switch (r.character) {
    case '(':
    case ')':
    case '{':
    case '}':
      return {r.top - h / 2, r.centre + h / 2};
    case 'Z':
      // The end glyphs of an integral are drawn a full font height beyond its row lines, and half
      // a glyph more has to fit. With top and centre both 100 and h 16 the box is 76 to 124.
      return {r.top - 3 * h / 2, r.centre + 3 * h / 2};
    case kSquareRoot:
    case kCubeRoot: {
      const Font* f = fonts.get(r.font);
      const int w15 = f ? f->glyph_width(kGlyphOverbar) : 0;
      return {r.top - h / 2 - w15 - 2, r.centre + h / 2};
    }
    default: {
      // For an ordinary character top is the row line less the font height, so this centres the
      // box on the row line: top 84 and centre 100 give 92 to 108.
      const int half = (r.centre - r.top) / 2;
      return {r.top + half, r.centre + half};
    }
  }
}

void print_seq(ui::Framebuffer& fb, const FontTable& fonts, const LayoutRecord& r, int dx,
               int dy, int colour, bool gaps_open, UserChannel* channel) {
  const unsigned char c = r.character;
  // Erasing works by calling this routine again with the same record in the erase colour, so what
  // is drawn may depend only on the record, the font and gaps_open.
  if (c == 0 || is_layout_marker(c)) return;
  const Font* font = fonts.get(r.font);
  if (!font) return;
  const int h = font->height;
  const int x = r.left + dx;
  const int top = r.top + dy;
  const int centre = r.centre + dy;
  // This has meaning only for brackets, where top and centre are the highest and lowest enclosed
  // row lines. When they are equal the plain one-piece glyph is enough.
  const bool tall = r.top != r.centre;
  auto w = [font](int code) { return font->glyph_width(code); };
  auto unidentified = [&](std::string_view text) {
    if (channel) channel->show_message(text);
  };

  switch (c) {
    case '&':
      if (gaps_open) draw_glyph_code(fb, *font, kGlyphGapBox, x, centre, colour);
      return;
    case '@':
    case '|':
      return;
    case '(':
      if (r.partner < 0) return unidentified("Error identifying left bracket in print_seq");
      if (!tall) return draw_glyph_code(fb, *font, '(', x, centre, colour);
      draw_glyph_code(fb, *font, kGlyphLeftTop, x, top, colour);
      draw_glyph_code(fb, *font, kGlyphLeftBottom, x, centre, colour);
      // The stem fills the space between the two end glyphs, half a font height in from each row
      // line: 80 and 120 with h 16 give 88 to 112. If the row lines are closer than a font height,
      // stem draws nothing.
      stem(fb, x + w(kGlyphBracketStemOffset), top + h / 2,
           x + w(kGlyphBracketStemOffset) + w(kGlyphBracketStem), centre - h / 2, colour);
      return;
    case ')': {
      if (r.partner < 0) return unidentified("Error identifying right brac in print_seq ");
      if (!tall) return draw_glyph_code(fb, *font, ')', x, centre, colour);
      draw_glyph_code(fb, *font, kGlyphRightTop, x, top, colour);
      draw_glyph_code(fb, *font, kGlyphRightBottom, x, centre, colour);
      // The stem mirrors that of the left bracket within a cell as wide as the left glyph, the
      // width place_char also advances by. With x 50, cell width 8, offset 2 and stem 2, the left
      // stem runs from 52 to 54 and this one from 53 to 55.
      const int right = x + w(kGlyphLeftTop) - w(kGlyphBracketStemOffset) - 1;
      stem(fb, right - w(kGlyphBracketStem), top + h / 2, right, centre - h / 2, colour);
      return;
    }
    case 'Z': {
      if (r.partner < 0) return unidentified("Error identifying integral in print_seq");
      draw_glyph_code(fb, *font, kGlyphIntegralTop, x, top - h, colour);
      draw_glyph_code(fb, *font, kGlyphIntegralBottom, x, centre + h, colour);
      const int x0 = x + w(kGlyphIntegralTop) / 2 - w(kGlyphIntegralStem) / 2 - 1;
      stem(fb, x0, top - h / 2, x0 + w(kGlyphIntegralStem), centre + h / 2, colour);
      return;
    }
    case '{':
    case '}': {
      if (r.partner < 0)
        return unidentified(c == '{' ? "Error identifying left modulus in print_seq"
                                     : "Error identifying right modulus in print_seq");
      const int w11 = w(kGlyphBracketStem);
      // This is the distance to the far x of the bar: a width of 3 gives 2, while 0 and 1 both
      // give 0, so the far x never falls left of x0.
      const int thickness = w11 < 2 ? 0 : w11 - 1;
      const int x0 = x + w(kGlyphBracketStemOffset);
      stem(fb, x0, top - h / 2, x0 + thickness, centre + h / 2, colour);
      return;
    }
    case kSquareRoot:
    case kCubeRoot: {
      if (r.partner < 0) return unidentified("Error identifying root in print_seq");
      const int w15 = w(kGlyphOverbar);
      // The same height is used by vertical_box, so the cursor and hit-testing take in the
      // overbar; change the two together.
      const int bar_y = overbar_y(r, h, w15) + dy;
      draw_glyph_code(fb, *font, kGlyphRadical, x, centre, colour);
      if (c == kCubeRoot) draw_glyph_code(fb, *font, kGlyphSmallThree, x, bar_y + h / 2, colour);
      const int stem_x = x + w(kGlyphRadical) - w(kGlyphRootCorrection) - w15 - 1;
      stem(fb, stem_x, bar_y, stem_x + w15, centre - h / 2, colour);
      const int over_x = x + w(kGlyphRadical) - w(kGlyphRootCorrection) - w15;
      const int end = r.root_end + dx;
      // The overbar starts one column right of stem_x. A root whose root_end was never set, or
      // lies before that start, gets no overbar.
      if (end >= over_x) fb.bar(over_x, bar_y, end, bar_y + w15, colour);
      return;
    }
    default:
      draw_glyph_code(fb, *font, c, x, centre, colour);
      return;
  }
}

namespace {
// The bar spans the glyph columns of the wider part: from one pixel in
// from the quotient's start to the last column before the closing gap. A
// bar two pixels in and ending four short of the width leaves a quotient
// of single characters (1/x, x/2) over a stub of three pixels that reads
// as a minus sign, and leaves the last glyph of a wider part uncovered.
int bar_first(const QuotientEntry& q) { return q.start_x + 1; }
int bar_last(const QuotientEntry& q, int wider) { return q.start_x + wider - 2; }
}  // namespace

void draw_fraction_bar(ui::Framebuffer& fb, const QuotientEntry& q, int dx, int dy,
                       int colour) {
  const int x0 = bar_first(q) + dx;
  const int x1 = bar_last(q, q.wider()) + dx;
  // A part too narrow for a bar gives x1 below x0 and draws nothing: start 20 and width 2 give 21
  // to 20. A width of 9 gives 21 to 27.
  if (x1 >= x0) fb.line(x0, q.bar_y + dy, x1, q.bar_y + dy, colour);
}

void draw_layout(ui::Framebuffer& fb, const FontTable& fonts,
                 const std::vector<LayoutRecord>& records,
                 const std::vector<QuotientEntry>& quotients, int dx, int dy, int colour,
                 bool gaps_open, UserChannel* channel) {
  for (std::size_t i = 1; i < records.size(); ++i)
    print_seq(fb, fonts, records[i], dx, dy, colour, gaps_open, channel);
  for (const QuotientEntry& q : quotients) draw_fraction_bar(fb, q, dx, dy, colour);
}

// ---- redrawing ---------------------------------------------------------------------

void MathLayout::forget_drawing() {
  // The next drawing is then a full one, which erases nothing, so old pixels stay unless the
  // caller clears the area.
  drawn_ = false;
  previous_records_.clear();
  previous_quotients_.clear();
}

bool MathLayout::lay_out_and_draw(ui::Framebuffer& fb, std::string_view text, int start_x,
                                  int row_line, int erase_colour, int draw_colour, int flags) {
  const bool fault = lay_out(text, start_x, row_line, flags);
  // The comparison needs the previous records, so they are replaced only after drawing. drawn_ is
  // likewise read here before it is set below.
  draw_changes(fb, erase_colour, draw_colour, (flags & kGapsOpen) != 0,
               (flags & kFullRedraw) != 0 || !drawn_);
  previous_records_ = records_;
  previous_quotients_ = quotients_;
  drawn_ = true;
  return fault;
}

void MathLayout::draw_changes(ui::Framebuffer& fb, int erase_colour, int draw_colour,
                              bool gaps_open, bool full) {
  const int new_len = length();
  if (full) {
    draw_layout(fb, fonts_, records_, quotients_, 0, 0, draw_colour, gaps_open, &channel_);
    return;
  }
  const int old_len = static_cast<int>(previous_records_.size()) - 1;
  auto old_at = [&](int p) -> const LayoutRecord& {
    return previous_records_[static_cast<std::size_t>(p)];
  };

  // The changed stretch: unchanged leading positions, then unchanged
  // trailing positions counted from the ends.
  int first = 1;
  // same_place also compares top, centre and root_end, so a bracket that grew or a root that got
  // longer counts as changed even if its x did not move.
  while (first <= old_len && first <= new_len && old_at(first).same_place(record(first)))
    ++first;
  // Stopping at first keeps a position from being counted in both runs. If the middle of three
  // characters is replaced by one of equal width, first is 2, tail is 1, and only position 2 is
  // erased and drawn. A deletion can leave the new stretch empty.
  int tail = 0;
  while (old_len - tail >= first && new_len - tail >= first &&
         old_at(old_len - tail).same_place(record(new_len - tail)))
    ++tail;
  const int old_last = old_len - tail;
  const int new_last = new_len - tail;

  // All erasing comes before any drawing, since erasing a character may damage neighbours that
  // stay. No channel is passed, so a record without a partner is not reported again while being
  // erased.
  for (int p = first; p <= old_last; ++p)
    print_seq(fb, fonts_, old_at(p), 0, 0, erase_colour, gaps_open, nullptr);

  // Fraction bars: erase those that moved; of one that only changed width,
  // erase the part that no longer belongs to it.
  std::vector<std::pair<int, int>> erased;  // columns where something was erased
  const std::size_t nq = quotients_.size();
  for (std::size_t i = 0; i < previous_quotients_.size(); ++i) {
    const QuotientEntry& was = previous_quotients_[i];
    // Bars are paired by their index in the table, so a quotient inserted earlier makes the later
    // ones count as moved and they are erased whole.
    if (i >= nq || was.bar_y != quotients_[i].bar_y || was.start_x != quotients_[i].start_x) {
      draw_fraction_bar(fb, was, 0, 0, erase_colour);
      erased.push_back({bar_first(was), bar_last(was, was.wider())});
    } else if (was.wider() > quotients_[i].wider()) {
      // With start 20 and a width going from 30 to 24, the old bar ends at 48 and the new one at
      // 42, so 43 to 48 is erased. The max keeps the erasing from starting left of the old bar.
      const int from = std::max(bar_first(was), bar_last(was, quotients_[i].wider()) + 1);
      const int to = bar_last(was, was.wider());
      if (to >= from) fb.line(from, was.bar_y, to, was.bar_y, erase_colour);
      erased.push_back({from, to});
    }
  }

  // Unchanged characters that share columns with something erased are drawn again.
  for (int p = first; p <= old_last; ++p)
    if (old_at(p).character != 0) erased.push_back(drawn_columns(old_at(p)));
  // Only columns are compared, not heights, so a character above or below the erased place is
  // drawn again too. That costs some drawing but cannot miss damage within those columns. The list
  // must be complete before this is used.
  auto overlaps_erased = [&](const LayoutRecord& r) {
    const auto [left, right] = drawn_columns(r);
    for (const auto& [from, to] : erased)
      if (left <= to && from <= right) return true;
    return false;
  };
  for (int p = 1; p <= new_len; ++p) {
    const bool in_stretch = p >= first && p <= new_last;
    if (in_stretch || overlaps_erased(record(p)))
      print_seq(fb, fonts_, record(p), 0, 0, draw_colour, gaps_open, &channel_);
  }
  // Bars come last, after the characters. An unchanged bar is drawn again only if its columns meet
  // an erased range, for instance when a character of its numerator was replaced.
  for (std::size_t i = 0; i < nq; ++i) {
    const QuotientEntry& q = quotients_[i];
    const bool same = i < previous_quotients_.size() &&
                      previous_quotients_[i].bar_y == q.bar_y &&
                      previous_quotients_[i].start_x == q.start_x &&
                      previous_quotients_[i].wider() == q.wider();
    bool touched = false;
    for (const auto& [from, to] : erased)
      if (bar_first(q) <= to && from <= bar_last(q, q.wider())) touched = true;
    if (!same || touched) draw_fraction_bar(fb, q, 0, 0, draw_colour);
  }
}

// ---- hit-testing and the cursor -------------------------------------------------------

int MathLayout::character_at(int x, int y) const {
  for (int p = 1; p <= length(); ++p) {
    const LayoutRecord& r = record(p);
    if (r.character == 0 || is_layout_marker(r.character)) continue;
    // Both edges count, and the x where one character ends is where the next starts. For
    // neighbours at 20 to 28 and 28 to 36, x 28 yields the earlier position, provided y fits its
    // box.
    if (x < r.left || x > r.right) continue;
    const auto [from, to] = vertical_box(fonts_, r);
    if (y >= from && y <= to) return p;
  }
  return 0;
}

ui::Rect MathLayout::cursor_box(int pos) const {
  if (pos < 1 || pos > length() || record(pos).character == 0) return {};
  const LayoutRecord& r = record(pos);
  const auto [from, to] = vertical_box(fonts_, r);
  // The rectangle starts one pixel left of the character: left 20 and right 28 give a start of 19
  // and a width of 9. A placed marker, whose left and right are equal, still gets a width of 1.
  return {r.left - 1, from + 1, r.right - r.left + 1, to - from + 1};
}

void MathLayout::draw_cursor(ui::Framebuffer& fb, int pos, int text_colour,
                             int background_colour, bool shown, bool gaps_open) const {
  const ui::Rect box = cursor_box(pos);
  if (box.empty()) return;
  // The box is filled first and the character drawn over it in the opposite colour; the other
  // order would cover the character. Removing the cursor is the same step with the colours
  // exchanged.
  fb.bar(box.left, box.top, box.right(), box.bottom(), shown ? text_colour : background_colour);
  print_seq(fb, fonts_, record(pos), 0, 0, shown ? background_colour : text_colour, gaps_open,
            &channel_);
}

}  // namespace tangra
