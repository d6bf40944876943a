// Recording a rule's rewrite safely: the step is begun only when the change
// check will find a real change and the sentence fits a description, so a
// rule never trips the change check's "nothing changed" error.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// What change_ok (from position pos) would make of the rewrite of old into
// neu in whole: nothing other than whole, no step because old is not in
// whole (the change check then drops the step by itself), or a changed whole.
enum class WholeChange { unchanged, old_not_found, changed };
// For WholeChange::changed, changed is the whole expression change_ok would
// store, worked out the same way; the caller records it as it is.
WholeChange rewrite_changes_whole(Context& cx, int pos, const std::string& whole,
                                  std::string_view old, std::string_view neu,
                                  std::string& changed);

// Total length of a sentence's pieces.
std::size_t sentence_length(std::initializer_list<std::string_view> sentence);

// Begins a step of kind with the sentence and records old -> neu in whole
// with change_ok from pos. Returns false, recording nothing, when the
// rewrite would change nothing, old is not in whole, or the sentence would
// outgrow a description.
bool record_rewrite(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                    std::string& whole, std::string_view old, std::string_view neu, int depth,
                    int pos = 1);

// A summary step of kind 0 at depth that stores whole (continued).
void record_summary(Context& cx, std::initializer_list<std::string_view> sentence,
                    std::string_view whole, int depth);

}  // namespace tangra
