// The texts the expression editor shows the student, word for word.
#pragma once

#include <string_view>

namespace tangra::editor {

// ---- refusals of an insertion ------------------------------------------------------
inline constexpr std::string_view kTooManyCharacters =
    "Can't insert - there are too many characters.";
// room_for shows this when the pending text holds an integral sign and the cursor is inside a
// limit. That test comes before the length test, so an integral meant for a full limit gets this
// text and not kLimitTooLong.
inline constexpr std::string_view kIntegralInLimit = "Sorry, you can't put an integral in a limit.";
// Shown once n plus the limit's length reaches kMaxLimitInsert (20). insert_pending passes the
// pending length plus one, so a single typed character counts as 2: it fits a limit of 17
// characters (19) and is refused at 18 (20).
inline constexpr std::string_view kLimitTooLong = "Can't insert - the limit is too long.";
// The open ending "i = " takes the number that limit_place passes along with the text, so the
// trailing space matters.
inline constexpr std::string_view kInLimitError = "ERROR in In Limit, i = ";
// insert_pending shows this instead of inserting when a blank is typed with the cursor at position
// 1; string and cursor stay as they were.
inline constexpr std::string_view kScrollRight = "Click on the 'Right' button to scroll right.";
// Shown when the pending text begins with '%' and the character just before the cursor is the '!'
// of another quotient.
inline constexpr std::string_view kTwoQuotients = "You can't place two quotients together.";
inline constexpr std::string_view kIntegralOnlyFind =
    "You can use the integral symbol only with the 'Find' option.";
inline constexpr std::string_view kDerivativeOnlyFind =
    "You can use the differentiate symbol only with the 'Find' option.";

// ---- starting a quotient -------------------------------------------------------------
inline constexpr std::string_view kQuotientAfterPowerGap =
    "Enter something for the power before starting a new quotient.";
// The gap meant here is the '&' that the quotient tail "_&!" puts between the divider and the
// close.
inline constexpr std::string_view kQuotientAfterDenominatorGap =
    "Enter something for the denominator before starting another new quotient.";
inline constexpr std::string_view kQuotientAfterBracket =
    "You can't start a quotient just to the right of a left bracket.";
inline constexpr std::string_view kQuotientOnSign =
    "Reposition the cursor to the left or right, then try again.";
inline constexpr std::string_view kQuotientNotAllowed = "A quotient is not allowed here.";
// The length behind this is kMaxQuotientSpan (80), counted as end - start + 6: a numerator from
// position 1 to 75 gives 74 + 6 = 80 and is too long.
inline constexpr std::string_view kQuotientTooLong = "Sorry, this quotient is too long.";
inline constexpr std::string_view kAdjustQuotEnd = "ERROR 1 in adjust_quot";
inline constexpr std::string_view kAdjustQuotStart = "ERROR 2 in adjust_quot";
inline constexpr std::string_view kBackpedalError = "error in backpedal()";

// ---- starting a power ------------------------------------------------------------------
inline constexpr std::string_view kPowerAfterPowerGap =
    "Enter something for the present power before starting a new one.";
inline constexpr std::string_view kPowerAfterDenominatorGap =
    "Enter something for the denominator before starting a new power.";
inline constexpr std::string_view kPowerAfterPower =
    "Surround the expression with brackets before applying another power.";
inline constexpr std::string_view kPowerAfterRoot =
    "Surround the root with brackets before applying a power.";
inline constexpr std::string_view kPowerAfterQuotient =
    "Surround the quotient with brackets before applying a power.";
inline constexpr std::string_view kPowerNotAllowed = "A power is not allowed here.";

// ---- hints for beginners ----------------------------------------------------------------
inline constexpr std::string_view kPowerHint =
    "When you have FINISHED this power, leave it by using the 'cursor right' key.";
inline constexpr std::string_view kQuotientHint =
    "When you have FINISHED this quotient, leave it by using the 'cursor right' key.";
// The two literals are joined with nothing between them, so the space after "Clear" has to stay at
// the end of the first. The example ALT C must agree with the hotkey of Clear in kButtons.
inline constexpr std::string_view kEditButtonHint =
    "Note; to activate the 'buttons' in the edit box use ALT-letter, eg ALT C for the Clear "
    "button";
inline constexpr std::string_view kMouseHint =
    "You can also move the cursor by clicking on the destination with the mouse.";

// ---- gaps -------------------------------------------------------------------------------
inline constexpr std::string_view kNoRoomForGaps = "Note; not enough room to open all possible gaps.";
// open_gaps shows this when it put in no gap, as for "a+b"; it sets gaps_open and keep_gaps even
// then.
inline constexpr std::string_view kNothingToOpen =
    "'open Gaps' only works on quotients, roots, powers and integrals.";

// ---- deletion ------------------------------------------------------------------------------
inline constexpr std::string_view kRootEndError = "Error in remove_end_of_root()";
inline constexpr std::string_view kDeletePowerFirst =
    "You must delete the power before deleting the bracket.";
inline constexpr std::string_view kJoinQuotients = "Sorry, you can't join the quotients together.";
inline constexpr std::string_view kDeleteDenominatorFirst =
    "You can't delete the numerator. Delete the denominator first.";
inline constexpr std::string_view kPowerFrontOfDenominator =
    "Deleting this would leave a power at the front of a denominator!  Delete the power first.";
inline constexpr std::string_view kPowerFrontOfNumerator =
    "Deleting this would leave a power at the front of a numerator!  Delete the power first.";
inline constexpr std::string_view kDeleteHigherPower =
    "You must delete the higher power before you can delete this one.";
inline constexpr std::string_view kMergePowers = "Deleting this would merge two powers!";
inline constexpr std::string_view kPowerInvalidPosition =
    "Deleting this would leave a power in an invalid position.";

// ---- buttons ---------------------------------------------------------------------------------
inline constexpr std::string_view kClearQuestion = "Are you sure you want to clear this?";

}  // namespace tangra::editor
