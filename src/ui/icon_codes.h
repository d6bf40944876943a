// Character codes of the symbol font ICON2. Besides the symbols of the
// editor's symbol list it holds what menus and scroll bars draw, and the
// printable ASCII characters 32 to 125 for labels.
#pragma once

namespace tangra::icon {

// Symbol list of the expression editor.
inline constexpr int kIntegral = 1;
inline constexpr int kDefiniteIntegral = 4;
inline constexpr int kDerivative = 8;  // d/dx
inline constexpr int kSquareRoot = 14;
inline constexpr int kCubeRoot = 15;
inline constexpr int kPi = 126;
inline constexpr int kOneHalf = 193;
inline constexpr int kOneThird = 170;
inline constexpr int kOneQuarter = 162;
inline constexpr int kOneFifth = 164;
inline constexpr int kOneSixth = 188;

// Menus, dialogs and scroll bars.
inline constexpr int kArrowUp = 24;
inline constexpr int kArrowDown = 25;
inline constexpr int kArrowRight = 26;
inline constexpr int kArrowLeft = 27;
inline constexpr int kCloseBox = 28;
inline constexpr int kCheckMark = 251;

}  // namespace tangra::icon
