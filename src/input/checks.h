// The checks made on an expression the user confirmed: the mistakes a
// student typically makes, each reported with a sentence that names it,
// interleaved with the translation into expression notation because several
// checks look at the text after an earlier translation step.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// ---- messages ---------------------------------------------------------------------

inline constexpr std::string_view kEmptyBrackets = "Empty pair of brackets!";
inline constexpr std::string_view kQuotientsTogether =
    "Mistake; there should be an operator between the quotients.";
inline constexpr std::string_view kOnTheEnd = "Mistake; there is a '$' on the end.";
inline constexpr std::string_view kSpellingQuestion =
    "'$$' is not a recognized trig. or log. function. Is it a spelling mistake?";
inline constexpr std::string_view kConstantDifferentiation =
    "'%' is a constant, and so can't be used as a variable of differentiation.";
inline constexpr std::string_view kConstantIntegration =
    "'%' is a constant, and so can't be used as a variable of integration.";
inline constexpr std::string_view kStrayD = "Warning; use of letter 'd' without a matching integral.";
inline constexpr std::string_view kIntegralWithoutD = "The integral does not have a following 'd' .";
inline constexpr std::string_view kOneIntegralWithoutD =
    "One of the integrals does not have a following 'd' .";
inline constexpr std::string_view kIntegralsWithoutD = " integrals do not have a following 'd' .";
inline constexpr std::string_view kLimitCharsMissing = "limit chars missing in Z_to_I()";
inline constexpr std::string_view kTerminatingDMissing = "terminating 'd' missing in Z_to_I()";
inline constexpr std::string_view kEmptyIntegral = "Mistake; empty integral.";
inline constexpr std::string_view kNoIntegrationVariable =
    "There must be a variable of integration after the 'd'.";
inline constexpr std::string_view kOneLimitEmpty =
    "Mistake on integral; one limit is empty, while the other is not.";
inline constexpr std::string_view kLimitsOrder =
    "Mistake; integral lower limit should be smaller than the upper limit.";
inline constexpr std::string_view kBadArgument =
    "Mistake on argument of trig. function, integral, or derivative.";
inline constexpr std::string_view kFunctionBrackets = "Mistake on brackets for %% function.";
inline constexpr std::string_view kFunctionIndexEnd = "ERROR finding end of index on trig. function.";
inline constexpr std::string_view kFunctionRoots = "ERROR checking roots on trig. function.";
inline constexpr std::string_view kFunctionNeedsArgument =
    "Mistake; %% should be followed by an argument, e.g. %%x.";
inline constexpr std::string_view kFunctionTryBrackets =
    "Mistake on %% function. Try using brackets, e.g. %%( ... ) .";
inline constexpr std::string_view kIntegralInLimit = "Sorry, you can't put an integral in a limit.";
// The checking-mode drawing's bracket messages.
inline constexpr std::string_view kUnmatchedRightBracket =
    "Mistake; this right bracket has no matching left bracket.";
inline constexpr std::string_view kUnmatchedLeftBracket =
    "Mistake; this left bracket has no matching right bracket.";
// Refusals of text that no editor action can produce (a string from outside).
inline constexpr std::string_view kExpressionTooLong =
    "Mistake; the expression is too long (at most 159 characters).";
inline constexpr std::string_view kUnreadable = "Mistake; this expression can't be read.";

// The character patterns tested first, in this order, with their messages.
struct PatternMessage {
  std::string_view pattern;
  std::string_view message;
};
inline constexpr PatternMessage kPatternMessages[] = {
    {"()", "Empty pair of brackets!"},
    {"**", "'**' is a mistake."},
    {"..", "'..' is a mistake."},
    {"-)", "'-)' is a mistake."},
    {"+)", "'+)' is a mistake."},
    {"--", "'--' is a mistake."},
    {"+^", "Mistake; power after + ."},
    {"-^", "Mistake; power after - ."},
    {"csc", "Mistake; use 'COSEC' rather than 'CSC'."},
    {"CSC", "Mistake; use 'COSEC' rather than 'CSC'."},
    {"\x80#", "Mistake; empty square root!"},
    {"\x81#", "Mistake; empty cube root!"},
};

// ---- checks -----------------------------------------------------------------------

// Checks the cleaned editor text and translates it into expression notation
// in place. Returns true when the text is acceptable (text then holds the
// expression and cx.variables its variable letters); false after showing the
// first mistake found.
bool check_and_translate(Context& cx, std::string& text);

// The function-name check on blank-free editor text: asks about a run of
// function letters that is not a known name. False when the user says it
// is a spelling mistake.
bool check_function_names(Context& cx, std::string_view text);

// Replaces the first "$"-style placeholder run of a message by value.
std::string fill_message(std::string_view message, std::string_view placeholder,
                         std::string_view value);

}  // namespace tangra
