// Choosing the graphics mode from the video option and the display adapter,
// with every message of the choice, and the memory check.
#pragma once

#include <optional>

#include "platform/adapter.h"
#include "platform/text_screen.h"

namespace tangra::app {

inline constexpr int kLowestVideoOption = -1;
inline constexpr int kHighestVideoOption = 9;

// The mode to set for video option v (1 to 9), or nullopt after the
// messages of a failure ("Run aborted." follows). no_graphics is set when
// the adapter is a monochrome text card (its message printed, exit 1
// without "Run aborted.").
std::optional<int> select_video_mode(int v, const platform::VideoBios& bios, platform::TextScreen& text,
                                     bool& no_graphics);

// The memory check of a mode: the screen save space the toolkit keeps in
// main memory, in 16-byte paragraphs, and whether free memory covers it.
int save_space_paragraphs(int mode, int adapter_memory_kb);
bool enough_memory(int mode, int adapter_memory_kb, long free_memory);

// The usage text.
void print_usage(platform::TextScreen& text);

}  // namespace tangra::app
