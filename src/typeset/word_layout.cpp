// Word layout of descriptions: maths-word detection, word sizes, line
// breaking and drawing.
#include "typeset/word_layout.h"

#include <algorithm>
#include <array>

#include "core/internal_error.h"

namespace tangra {

namespace {

// These are settled before the scan, which would call some of them mathematics: "a" and "I" as
// single allowed letters, "(" as a bracket.
constexpr std::array<std::string_view, 9> kPlainWords = {"a",  "(",  ")", ".", ",",
                                                         ").", "),", "I", "A"};
constexpr std::array<std::string_view, 3> kMathsWords = {"=", "e", "C"};
constexpr std::string_view kMathsAtOnce = "=<>+-*/^~";
constexpr std::string_view kSubstitutionLetters = "uvwxyz";
constexpr std::string_view kMathsCharacters =
    "ZIDQ[,]()SNCOTALGERHB.d@abcdeJ|~1234567890.";

bool in(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

bool is_number_word(std::string_view w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.';
  });
}

// The answer depends on the context's variables, so the same word can be mathematics in one
// context and plain in another.
bool is_letter_of(const Context& cx, char c) {
  return in(cx.variables, c) || in(kSubstitutionLetters, c);
}

// The search goes on after each replacement, so a single call only halves a run of blanks: @@@@
// becomes @@.
void replace_every(std::string& s, std::string_view find, std::string_view repl) {
  for (std::size_t at = 0; (at = s.find(find, at)) != std::string::npos; at += repl.size())
    s.replace(at, find.size(), repl);
}

bool is_punctuation(std::string_view w) { return w == "." || w == ","; }

}  // namespace

// Fixed lists and numbers are settled first, then the characters are scanned from the left. An
// operator decides for mathematics only if no foreign character came before it: x-axis is
// mathematics, while left-hand is plain as long as l is not a variable.
bool is_maths_word(const Context& cx, std::string_view word) {
  for (std::string_view p : kPlainWords)
    if (word == p) return false;
  for (std::string_view m : kMathsWords)
    if (word == m) return true;
  if (is_number_word(word)) return true;

  bool evidence = false;
  const std::size_t n = word.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = word[i];
    if (in(kMathsAtOnce, c)) return true;
    if (!is_letter_of(cx, c) && !in(kMathsCharacters, c)) return false;
    const char next = i + 1 < n ? word[i + 1] : 0;
    const char second = i + 2 < n ? word[i + 2] : 0;
    if (c == '(' || c == ')' || c == '[' || c == ']') evidence = true;
    if (c == 'D' && second == '(') evidence = true;
    if (c == 'I' && second == '[') evidence = true;
    if (c == 'Q' && next == '[') evidence = true;
    if (c == 'd' && next != 0 && (is_letter_of(cx, next) || next == '_')) evidence = true;
  }
  // Allowed letters alone prove nothing in a longer word: "bad" stays plain, while dx has its
  // evidence from the d before a letter.
  if (evidence || n == 1) return true;
  if (n == 2) return word[1] == '.' || word[1] == ',';
  return false;
}

std::string normalise_word_blanks(std::string_view editor_text) {
  // The pairs are applied in order, each over the whole string: x@_@y becomes x_@y and then x_y.
  // The pair for @@ comes again at the end because one pass can leave doubles.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kBlanks = {{
      {"@@", "@"}, {"@|", "|"}, {"|@", "|"}, {"@*@", "@"}, {"@_", "_"}, {"_@", "_"},
      {"@!", "!"}, {"@?", "?"}, {"%@", "%"}, {"^@", "^"}, {"[@", "["}, {",@", ","},
      {"@@", "@"},
  }};
  std::string s(editor_text);
  for (const auto& [find, repl] : kBlanks) replace_every(s, find, repl);
  if (!s.empty() && s.back() == '@') s.pop_back();
  return s;
}

// cx and fonts are kept by reference and must outlive this object; the converter is owned.
WordLayout::WordLayout(Context& cx, const FontTable& fonts, int description_font,
                       int main_font, int power_font, WordConverter converter)
    : cx_(cx),
      fonts_(fonts),
      description_font_(description_font),
      main_font_(main_font),
      power_font_(power_font),
      converter_(std::move(converter)) {}

// ---- word size ---------------------------------------------------------------------

Word WordLayout::get_word_size(std::string_view word, const ui::Rect& box) {
  // A maths word whose conversion fails comes back with maths false and is then measured as plain
  // text.
  if (is_maths_word(cx_, word)) {
    Word w = maths_word(word, box);
    if (w.maths) return w;
  }
  Word w;
  w.text.assign(word);
  w.width = fonts_.text_width(description_font_, word);
  w.ascent = w.descent = fonts_.height(description_font_) / 2;
  return w;
}

Word WordLayout::maths_word(std::string_view word, const ui::Rect& box) {
  Word w;
  w.text.assign(word);
  // Final commas are kept from the converter but stay in w.text.
  std::string_view bare = word;
  while (!bare.empty() && bare.back() == ',') bare.remove_suffix(1);
  std::string editor;
  try {
    editor = normalise_word_blanks(converter_ ? converter_(cx_, bare) : std::string(bare));
  } catch (const InternalError&) {
    return w;  // shown by the conversion; the word stays plain
  }

  MathLayout layout(fonts_, main_font_, power_font_, *cx_.channel);
  // The position is provisional. It is stored in the word so that draw_word can shift the records:
  // laid out at x 20 and drawn at 150, they move by 130.
  w.start_x = box.left + kMathsWordIndent;
  w.row_line = box.top + box.height / 2;
  layout.lay_out(editor, w.start_x, w.row_line);

  // y grows downwards, and both limits start at the row line so that neither extent can be
  // negative. With the row line at 50 and boxes from 38 to 57, ascent is 12 and descent 7.
  int highest = w.row_line, lowest = w.row_line;
  for (int p = 1; p <= layout.length(); ++p) {
    const LayoutRecord& r = layout.record(p);
    if (r.character == 0) {
      cx_.channel->show_message("y_top = -1 for element #", p);
      continue;
    }
    if (is_layout_marker(r.character)) continue;
    const auto [from, to] = vertical_box(fonts_, r);
    highest = std::min(highest, from);
    lowest = std::max(lowest, to);
  }
  w.maths = true;
  w.width = layout.pen_x() - w.start_x;
  w.ascent = w.row_line - highest;
  w.descent = lowest - w.row_line;
  w.layout = layout.records();
  w.quotients = layout.quotients();
  w.length = layout.length();
  w.quotient_count = static_cast<int>(w.quotients.size()) - 1;
  return w;
}

// ---- line breaking -------------------------------------------------------------------

namespace {

// The words of a text: split at spaces (and line feeds); a word that was
// only a carriage return marks a paragraph end.
struct RawWord {
  std::string text;
  // When set, text is empty and the entry only forces the next word onto a new line.
  bool paragraph_end = false;
};

std::vector<RawWord> split_words(std::string_view text) {
  std::vector<RawWord> out;
  std::size_t i = 0;
  // The bound includes text.size() so that the last piece goes through the same steps; empty
  // pieces from repeated spaces are dropped.
  while (i <= text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
    std::string w(text.substr(i, j - i));
    const bool had_return = !w.empty() && w.back() == '\r';
    if (had_return) w.pop_back();
    const bool line_feed = j < text.size() && text[j] == '\n';
    if (!w.empty()) out.push_back({w, false});
    // A return attached to a word is only stripped, unless a line feed follows: "a\r\nb" ends a
    // paragraph after a, "a\r b" does not.
    if ((had_return && w.empty()) || line_feed) out.push_back({"", true});
    i = j + 1;
  }
  return out;
}

}  // namespace

bool WordLayout::lay_out_text(std::string_view text, int line_width, int max_height,
                              TextLayout& out, bool all_lines) {
  // Emptied before the length test, so a refused text leaves no lines from an earlier call.
  out = {};
  if (static_cast<int>(text.size()) > kMaxDisplayText) {
    cx_.channel->show_message(kTextTooLong);
    return false;
  }
  lay_out_words(text, line_width, max_height, out, all_lines);
  return true;
}

void WordLayout::lay_out_long_text(std::string_view text, int line_width, TextLayout& out) {
  out = {};
  // The height of 0 does not stop the layout, because all_lines is true.
  lay_out_words(text, line_width, 0, out, true);
}

void WordLayout::lay_out_words(std::string_view text, int line_width, int max_height,
                               TextLayout& out, bool all_lines) {
  const int half = fonts_.height(description_font_) / 2;
  const ui::Rect box{0, 0, line_width, max_height};

  Line line;
  line.ascent = 5;  // the first line starts lower than the others
  line.descent = 0;
  bool first_word = true;
  bool paragraph_end = false;
  bool sentence_end = false;

  auto finish_line = [&](Line& l) {
    // The gap counted after the last word is taken off, so that centring uses the words alone.
    if (!l.words.empty()) l.width -= kWordGap;
    out.total_height += l.ascent + l.descent + kLineGap;
    out.lines.push_back(std::move(l));
  };
  // Starts a new line; false when the layout must stop.
  auto new_line = [&]() {
    // The line in hand is not yet in out and another is about to begin, hence the 2. On this stop
    // the line in hand keeps its words and is added after the loop.
    if (out.line_count() + 2 >= kMaxLines) {
      cx_.channel->show_message(kTooManyWords);
      return false;
    }
    finish_line(line);
    line = Line{};
    line.ascent = line.descent = half;
    // Height is tested after the finished line is added, so the line that crosses max_height is
    // kept.
    return all_lines || out.total_height <= max_height;
  };
  auto place = [&](Word w, int punctuation_width, bool followed_by_punctuation) {
    const bool punctuation = is_punctuation(w.text) && !w.maths;
    // Room for a split-off mark is reserved with its word, so that the two stay together. At
    // line_width 200, a line of 150 with a word of 38, a mark of 3 and the gap of 10 comes to 201
    // and breaks.
    const bool too_wide =
        !punctuation && line.width + punctuation_width + w.width + kWordGap > line_width;
    // Each sentence and paragraph starts a new line. The first word is exempt, or an empty line
    // would come before it.
    if (!first_word && (too_wide || static_cast<int>(line.words.size()) >= kMaxWordsPerLine ||
                        paragraph_end || sentence_end)) {
      if (!new_line()) return false;
    }
    // A standing '.' or ',' goes against the word before it.
    if (punctuation && !line.words.empty() && line.words.back().gap_after) {
      // Testing gap_after first keeps the gap from being subtracted twice.
      line.words.back().gap_after = false;
      line.width -= kWordGap;
    }
    w.gap_after = !followed_by_punctuation;
    line.width += w.width + (w.gap_after ? kWordGap : 0);
    line.ascent = std::max(line.ascent, w.ascent);
    line.descent = std::max(line.descent, w.descent);
    line.words.push_back(std::move(w));
    first_word = false;
    paragraph_end = false;
    return true;
  };

  for (const RawWord& raw : split_words(text)) {
    if (raw.paragraph_end) {
      paragraph_end = true;
      continue;
    }
    std::string main_part = raw.text;
    std::string split_off;
    // back() is valid here, since split_words gives empty text only to paragraph ends. One mark is
    // split off at most, so "x.," leaves "x." as the word.
    if (!is_punctuation(main_part) && (main_part.back() == '.' || main_part.back() == ',')) {
      split_off = std::string(1, main_part.back());
      main_part.pop_back();
    }
    Word main_word = get_word_size(main_part, box);
    Word punctuation;
    if (!split_off.empty()) punctuation = get_word_size(split_off, box);
    if (!place(std::move(main_word), split_off.empty() ? 0 : punctuation.width,
               !split_off.empty()))
      break;
    // Must be reset before the split-off mark is placed; a value left from the previous sentence
    // would push the mark onto a line of its own.
    sentence_end = main_part == ".";
    if (!split_off.empty()) {
      if (!place(std::move(punctuation), 0, false)) break;
      // The full stop of "i.e." does not end the line.
      sentence_end = split_off == "." && main_part != "i.e";
    }
  }
  // The line being filled is kept, also when the layout stopped early.
  if (!line.words.empty() || out.lines.empty()) finish_line(line);
}

// ---- drawing ------------------------------------------------------------------------

void WordLayout::draw_word(ui::Framebuffer& fb, const Word& w, int x, int y, int colour) const {
  if (w.maths) {
    draw_layout(fb, fonts_, w.layout, w.quotients, x - w.start_x, y - w.row_line, colour, false,
                cx_.channel);
    return;
  }
  if (const Font* f = fonts_.get(description_font_)) draw_text(fb, x, y, *f, colour, w.text);
}

void WordLayout::draw_lines(ui::Framebuffer& fb, const TextLayout& text, int first_line,
                            const ui::Rect& area, int placement, int colour,
                            int background) const {
  if (area.empty()) return;
  // The view is narrowed to the area while drawing and must be put back before returning.
  const ui::Rect saved_view = fb.view();
  fb.set_view(area);
  fb.bar(area.left, area.top, area.right(), area.bottom(), background);

  int height = 0;
  for (int i = std::max(0, first_line); i < text.line_count(); ++i) {
    const Line& l = text.lines[static_cast<std::size_t>(i)];
    height += l.ascent + l.descent + kLineGap;
  }
  // Free space is shared out by placement: with 60 pixels free the text starts 30 down, or 20 for
  // one third and 40 for two thirds. One third wins if both flags are set.
  const int free = area.height - height;
  int y = area.top + free / 2;
  if (placement & kPlaceOneThird) y = area.top + free / 3;
  else if (placement & kPlaceTwoThirds) y = area.top + 2 * free / 3;
  // Text taller than the area starts at the top, so that its beginning is what shows.
  if (y + height > area.top + area.height || (placement & kPlaceTop)) y = area.top;

  const int half = fonts_.height(description_font_) / 2;
  for (int i = std::max(0, first_line); i < text.line_count(); ++i) {
    const Line& l = text.lines[static_cast<std::size_t>(i)];
    int x = area.left;
    // Indent takes precedence over centring, and placement 0 keeps to the left edge.
    if (placement & kPlaceIndent) x = area.left + indent_;
    else if (placement != 0) x = area.left + (area.width - l.width) / 2;
    y += l.ascent;
    // Decided before y moves on: a line whose row line plus half a font height reaches the bottom
    // is still drawn, and then the loop ends.
    const bool last = y + half >= area.bottom();
    for (const Word& w : l.words) {
      draw_word(fb, w, x, y, colour);
      x += w.width + (w.gap_after ? kWordGap : 0);
    }
    y += l.descent + kLineGap;
    if (last) break;
  }
  fb.set_view(saved_view);
}

bool WordLayout::show_text(ui::Framebuffer& fb, std::string_view text, const ui::Rect& area,
                           int placement, int colour, int background) {
  TextLayout layout;
  // The indent is taken off the line width, so that indented lines break before the area's right
  // edge.
  const int width = area.width - ((placement & kPlaceIndent) ? indent_ : 0);
  if (!lay_out_text(text, width, area.height, layout)) return false;
  draw_lines(fb, layout, 0, area, placement, colour, background);
  return true;
}

int WordLayout::expression_width(std::string_view expression) {
  // Takes the same route as show_expression, including the fall-back to plain text, so the
  // measured width is the drawn one. The empty box does no harm, since width is relative to
  // start_x.
  const Word w = maths_word(expression, {0, 0, 0, 0});
  return w.maths ? w.width : get_word_size(expression, {0, 0, 0, 0}).width;
}

void WordLayout::show_expression(ui::Framebuffer& fb, std::string_view expression,
                                 const ui::Rect& area, int placement, int colour,
                                 int background) {
  TextLayout layout;
  Line line;
  Word w = maths_word(expression, area);
  if (!w.maths) w = get_word_size(expression, area);
  // This single line bypasses finish_line, so its width must not include a gap.
  w.gap_after = false;
  line.width = w.width;
  line.ascent = w.ascent;
  line.descent = w.descent;
  line.words.push_back(std::move(w));
  layout.total_height = line.ascent + line.descent + kLineGap;
  layout.lines.push_back(std::move(line));
  draw_lines(fb, layout, 0, area, placement, colour, background);
}

}  // namespace tangra
