// Recording a rule's rewrite safely: the step is begun only when the change
// check will find a real change and the sentence fits a description, so a
// rule never trips the change check's "nothing changed" error.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Whether change_ok (from position pos) would store something other than
// whole for the rewrite of old into neu. True also when old is not in whole
// (the change check then drops the step by itself).
bool rewrite_changes_whole(Context& cx, int pos, const std::string& whole, std::string_view old,
                           std::string_view neu);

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
