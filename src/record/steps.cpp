// The step-building operations of the solution record.
#include "record/steps.h"

#include <cctype>
#include <cstring>
#include <functional>

#include "core/expression_text.h"
#include "core/internal_error.h"

namespace tangra {

namespace {

// Empties a step as a new Step is, the two texts keeping their storage: the
// same slots are begun and taken back thousands of times in a solve.
void clear_step(Step& s) {
  // Every field by name: a field added to Step does not compile here until
  // it is reset too.
  auto& [description, expression, depth, kind, root_display] = s;
  description.clear();
  expression.clear();
  depth = 0;
  kind = 0;
  root_display = false;
}

}  // namespace

void start_step(Context& cx, int kind) {
  SolutionRecord& r = cx.record;
  if (r.current + 1 >= kMaxSteps) internal_error(cx, err::steps_start);
  ++r.current;
  ++r.steps_started;
  Step& s = r.at(r.current);
  clear_step(s);
  s.kind = kind;
}

void build_descrip(Context& cx, std::initializer_list<std::string_view> pieces) {
  SolutionRecord& r = cx.record;
  if (pieces.size() > static_cast<std::size_t>(kMaxDescripPieces))
    internal_error(cx, err::description_pieces);
  std::size_t size = 0;
  for (auto p : pieces) size += p.size();
  if (size > static_cast<std::size_t>(kMaxDescripLen))
    internal_error(cx, err::description_too_long);
  if (r.current >= kMaxSteps) {
    --r.current;
    internal_error(cx, err::steps_build_description);
  }
  if (r.current < 0) return;
  // Written in the step's own storage; the step was just begun, so no piece
  // is its old description.
  std::string& text = r.at(r.current).description;
  text.resize(size);
  char* out = text.data();
  for (auto p : pieces) {
    if (p.empty()) continue;  // an empty view may have no data
    std::memcpy(out, p.data(), p.size());
    out += p.size();
  }
  r.last_description = r.current;
}

void concat(Context& cx, std::string& out, std::initializer_list<std::string_view> pieces) {
  if (pieces.size() > static_cast<std::size_t>(kMaxConcatPieces))
    internal_error(cx, err::concat_pieces);
  std::string text;
  for (auto p : pieces) text += p;
  check_fits(cx, text.size(), err::concat_too_long);
  out = std::move(text);
}

void set_depth(Context& cx, int depth) {
  SolutionRecord& r = cx.record;
  if (r.current >= kMaxSteps) {
    --r.current;
    internal_error(cx, err::steps_set_depth);
  }
  if (r.current >= 0) r.at(r.current).depth = depth;
}

void set_expression(Context& cx, std::string_view text, bool continued) {
  SolutionRecord& r = cx.record;
  if (r.current >= kMaxSteps) {
    --r.current;
    internal_error(cx, err::steps_set_expression);
  }
  if (r.current < 0) return;
  Step& s = r.at(r.current);
  const std::string_view mark = continued ? kContinuationMark : "";
  s.expression.resize(mark.size() + text.size());
  char* out = s.expression.data();
  if (!mark.empty()) std::memcpy(out, mark.data(), mark.size());
  if (!text.empty()) std::memcpy(out + mark.size(), text.data(), text.size());
  s.root_display = cx.root_display;
  r.last_expression = r.current;
}

void record_step(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                 std::string_view expression, int depth, bool continued) {
  start_step(cx, kind);
  build_descrip(cx, sentence);
  set_depth(cx, depth);
  set_expression(cx, expression, continued);
}

void truncate_steps(Context& cx, int index) {
  SolutionRecord& r = cx.record;
  if (index < -1) index = -1;
  for (int i = index + 1; i <= r.current && i < kMaxSteps; ++i) clear_step(r.at(i));
  if (r.current > index) r.current = index;
  if (r.last_description > index) r.last_description = index;
  if (r.last_expression > index) r.last_expression = index;
}

void free_steps(Context& cx) { truncate_steps(cx, -1); }

void reset_record(Context& cx) {
  free_steps(cx);
  cx.record.steps_started = 0;
}

// ---- change checks ------------------------------------------------------------------

namespace {

// The pattern is old or a part of it, and views it.
struct PatternAndReplacement {
  std::string_view pattern;
  std::string replacement;
};

// A reciprocal stands in a product as a division, so 1/x is searched as /x.
// Whether the first occurrence of an old text that begins with its own
// minus sign follows an operand: replacing it by a bracket would then take
// the operator away ("a-(b-c)-d+e" must not become "a-(b-c)(-d+e)").
bool takes_operator_away(std::string_view whole, const std::string& old, int pos) {
  if (old.empty() || old[0] != '-') return false;
  const int at = find_plain(whole, old, pos < 1 ? 1 : pos);
  if (at <= 1) return false;
  const char before = whole[static_cast<std::size_t>(at - 2)];
  return before != '(' && before != '[' && before != ',';
}

// An old text that begins with its own minus sign behind an operand is a run
// of terms ("x-x^3*4-5": "-x^3*4"). The context test of substitute_once
// would take the operand in front for a function name or variable and
// reject it, so such a run is replaced directly where it ends at a term
// boundary. False when there is no such place.
bool replace_signed_terms(Context& cx, int pos, std::string& out, const std::string& old,
                          const std::string& repl, const std::string& whole) {
  if (!takes_operator_away(whole, old, pos)) return false;
  for (int at = find_plain(whole, old, pos < 1 ? 1 : pos); at != 0;
       at = find_plain(whole, old, at + 1)) {
    const std::size_t end = static_cast<std::size_t>(at - 1) + old.size();
    const char after = end < whole.size() ? whole[end] : '\0';
    if (after != '\0' && after != '+' && after != '-' && after != ')' && after != ',' &&
        after != ']')
      continue;
    std::string result = whole.substr(0, static_cast<std::size_t>(at - 1)) + repl + whole.substr(end);
    check_fits(cx, result.size(), err::substitute_rest);
    out = std::move(result);
    return true;
  }
  return false;
}

// lead + "(" + text + ")", built in one piece of storage.
std::string bracketed(std::string_view lead, std::string_view text) {
  std::string out;
  out.reserve(lead.size() + text.size() + 2);
  out += lead;
  out += '(';
  out += text;
  out += ')';
  return out;
}

PatternAndReplacement make_pattern(const std::string& old, const std::string& neu,
                                   std::string_view whole, int pos) {
  if (old.rfind("1/", 0) == 0) {
    if (single_term(old)) return {std::string_view(old).substr(1), bracketed("*", neu)};
    return {old, neu};
  }
  if (takes_operator_away(whole, old, pos)) return {old, bracketed("+", neu)};
  return {old, bracketed("", neu)};
}

// The step the caller began is dropped: its pattern is not in the whole.
void discard_current_step(Context& cx) {
  SolutionRecord& r = cx.record;
  if (r.current < 0) return;
  clear_step(r.at(r.current));
  --r.current;
  if (r.last_description > r.current) r.last_description = r.current;
  if (r.last_expression > r.current) r.last_expression = r.current;
}

// As many '(' as ')', counted in one pass.
bool brackets_balance(std::string_view text) {
  int open_less_close = 0;
  for (char c : text) open_less_close += (c == '(') - (c == ')');
  return open_less_close == 0;
}

void store_step(Context& cx, std::string& whole, std::string& result, int depth, int same_error,
                int bracket_error) {
  set_depth(cx, depth);
  set_expression(cx, result, true);
  if (result == whole) internal_error(cx, same_error);
  if (bracket_error != 0 && !brackets_balance(result)) internal_error(cx, bracket_error);
  whole = std::move(result);
}

}  // namespace

namespace {

// The whole expression with old rewritten into neu as change_ok does it.
// False when old is not found in whole.
bool changed_whole(Context& cx, int pos, const std::string& whole, std::string_view old_in,
                   std::string_view new_in, std::string& result) {
  std::string old(old_in), neu(new_in);
  normalise(cx, old);
  normalise(cx, neu);
  const PatternAndReplacement pr = make_pattern(old, neu, whole, pos);
  if (find_from(cx, whole, pr.pattern, 1) == 0) return false;
  result.clear();
  if (!replace_signed_terms(cx, pos, result, old, pr.replacement, whole))
    substitute_once(cx, pos, result, pr.pattern, pr.replacement, whole);
  normalise(cx, result);
  return true;
}

// Whether the change change_shows kept is the one changed_whole would work
// out now: the same texts from the first position, with the same settings
// that normalising and the context test read and the same recursion budget.
bool shown_change_fits(const Context& cx, int pos, const std::string& whole, std::string_view old,
                       std::string_view neu) {
  const Context::ShownChange& shown = cx.shown_change;
  return shown.kept && pos == 1 && shown.stack_used == cx.stack_used && shown.whole == whole &&
         shown.old == old && shown.neu == neu && shown.variables == cx.variables &&
         shown.function_letters == cx.function_letters &&
         shown.keep_function_brackets == cx.keep_function_brackets;
}

void keep_shown_change(Context& cx, const std::string& whole, std::string_view old,
                       std::string_view neu, std::string&& result) {
  Context::ShownChange& shown = cx.shown_change;
  shown.kept = true;
  shown.whole = whole;
  shown.old = old;
  shown.neu = neu;
  shown.variables = cx.variables;
  shown.function_letters = cx.function_letters;
  shown.keep_function_brackets = cx.keep_function_brackets;
  shown.stack_used = cx.stack_used;
  shown.result = std::move(result);
}

}  // namespace

bool change_ok(Context& cx, int pos, std::string& whole, std::string_view old_in,
               std::string_view new_in, int depth) {
  std::string result;
  if (shown_change_fits(cx, pos, whole, old_in, new_in)) {
    // Serves once: whole is about to become the result.
    cx.shown_change.kept = false;
    result = std::move(cx.shown_change.result);
  } else if (!changed_whole(cx, pos, whole, old_in, new_in, result)) {
    discard_current_step(cx);
    return true;
  }
  store_step(cx, whole, result, depth, err::change_unchanged, err::change_brackets);
  return true;
}

namespace {

// Begins the step and runs the change check that records it.
template <typename ChangeCheck>
bool record_through(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                    ChangeCheck change_check) {
  start_step(cx, kind);
  build_descrip(cx, sentence);
  return change_check();
}

}  // namespace

bool record_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                   std::string& whole, std::string_view old, std::string_view neu, int depth,
                   int pos) {
  return record_through(cx, kind, sentence,
                        [&] { return change_ok(cx, pos, whole, old, neu, depth); });
}

bool record_term_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                        std::string& whole, std::string_view old, std::string& neu, int depth) {
  return record_through(cx, kind, sentence, [&] { return change_ok3(cx, whole, old, neu, depth); });
}

bool record_every_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                         std::string& whole, std::string_view old, std::string_view neu,
                         int depth) {
  return record_through(cx, kind, sentence, [&] { return change_ok4(cx, whole, old, neu, depth); });
}

void record_known_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                         std::string& whole, std::string& changed, int depth) {
  start_step(cx, kind);
  build_descrip(cx, sentence);
  store_step(cx, whole, changed, depth, err::change_unchanged, err::change_brackets);
}

bool change_shows(Context& cx, const std::string& whole, std::string_view old,
                  std::string_view neu) {
  std::string result;
  if (!changed_whole(cx, 1, whole, old, neu, result) || result == whole) return false;
  // A change that shows is recorded next, as a rule asks in order to record.
  keep_shown_change(cx, whole, old, neu, std::move(result));
  return true;
}

bool change_ok_first(Context& cx, std::string& whole, std::string_view old, std::string_view neu,
                     int depth) {
  return change_ok(cx, 1, whole, old, neu, depth);
}

namespace {

// Whether the character in front of position at (0-based) of text is an
// operand, so that a group put there needs an operator of its own.
bool follows_operand(std::string_view text, std::size_t at) {
  if (at == 0) return false;
  const char before = text[at - 1];
  return before != '(' && before != '[' && before != ',';
}

// whole with every occurrence of pattern that ends a term (the end of the
// text, or "+", "-" or ")" behind it; with factors_too also "*" or "/")
// replaced by replacement_at(position).
std::string replace_term_ends(Context& cx, const std::string& whole, std::string_view pattern,
                              const std::function<std::string(std::size_t)>& replacement_at,
                              bool factors_too) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = whole.find(pattern); at != std::string::npos;
       at = whole.find(pattern, at + 1)) {
    if (at < from) continue;
    const std::size_t end = at + pattern.size();
    const char after = end < whole.size() ? whole[end] : '\0';
    const bool term_end = after == '\0' || after == '+' || after == '-' || after == ')';
    if (!term_end && !(factors_too && (after == '*' || after == '/'))) continue;
    result.append(whole, from, at - from);
    result += replacement_at(at);
    check_fits(cx, result.size(), after == '\0' ? err::change3_unchanged
                                                 : err::replace_all_replacement);
    from = end;
  }
  result.append(whole, from, std::string::npos);
  check_fits(cx, result.size(), err::replace_all_rest);
  return result;
}

}  // namespace

bool change_ok3(Context& cx, std::string& whole, std::string_view old_in, std::string& neu,
                int depth) {
  std::string old(old_in), next(neu);
  normalise(cx, old);
  normalise(cx, next);
  const PatternAndReplacement pr = make_pattern(old, next, whole, 1);
  // Normalising drops a leading "+", so the caller's text decides.
  const bool plus = !neu.empty() && neu[0] == '+';
  const bool reciprocal = old.rfind("1/", 0) == 0 && single_term(old);
  const bool own_minus = !old.empty() && old[0] == '-';
  if (find_from(cx, whole, pr.pattern, 1) == 0) {
    discard_current_step(cx);
    return true;
  }
  // Each occurrence decides for itself whether the group takes the place of
  // an operator: "-(x^2+1)^(-2)*(2*x*x-(x^2+1))" keeps its leading group
  // and gives the second one a "+".
  const auto replacement_at = [&](std::size_t at) -> std::string {
    if (reciprocal) return pr.replacement;
    if (plus || (own_minus && follows_operand(whole, at))) return bracketed("+", next);
    return old.rfind("1/", 0) == 0 ? pr.replacement : bracketed("", next);
  };
  std::string result = replace_term_ends(cx, whole, pr.pattern, replacement_at, false);
  // Where the group stands only as a factor of the whole (the part was that
  // factor alone), the changed signs keep their bracket: "-(x^2-x)*COSH(x)"
  // becomes "(-x^2+x)*COSH(x)", as the part is put back into its product.
  if (result == whole && own_minus && old.rfind("1/", 0) != 0)
    result = replace_term_ends(cx, whole, pr.pattern, replacement_at, true);
  normalise(cx, result);
  store_step(cx, whole, result, depth, err::change3_unchanged, err::change3_brackets);
  if (plus && neu[0] != '+') neu = "+" + neu;
  return true;
}

bool change_ok4(Context& cx, std::string& whole, std::string_view old_in, std::string_view new_in,
                int depth) {
  std::string old(old_in), neu(new_in);
  normalise(cx, old);
  normalise(cx, neu);
  const PatternAndReplacement pr = make_pattern(old, neu, whole, 1);
  if (find_from(cx, whole, pr.pattern, 1) == 0) {
    discard_current_step(cx);
    return true;
  }
  std::string result;
  substitute(cx, result, pr.pattern, pr.replacement, whole);
  normalise(cx, result);
  store_step(cx, whole, result, depth, err::change4_unchanged, 0);
  return true;
}

// ---- sentences of passes --------------------------------------------------------------

std::string pass_title(Context& cx, std::string_view whole_before, std::string_view before_part,
                       std::string_view after_part, std::string_view short_title,
                       std::string_view templ) {
  const bool whole_changed =
      whole_before == before_part ||
      (whole_before.size() == before_part.size() + 1 && whole_before[0] == '-' &&
       whole_before.substr(1) == before_part);
  if (whole_changed || templ.size() + before_part.size() + after_part.size() >= kExprBuffer)
    return std::string(short_title);
  std::string out(templ);
  replace_first(cx, out, "D1", before_part, out);
  replace_first(cx, out, "D2", after_part, out);
  return out;
}

std::string in_prefix(std::string_view whole, std::string_view part, std::string_view sentence) {
  const bool is_whole = whole == part || (whole.size() == part.size() + 1 && whole[0] == '-' &&
                                          whole.substr(1) == part);
  if (is_whole) return std::string(sentence);
  std::string out = "In ";
  out.reserve(3 + part.size() + 1 + sentence.size());
  out += part;
  out += ' ';
  if (!sentence.empty()) {
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(sentence[0])));
    out += sentence.substr(1);
  }
  return out;
}

std::string in_prefix(std::string_view whole, std::string_view part, std::string_view capital,
                      std::string_view rest) {
  std::string sentence(capital);
  sentence += rest;
  return in_prefix(whole, part, sentence);
}

PassStart begin_pass(const Context& cx, std::string_view whole, std::string_view part) {
  return PassStart{cx.record.current, KeptText(whole), KeptText(part)};
}

void close_pass(Context& cx, const PassStart& start, std::string_view whole,
                std::string_view part_after, int depth, std::string_view short_title,
                std::string_view templ) {
  SolutionRecord& r = cx.record;
  if (r.current <= start.step) return;
  if (r.current == start.step + 1) {
    r.at(r.current).depth = depth;
    return;
  }
  std::string d1, d2;
  expression_difference(cx, start.part, part_after, d1, d2);
  const std::string title = pass_title(cx, start.whole, d1, d2, short_title, templ);
  record_step(cx, step_kind::none, {title}, whole, depth, true);
}

void take_back(Context& cx, const PassStart& start, std::string& whole, std::string& part) {
  truncate_steps(cx, start.step);
  whole = start.whole;
  part = start.part;
}

}  // namespace tangra
