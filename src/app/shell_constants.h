// Every place, size and fixed text of the shell that is not the toolkit's:
// the message box's position, the instructions screen, the quit and disk
// texts, the Integrate notice, the exit codes.
#pragma once

#include <string_view>

namespace tangra::app {

// ---- exit codes -------------------------------------------------------------------
inline constexpr int kExitQuit = 0;          // the user quit
inline constexpr int kExitStartup = 1;       // an option, a font, the video mode, no display
inline constexpr int kExitSettings = 2;      // an environment value, the script, a picture file
inline constexpr int kExitInputEnded = 4;    // a headless script ran out while input was awaited

// ---- message box ------------------------------------------------------------------
inline constexpr int kMessageX = 20;
inline constexpr int kMessageY = 200;
inline constexpr std::size_t kMessageSplitLength = 40;  // longer texts take two lines
inline constexpr std::size_t kMessageLineLength = 159;  // characters a line buffer holds
inline constexpr std::string_view kMessageFailed = "WARNING; message failed";
// The pointing box: its top at least this far below the point, the line's
// far end this far into the box, moves of this size towards the point.
inline constexpr int kPointBelow = 40;
inline constexpr int kPointLineDx = 140;
inline constexpr int kPointLineDy = 50;
inline constexpr int kPointStep = 100;
// The pointing line is drawn by inverting with this colour (white turns
// black on the white screen; drawing it again removes it).
inline constexpr int kPointLineColour = 15;

// ---- the stop request during a solve ------------------------------------------------
// The poll looks at the clock every kStopPollCalls calls and at the
// presenter's events at most every kStopPollMs milliseconds.
inline constexpr int kStopPollCalls = 4096;
inline constexpr int kStopPollMs = 20;

// ---- instructions screen ------------------------------------------------------------
inline constexpr int kInstructionsTitleY = 100;
inline constexpr int kInstructionsFrameTop = 80;
inline constexpr int kInstructionsFrameMargin = 20;
inline constexpr int kWorkAreaGap = 3;  // the work area starts this far below the bar's height
inline constexpr int kPointerStartX = 120;
inline constexpr int kPointerStartY = 40;
inline constexpr std::string_view kBannerLines[] = {
    "Tangra: calculus step by step.",
    "Type a problem and see it solved the way a teacher works at the board.",
};

// ---- the Integrate notice -------------------------------------------------------------
inline constexpr std::string_view kIntegrateTitle = "Integrate";
inline constexpr std::string_view kIntegrateLines[] = {
    "Tangra does not work out integrals yet.",
    "",
    "To work out derivatives written inside an expression,",
    "choose Find instead: for example, d/dx(x^2) + d/dx(sin x).",
    "Find also accepts integral signs in the expression,",
    "but it leaves the integrals themselves as they are.",
};

// ---- the solving menu bar -------------------------------------------------------------
inline constexpr std::string_view kSolvingBarLabel = "Solving ...   ESC or C stops";

}  // namespace tangra::app
