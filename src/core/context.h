// The run-wide state of the solver in one explicit object: the variable
// list, the memos of the passes, the root display flag, the solution record,
// the letter sets, the solving flag, the evaluator's variable table and the
// recursion budget. How maths is displayed is not the solver's: see
// input/display_settings.h. One Context lives for the whole run of a program,
// and every solve starts from the same state: the set-up of a problem calls
// begin_problem_state, which clears everything that belongs to one problem.
// The caches are kept across problems: each result is a function of its key
// alone (the sort cache's within the budget it records), so a hit gives what
// working it out again would give.
#pragma once

#include <array>
#include <string>

#include "core/limits.h"
#include "core/solution_record.h"
#include "core/text_table.h"
#include "core/user_channel.h"

namespace tangra {

// A memo holds the last input on which its pass found nothing to do. That
// holds within one solve only (what a pass does depends on the whole and the
// recursion budget too), so the memos start empty for every problem.
struct Memos {
  std::string simplify_pass;
  std::string combine_pass;
  std::string restructure_quotients;
  std::string cancel_quotient_factors;
  std::string power_of_power;
  std::string clean_up_loop;
  std::string combine_fractions;
  std::string multiply_out;
  std::string expand_quotients;
  std::string number_terms;
};

struct Context {
  explicit Context(UserChannel& ch) : channel(&ch) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  UserChannel* channel;

  // Variable letters of the current problem in order of first appearance.
  std::string variables = "XYxy";
  // Letters that needs_brackets treats like function names.
  std::string function_letters;
  // True from the start to the end of a solve: find_from polls for a stop.
  bool solving = false;
  // needs_brackets keeps function brackets while this is on (always during a
  // solve; the display translation switches it off).
  bool keep_function_brackets = true;
  // Whether powers 1/2 and 1/3 are drawn as root signs.
  bool root_display = true;
  // The inner expression of the last chain-rule substitution.
  std::string substitution_memory;

  SolutionRecord record;
  Memos memos;

  // The numeric evaluator's variable table, one slot per letter a-z.
  std::array<double, 26> eval_slots{};

  // Recursion budget used by DepthGuard, and how many guards it has refused
  // so far in the run (a result worked out without a refusal is the same at
  // every budget at least as large).
  int stack_used = 0;
  int guard_refusals = 0;

  // Trial rewrites in progress (see run_trial): an expression that outgrows
  // its buffer inside one ends the trial, not the solve.
  int trials_open = 0;

  // The changed whole change_shows worked out last, with everything it was
  // worked out from: a rule that asks whether its change shows and then
  // records it hands the change check the same texts, which takes the kept
  // result instead of working it out again.
  struct ShownChange {
    bool kept = false;
    std::string whole, old, neu, variables, function_letters;
    bool keep_function_brackets = false;
    int stack_used = 0;
    std::string result;
  };
  ShownChange shown_change;

  // Results of normalise for recently seen texts: the same pieces are
  // normalised again and again during a solve. Keyed by the text and the
  // settings normalise depends on.
  TextTable<std::string_view> normalise_cache;
  // normalise builds its lookup key here, so that a hit allocates nothing.
  std::string normalise_key;
  // The last texts normalise worked out and found settled (every closed
  // bracket needed, the signs tidy), by their keys, each with the stop
  // polls its bracket tidying makes: normalised again, such a text comes
  // back as it is, and only the polls of that round are made.
  struct SettledText {
    std::string key;
    int bracket_polls = 0;
  };
  std::array<SettledText, 2> settled_texts;
  std::size_t next_settled = 0;
  // Results of tidy_signs the same way; it depends on the text alone (while
  // its minus-one step has the recursion budget it needs).
  TextTable<std::string_view> tidy_signs_cache;
  // Results of sort_expression and of the terms it sorts the same way, keyed
  // by the text, what it is the sort of, and the variables; each holds the
  // largest stack_used at which it was worked out without a refused guard,
  // and serves only calls with no more in use.
  struct SortedText {
    std::string text;
    int stack_used = 0;
  };
  TextTable<SortedText> sort_cache;
  // Results of expression_difference the same way, keyed by the two texts.
  struct KeptDifference {
    std::string d1, d2;
    int stack_used = 0;
  };
  TextTable<KeptDifference> difference_cache;
  // Answers of equal_expressions the same way, keyed by both texts and the
  // variables.
  struct KeptEquality {
    bool equal = false;
    int stack_used = 0;
  };
  TextTable<KeptEquality> equality_cache;
  // Texts on which combine_pass found nothing to merge, keyed by the text
  // and the variables, each with the largest stack_used at which it was
  // worked out without a refused guard.
  TextTable<int> nothing_to_combine;
  // Function applications with a constant argument found to have no exact
  // value (only those whose value depends on their text alone).
  TextTable<NoValue> no_exact_value;
};

// The set-up of a problem: empties the memos and the substitution memory,
// zeroes the evaluator's table and gives back the whole recursion budget, so
// that a problem solved after others is solved exactly as if it were the
// first of the run.
inline void begin_problem_state(Context& cx) {
  cx.memos = Memos{};
  cx.substitution_memory.clear();
  cx.eval_slots.fill(0.0);
  cx.stack_used = 0;
  cx.trials_open = 0;
}

}  // namespace tangra
