// mathp3: placing characters and the bracket stack (brackets, moduli,
// roots and integrals open and close entries; orphans are closed at the end
// of their row).
#include <algorithm>

#include "typeset/mathp3.h"

namespace tangra {

namespace {

constexpr int kRootRoom = 4;  // room above a radicand for the overbar

}  // namespace

// ---- characters ---------------------------------------------------------------------

void MathLayout::place_marker(int pos) {
  // A marker takes no width, so left and right both equal the pen. It widens neither the row
  // extent nor an open bracket, and pen_x_ stays as it was.
  if (pos < 1 || pos > length()) return;
  LayoutRecord& r = records_[static_cast<std::size_t>(pos)];
  r.character = at(pos);
  r.font = font_now();
  r.left = r.right = pen_x_;
  r.top = math_ROW - height_now();
  r.centre = math_ROW;
  r.partner = -1;
}

void MathLayout::place_chars(int from, int to) {
  for (int p = from; p <= to; ++p) place_char(p);
}

void MathLayout::place_char(int pos) {
  const unsigned char c = at(pos);
  if (c == '?' || c == '!' || c == '%' || c == '^') {
    place_marker(pos);
    return;
  }
  LayoutRecord& r = records_[static_cast<std::size_t>(pos)];
  const int font = font_now();
  const int h = height_now();
  r.character = c;
  r.font = font;
  r.left = pen_x_;
  r.top = math_ROW - h;
  r.centre = math_ROW;
  r.partner = -1;

  // Only the innermost entry takes the row line here; outer ones receive it when that entry closes
  // and is merged into them. This comes before the switch, so an opener counts towards the entry
  // around it and a closer towards the entry it closes. While measuring, frame_ok limits growth to
  // entries opened in the current frame.
  if (!BrackStack.empty()) {
    BracketEntry& inner = entries_[static_cast<std::size_t>(BrackStack.back())];
    if (frame_ok(inner)) widen_entry(inner, math_ROW, math_ROW);
  }

  int advance = 0;
  switch (c) {
    case 'Q':
      break;
    case '@':
    case '&':
    case '|':
      advance = space_width();
      break;
    case '(':
      r.partner = open_entry('(', pos);
      advance = width(font, kGlyphLeftTop);
      break;
    case '{':
      r.partner = open_entry('{', pos);
      advance = modulus_advance(font);
      break;
    case ')':
      close_bracket(pos, '(');
      advance = width(font, kGlyphLeftTop);
      break;
    case '}':
      close_bracket(pos, '{');
      advance = modulus_advance(font);
      break;
    case kSquareRoot:
    case kCubeRoot:
      r.partner = open_entry('R', pos);
      advance = width(font, kGlyphRadical);
      break;
    case '#':
      close_root(pos);
      advance = space_width();
      break;
    case 'Z':
      for (int n : BrackStack) {
        BracketEntry& e = entries_[static_cast<std::size_t>(n)];
        if (!frame_ok(e)) continue;
        if (e.kind == '(') widen_entry(e, math_ROW - h, math_ROW + h);
        else widen_entry(e, math_ROW, math_ROW);
      }
      r.partner = open_entry('Z', pos);
      advance = width(font, kGlyphIntegralTop);
      extent_.widen(math_ROW - h);
      extent_.widen(math_ROW + h);
      break;
    case 'd':
      if (contains_integral_ && !in_limits_ && close_integral(pos)) {
        // A gap stands before the d of an integral.
        const int space = space_width();
        // left is set again from pen_x_ because close_integral may have moved the pen to make room
        // for the limits.
        r.left = pen_x_ + space;
        advance = width(font, 'd') + space;
      } else {
        advance = width(font, 'd');
      }
      break;
    default:
      advance = width(font, c);
      break;
  }
  // One pixel separates neighbours: a width of 7 at pen 20 moves the pen to 28, where the next
  // character starts. Even Q, with no advance, takes this pixel.
  pen_x_ += advance + 1;
  r.right = pen_x_;
  extent_.widen(math_ROW);
  if (pen_x_ > max_x_) max_x_ = pen_x_;
}

// ---- bracket stack ------------------------------------------------------------------

int MathLayout::open_entry(char kind, int pos) {
  // The stack holds entry numbers and not references, because push_back may move the table. For
  // the same reason a BracketEntry reference must not be kept across a call that can open an
  // entry.
  BracketEntry e;
  e.kind = kind;
  e.x = pen_x_;
  e.opener = pos;
  e.frame = frame_;
  entries_.push_back(e);
  const int number = static_cast<int>(entries_.size()) - 1;
  BrackStack.push_back(number);
  return number;
}

int MathLayout::innermost(char kind) const {
  // The search stops at row_stack_base_, so a closing character cannot pair with an opener that
  // lies below the base of the current row.
  for (int i = static_cast<int>(BrackStack.size()) - 1; i >= row_stack_base_; --i)
    if (entries_[static_cast<std::size_t>(BrackStack[static_cast<std::size_t>(i)])].kind == kind)
      return i;
  return -1;
}

void MathLayout::widen_entry(BracketEntry& e, int top, int bottom) {
  if (top < e.top) e.top = top;
  if (bottom > e.bottom) e.bottom = bottom;
}

void MathLayout::grow_open_entries(const RowExtent& ext) {
  for (int n : BrackStack) {
    BracketEntry& e = entries_[static_cast<std::size_t>(n)];
    if (frame_ok(e)) widen_entry(e, ext.top, ext.bottom);
  }
}

void MathLayout::merge_into_open(const BracketEntry& closed) {
  // The closed entry is already off the stack here, so its extents go only to the entries still
  // open around it.
  for (int n : BrackStack) {
    BracketEntry& e = entries_[static_cast<std::size_t>(n)];
    if (frame_ok(e)) widen_entry(e, closed.top, closed.bottom);
  }
}

void MathLayout::close_orphans_above(int stack_index) {
  // Each call pops one entry even when it reports an inconsistency, so the loop ends. With four
  // entries and stack_index 1, entries 3 and 2 are closed in that order and entry 1 is left on
  // top.
  while (static_cast<int>(BrackStack.size()) - 1 > stack_index)
    single_orphan(BrackStack.back(), static_cast<int>(BrackStack.size()) - 1);
}

// Closes the entry at the top of the stack that found no partner.
void MathLayout::single_orphan(int entry_number, int stack_index) {
  BrackStack.pop_back();
  if (entry_number == 0) {
    report("Warning; BrackStack[ loop ] == NULL, loop = " + std::to_string(stack_index));
    return;
  }
  if (entry_number < 0 || entry_number >= static_cast<int>(entries_.size())) {
    report("Error, brack_id is -1 in single_orphan()");
    return;
  }
  BracketEntry& e = entries_[static_cast<std::size_t>(entry_number)];
  const LayoutRecord& opener = records_[static_cast<std::size_t>(e.opener)];
  if (e.kind == '(') fault_at("Mistake; this left bracket has no matching right bracket.", e.opener);
  if (e.kind == 'Z') fault_at("Mistake; integral does not have a following 'd'.", e.opener);
  // An orphan modulus drops whatever it enclosed and shrinks to its own row line. An empty entry
  // does the same, which replaces its opening extents with real ones.
  if (e.kind == '{' || e.empty()) e.top = e.bottom = opener.centre;
  if (e.kind == 'R') records_[static_cast<std::size_t>(e.opener)].root_end = pen_x_;
  merge_into_open(e);
  last_closed_ = entry_number;
}

void MathLayout::close_bracket(int pos, char kind) {
  LayoutRecord& r = records_[static_cast<std::size_t>(pos)];
  const int index = innermost(kind);
  if (index < 0) {
    if (kind == '(')
      fault_at("Mistake; this right bracket has no matching left bracket.", pos);
    // An unmatched closer gets an entry of its own, one row line high, with itself as opener. It
    // never goes on the stack, but it gives the record a partner, without which print_seq would
    // refuse to draw it.
    BracketEntry own;
    own.kind = kind;
    own.top = own.bottom = math_ROW;
    own.x = pen_x_;
    own.opener = pos;
    own.frame = frame_;
    entries_.push_back(own);
    r.partner = static_cast<int>(entries_.size()) - 1;
    last_closed_ = r.partner;
    return;
  }
  // Entries opened inside the pair and still open are closed first, which leaves the matching
  // entry on top for the pop below.
  close_orphans_above(index);
  const int number = BrackStack.back();
  BrackStack.pop_back();
  BracketEntry& e = entries_[static_cast<std::size_t>(number)];
  if (e.empty()) e.top = e.bottom = math_ROW;
  merge_into_open(e);
  r.partner = number;
  last_closed_ = number;
}

void MathLayout::close_root(int pos) {
  const int index = innermost('R');
  if (index < 0) {
    report("check out orphan root for char width");
    return;
  }
  close_orphans_above(index);
  const int number = BrackStack.back();
  BrackStack.pop_back();
  BracketEntry& root = entries_[static_cast<std::size_t>(number)];
  if (root.empty()) root.top = root.bottom = math_ROW;
  // The overbar needs its thickness and some room above the radicand: a top of 50 and an overbar
  // of 1 give 45. An enclosing root takes 45 as its top and so puts its own room at 40, which
  // keeps nested overbars apart. An enclosing integral takes the bare top.
  const int room = root.top - width(font_now(), kGlyphOverbar) - kRootRoom;
  for (int n : BrackStack) {
    BracketEntry& e = entries_[static_cast<std::size_t>(n)];
    if (!frame_ok(e)) continue;
    widen_entry(e, e.kind == 'Z' ? root.top : room, root.bottom);
  }
  extent_.widen(room);
  extent_.widen(root.bottom);
  records_[static_cast<std::size_t>(pos)].partner = number;
  last_closed_ = number;
  if (root.opener < 1 || root.opener > length() || !is_root_opener(static_cast<char>(at(root.opener)))) {
    report("Can't find head of root in mathp3");
    return;
  }
  // The pen has not yet advanced over the closing character, so the overbar ends where that
  // character starts.
  records_[static_cast<std::size_t>(root.opener)].root_end = pen_x_;
}

// Closes the innermost integral at a d and lays out its limits; false when
// the d is a plain letter.
bool MathLayout::close_integral(int pos) {
  if (BrackStack.empty() || static_cast<int>(BrackStack.size()) <= row_stack_base_) return false;
  // Directly inside an open root a d is a plain letter; otherwise the root would be closed as an
  // orphan to reach the integral outside it. An open bracket or modulus gives no such protection
  // and is closed as an orphan.
  if (entries_[static_cast<std::size_t>(BrackStack.back())].kind == 'R') return false;
  const int index = innermost('Z');
  if (index < 0) return false;
  close_orphans_above(index);
  const int number = BrackStack.back();
  BrackStack.pop_back();
  BracketEntry& closed = entries_[static_cast<std::size_t>(number)];
  if (closed.empty()) closed.top = closed.bottom = math_ROW;
  // A copy: laying out the limits may open entries and move the table.
  const BracketEntry z = closed;
  const int h = height_now();
  for (int n : BrackStack) {
    BracketEntry& e = entries_[static_cast<std::size_t>(n)];
    if (frame_ok(e)) widen_entry(e, z.top - h, z.bottom + h);
  }
  records_[static_cast<std::size_t>(pos)].partner = number;
  last_closed_ = number;

  // The targets lie beyond the ends of the sign. With z at 100 to 100, h 16, hp 10 and c 3, the
  // lower limit aims at 129 and the upper at 71.
  const int hp = fonts_.height(power_font_);
  const int c = half_difference();
  const int saved_pen = pen_x_;
  int reserved = 0;
  // The row's extent takes in the limits, so that they keep clear of a
  // fraction bar.
  lay_out_limits(z.lower, z.upper, z.bottom + h + hp + c, z.top - h - hp - c,
                 z.x + width(font_now(), kGlyphIntegralTop), reserved);
  pen_x_ = saved_pen;
  if (static_cast<int>(reserved_limits_.size()) <= number)
    reserved_limits_.resize(static_cast<std::size_t>(number) + 1, 0);
  // Only the measuring pass stores the reserved width and moves the pen by it. The table is
  // indexed by entry number, so both passes have to open entries in the same order.
  if (measuring_) {
    reserved_limits_[static_cast<std::size_t>(number)] = reserved;
    pen_x_ += reserved;
  }
  return true;
}

}  // namespace tangra
