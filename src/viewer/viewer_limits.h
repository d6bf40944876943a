// Every capacity and fixed number of the solution viewer, the explanation
// files and the help files. The limits it shares with the solver (steps of a
// record, lines of a laid-out text, help topics) stay in core/limits.h.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/limits.h"

namespace tangra {

// ---- the viewer --------------------------------------------------------------------

// Stop marks and stop depths are kept for step numbers 0 to 200.
inline constexpr int kViewerMarks = kMaxSteps + 1;
// Increase_depth looks for the smallest depth below this one.
inline constexpr int kDeepestSearch = 1000;
// The screen label ends this far left of the screen's right edge and starts
// this far below the bottom row of the menu bar.
inline constexpr int kLabelRightGap = 10;
inline constexpr int kLabelBelowMenu = 9;

// ---- explanation files -------------------------------------------------------------

// The most of an explanation file that is read.
inline constexpr std::size_t kMaxExplanationFile = 32767;
// The letter sets in force while an explanation file is shown.
inline constexpr std::string_view kExplanationVariables = "xyztXYZfghtFGHT";
inline constexpr std::string_view kExplanationFunctionLetters = "fghtFGHT";

// ---- help files --------------------------------------------------------------------

// The help block: a line table of 3000 entries of 4 bytes, the text of the
// file and 10 spare bytes.
inline constexpr int kHelpLineEntries = 3000;
inline constexpr std::size_t kHelpLineEntryBytes = 4;
inline constexpr std::size_t kHelpLineTableBytes = kHelpLineEntries * kHelpLineEntryBytes;
inline constexpr std::size_t kHelpSpareBytes = 10;
inline constexpr std::size_t kHelpBlockExtra = kHelpLineTableBytes + kHelpSpareBytes;  // 12010
// The largest help file whose block fits in 64 KB.
inline constexpr std::size_t kMaxHelpFile = 53525;
// A topic window shows topics of 1 to 3000 lines.
inline constexpr int kMaxHelpTopicLines = kHelpLineEntries;
// Position of the topic list dialog.
inline constexpr int kHelpListX = 20;
inline constexpr int kHelpListY = 40;
// A body line that begins with this character starts a new page of a topic.
inline constexpr char kPageMark = '\f';
// Button codes of the topic window.
inline constexpr int kHelpNextPage = 250;
inline constexpr int kHelpPrevPage = 251;
inline constexpr int kHelpOk = 1;
inline constexpr int kHelpEnter = 13;
inline constexpr int kHelpEscape = 0;
// Kinds of the topic window.
inline constexpr int kHelpWindowPlain = 2;
inline constexpr int kHelpWindowPaged = 3;

// No limit on the memory a text block may take (the loaders' tests pass a
// smaller one to meet the out-of-memory path).
inline constexpr std::size_t kNoMemoryLimit = static_cast<std::size_t>(-1);

}  // namespace tangra
