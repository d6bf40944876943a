#include "record/record_rewrite.h"

#include "core/expression_text.h"
#include "core/limits.h"
#include "record/steps.h"

namespace tangra {

namespace {

// The normalised result stands for a change when it differs from whole.
WholeChange change_to(const std::string& whole, std::string& result, std::string& changed) {
  if (result == whole) return WholeChange::unchanged;
  changed = std::move(result);
  return WholeChange::changed;
}

}  // namespace

WholeChange rewrite_changes_whole(Context& cx, int pos, const std::string& whole,
                                  std::string_view old_in, std::string_view new_in,
                                  std::string& changed) {
  std::string old(old_in), neu(new_in);
  normalise(cx, old);
  normalise(cx, neu);
  if (old == neu || old.empty()) return WholeChange::unchanged;
  // The same pattern and replacement as the change check makes.
  std::string pattern = old;
  std::string repl = "(" + neu + ")";
  if (old[0] == '-') {
    const int at = find_plain(whole, old, pos < 1 ? 1 : pos);
    const char before = at > 1 ? whole[static_cast<std::size_t>(at - 2)] : '(';
    if (before != '(' && before != '[' && before != ',') {
      // A run of terms behind an operand: replaced where it ends a term.
      repl = "+(" + neu + ")";
      for (int hit = at; hit != 0; hit = find_plain(whole, old, hit + 1)) {
        const std::size_t end = static_cast<std::size_t>(hit - 1) + old.size();
        const char after = end < whole.size() ? whole[end] : '\0';
        if (after != '\0' && after != '+' && after != '-' && after != ')' && after != ',' &&
            after != ']')
          continue;
        std::string result = whole.substr(0, static_cast<std::size_t>(hit - 1)) + repl +
                             whole.substr(end);
        if (result.size() > static_cast<std::size_t>(kMaxExprLen)) return WholeChange::unchanged;
        normalise(cx, result);
        return change_to(whole, result, changed);
      }
    }
  }
  if (old.rfind("1/", 0) == 0) {
    if (single_term(old)) {
      pattern = old.substr(1);
      repl = "*(" + neu + ")";
    } else {
      repl = neu;
    }
  }
  if (find_plain(whole, pattern) == 0) return WholeChange::old_not_found;
  std::string result;
  substitute_once(cx, pos, result, pattern, repl, whole);
  normalise(cx, result);
  return change_to(whole, result, changed);
}

std::size_t sentence_length(std::initializer_list<std::string_view> sentence) {
  std::size_t n = 0;
  for (auto p : sentence) n += p.size();
  return n;
}

bool record_rewrite(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                    std::string& whole, std::string_view old, std::string_view neu, int depth,
                    int pos) {
  if (sentence_length(sentence) > static_cast<std::size_t>(kMaxDescripLen)) return false;
  std::string changed;
  switch (rewrite_changes_whole(cx, pos, whole, old, neu, changed)) {
    case WholeChange::unchanged:
      return false;
    case WholeChange::old_not_found: {
      // The change check drops the step; the rule then leaves its part alone
      // too, so that part and whole do not drift apart.
      const int step = cx.record.current;
      record_change(cx, kind, sentence, whole, old, neu, depth, pos);
      return cx.record.current != step;
    }
    case WholeChange::changed:
      // The change check would work out the same changed whole again.
      record_known_change(cx, kind, sentence, whole, changed, depth);
      return true;
  }
  return false;
}

void record_summary(Context& cx, std::initializer_list<std::string_view> sentence,
                    std::string_view whole, int depth) {
  record_step(cx, step_kind::none, sentence, whole, depth, true);
}

}  // namespace tangra
