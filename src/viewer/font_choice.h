// The Fonts choosers of the viewer: the maths fonts (main or power, from the
// *.FNT files of the current directory, the main font never lower than the
// power font) and the description font (from the *.@ files).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/user_channel.h"
#include "ui/screen.h"
#include "viewer/viewer_look.h"

namespace tangra {

inline constexpr std::string_view kMathsFontPattern = "*.FNT";
inline constexpr std::string_view kDescriptionFontPattern = "*.@";
inline constexpr std::string_view kCantOpenFont = "Can't open font ";
inline constexpr std::string_view kMainTooSmall =
    "Mistake; the main font must be at least as large as the power font.";
inline constexpr std::string_view kPowerTooLarge =
    "Mistake; the power font must not be larger than the main font.";

// The files of the current directory whose names end like the pattern's
// "*" suffix (letters compared without case), sorted.
std::vector<std::string> files_matching(std::string_view pattern);

// The file list titled "DIR: '<pattern>'": the chosen name, "" for none.
std::string choose_file(ui::Screen& screen, std::string_view pattern);

// Asks which maths font to change and offers the *.FNT files. True when a
// font was replaced (the replaced one is released unless another role
// still uses it); refusals and failures go to channel.
bool choose_maths_font(ui::Screen& screen, UserChannel& channel, ViewerFonts& fonts);

// Offers the *.@ files and loads the one chosen as the description font.
bool choose_description_font(ui::Screen& screen, UserChannel& channel, ViewerFonts& fonts);

}  // namespace tangra
