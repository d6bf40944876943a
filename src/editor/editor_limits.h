// Every capacity and fixed distance of the expression editor.
#pragma once

#include "core/limits.h"

namespace tangra::editor {

// An insertion of n characters is refused when n plus the string length
// reaches this (the markers an insertion adds stay within the buffer).
inline constexpr int kMaxLength = kEditorMaxLen;  // 150
// An insertion into an integral's limit is refused when n plus the length of
// the limit reaches this.
inline constexpr int kMaxLimitInsert = kMaxLimitLen + 1;  // 20
// Opening gaps stops before the string grows past this.
inline constexpr int kMaxGapsLength = 153;
// A numerator of this many characters, counted as end - start + 6, is too long.
inline constexpr int kMaxQuotientSpan = 80;
// The characters each start checks room for.
inline constexpr int kQuotientRoom = 5;
inline constexpr int kRootRoom = 4;
// The pending text of one action holds at most this many characters.
inline constexpr int kMaxPending = 9;
// Clear asks first when the changed string has at least this many characters.
inline constexpr int kClearAskLength = 9;

// The edit box: the pen starts this far right of its left edge.
inline constexpr int kScrollStartOffset = 20;
// The Left and righT buttons move the scroll origin by this many pixels, Up
// and Down the row line by this many.
inline constexpr int kScrollStepX = 15;
inline constexpr int kScrollStepY = 10;

// Geometric cursor moves: probes per search and the pixel steps.
inline constexpr int kProbeSteps = 20;
inline constexpr int kProbeStep = 2;
inline constexpr int kEdgeProbeOffset = 2;  // beside a bracket, integral or root sign
inline constexpr int kEdgeProbeStepY = 3;

}  // namespace tangra::editor
