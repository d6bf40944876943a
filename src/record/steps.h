// Building the steps of the solution record: begin a step with its kind,
// build its sentence from pieces, record the rewrite through a change check,
// take steps back, and close a pass with its summary step.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "record/step_kinds.h"

namespace tangra {

// Begins a new step of the given kind. Error 47 beyond the 200th step.
void start_step(Context& cx, int kind);
// Joins the pieces into the current step's description. Errors 44, 45, 46.
void build_descrip(Context& cx, std::initializer_list<std::string_view> pieces);
// Joins pieces into out (which starts empty). Errors 42, 43.
void concat(Context& cx, std::string& out, std::initializer_list<std::string_view> pieces);
void set_depth(Context& cx, int depth);
// Stores text (preceded by "=@" when continued) with the root display flag.
void set_expression(Context& cx, std::string_view text, bool continued);
// Frees every step after index.
void truncate_steps(Context& cx, int index);
void free_steps(Context& cx);
// Resets the counters to an empty record (the set-up of a solve).
void reset_record(Context& cx);

// A step that is not a substitution (the initial problem, a summary, a
// failure): kind, sentence, depth and the expression stored as it is.
void record_step(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                 std::string_view expression, int depth, bool continued);

// Records the rewrite of old into neu inside whole (see change_ok).
bool change_ok_first(Context& cx, std::string& whole, std::string_view old, std::string_view neu,
                     int depth);
bool change_ok(Context& cx, int pos, std::string& whole, std::string_view old,
               std::string_view neu, int depth);
// Whether change_ok_first would change whole: old is found and its
// rewrite is not tidied back into the same text. A rule whose rewrite would
// not show (a sorted numerator that the quotient around it normalises back)
// leaves it instead of claiming a change.
bool change_shows(Context& cx, const std::string& whole, std::string_view old,
                  std::string_view neu);
// Variant for replacing a term of a sum; may put "+" in front of neu.
bool change_ok3(Context& cx, std::string& whole, std::string_view old, std::string& neu,
                int depth);
// Variant that replaces every acceptable occurrence.
bool change_ok4(Context& cx, std::string& whole, std::string_view old, std::string_view neu,
                int depth);

// ---- recording a rewrite ---------------------------------------------------------
// The one way a rule records its step: start_step with the kind,
// build_descrip with the sentence, then a change check records old -> neu in
// whole at depth. record_change goes through change_ok from pos (1:
// change_ok_first), record_term_change through change_ok3 (neu may gain a
// "+"), record_every_change through change_ok4. record_rewrite and the
// differentiation rules' record_rule are guarded forms of record_change.
bool record_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                   std::string& whole, std::string_view old, std::string_view neu, int depth,
                   int pos = 1);
bool record_term_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                        std::string& whole, std::string_view old, std::string& neu, int depth);
bool record_every_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                         std::string& whole, std::string_view old, std::string_view neu, int depth);
// Records a step whose changed whole is worked out already, as change_ok
// works it out: begins it, builds the sentence and stores changed at depth as
// change_ok stores its result, which whole then becomes.
void record_known_change(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                         std::string& whole, std::string& changed, int depth);

// The description of a pass summary.
std::string pass_title(Context& cx, std::string_view whole_before, std::string_view before_part,
                       std::string_view after_part, std::string_view short_title,
                       std::string_view templ);
// sentence, or "In " + part + " " + sentence with a lower-case first letter
// when part is not the whole expression (or its negative).
std::string in_prefix(std::string_view whole, std::string_view part, std::string_view sentence);
// in_prefix with the capital given apart: in_prefix(whole, part, "T", "he ...").
std::string in_prefix(std::string_view whole, std::string_view part, std::string_view capital,
                      std::string_view rest);

// What a pass remembers when it starts, to close itself with a summary step.
struct PassStart {
  int step = -1;     // current step index when the pass began
  KeptText whole;    // whole expression before the pass
  KeptText part;     // working expression before the pass
};
PassStart begin_pass(const Context& cx, std::string_view whole, std::string_view part);
// The summary-step procedure shared by the passes: nothing when no step was
// recorded; one step takes the pass's depth; several get a summary step of
// kind 0 at depth whose sentence is pass_title of the differing parts.
void close_pass(Context& cx, const PassStart& start, std::string_view whole,
                std::string_view part_after, int depth, std::string_view short_title,
                std::string_view templ);
// Takes back every step since the pass began and restores both buffers.
void take_back(Context& cx, const PassStart& start, std::string& whole, std::string& part);

// Runs a trial rewrite of part (a rewrite that is kept only if it pays off).
// When an expression outgrows its buffer during the trial, every step the
// trial recorded is taken back, whole and part are restored and the result
// is false: a trial that does not fit is one that does not pay off. The
// trial is handed the pass start taken here, to take back or close itself.
template <typename Trial>
bool run_trial(Context& cx, std::string& whole, std::string& part, Trial trial) {
  const PassStart start = begin_pass(cx, whole, part);
  ++cx.trials_open;
  try {
    const bool kept = trial(start);
    --cx.trials_open;
    return kept;
  } catch (const TrialOverflow&) {
    --cx.trials_open;
    take_back(cx, start, whole, part);
    return false;
  } catch (...) {
    --cx.trials_open;
    throw;
  }
}

// The smallest differing parts of old and neu.
void expression_difference(Context& cx, std::string_view old, std::string_view neu,
                           std::string& d1, std::string& d2);

}  // namespace tangra
