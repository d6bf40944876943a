// The chain rule by substitution of a new letter, and back-substitution.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// The candidate substitution letters, in the order they are tried.
inline constexpr std::string_view kSubstitutionLetters = "uvwxyz";

// Looks for an inner expression of operand for which chain_rule succeeds.
bool chain_search(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view variable);
// A constant power of an expression.
bool power_chain_rule(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view variable);
bool chain_rule(Context& cx, std::string& whole, int depth, std::string& operand, std::string_view inner, std::string_view variable);

// The whole expected when the operator text op (which stands once in
// whole_before) has been replaced by result: what a rule's steps must leave.
std::string with_replaced(Context& cx, std::string_view whole_before, std::string_view op,
                          std::string_view result);
// The first substitution letter that is neither a variable nor a function
// letter; false when all are taken.
bool pick_letter(const Context& cx, char& letter);
// Substitutes a new letter for inner in operand and records the step; the
// letter joins the variable list.
bool substitute_letter(Context& cx, std::string& whole, int depth, char& letter,
                       std::string_view inner, std::string& operand);
// Puts inner back for the letter in operand and records the step; the letter
// leaves the variable list.
bool back_substitute(Context& cx, std::string& whole, int depth, char letter,
                     std::string_view inner, std::string& operand);

}  // namespace tangra
