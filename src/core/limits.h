// Every capacity of the system in one place. Nothing else repeats these
// numbers as bare literals.
#pragma once

namespace tangra {

inline constexpr int kExprBuffer = 160;       // bytes of an expression buffer
inline constexpr int kMaxExprLen = 159;       // characters an expression may hold
inline constexpr int kMaxStepExprLen = 161;   // a stored step expression ("=@" + 159)
// The display text of an expression: editor notation with every display
// setting applied. A character of expression notation becomes at most three
// (a '/' the three markers of a quotient, a sign with spaced terms a blank on
// either side; every other mark-up adds less), so the display text of any
// step expression fits with room to spare.
inline constexpr int kDisplayBuffer = 640;
static_assert(kDisplayBuffer > 3 * kMaxStepExprLen);
inline constexpr int kMaxSteps = 200;         // steps of a solution record
inline constexpr int kMaxDescripLen = 639;    // characters of a step description
inline constexpr int kMaxDescripPieces = 26;  // pieces of one description
inline constexpr int kMaxConcatPieces = 20;   // pieces of one concat()
inline constexpr int kMaxVariables = 21;      // letters of the variable list
inline constexpr int kStepReserve = 172;      // expand_and_simplify declines from here
inline constexpr int kMaxDifferencePasses = 10;
inline constexpr int kMaxDisplayText = 1999;  // description text for the word layout
inline constexpr int kMaxLines = 80;          // lines of a laid-out text
inline constexpr int kMaxWordsPerLine = 20;
inline constexpr int kMaxHelpTopics = 101;
inline constexpr int kMaxLimitLen = 19;       // characters of an integral limit
inline constexpr int kEditorMaxLen = 150;     // the editor keeps its string below this

// The recursion budget that stands in for the free-stack checks of a small
// machine: each guarded entry charges its frame and needs its threshold of
// the remaining budget (see core/depth_guard.h).
inline constexpr int kStackBudget = 60000;
inline constexpr int kGuardFrame = 480;

// Numeric tolerances.
inline constexpr double kWholeTolerance = 0.0001;
inline constexpr double kCoefficientLimit = 99999.99;

}  // namespace tangra
