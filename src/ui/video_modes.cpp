// The graphics modes that the start-up option V selects.
#include "ui/framebuffer.h"

namespace tangra::ui {

namespace {

constexpr VideoMode kVideoModes[] = {
    {1, 320, 200, 4, "320 x 200, 4 colours"},
    {2, 640, 200, 2, "640 x 200, 2 colours"},
    {3, 320, 200, 16, "320 x 200, 16 colours"},
    {4, 640, 200, 16, "640 x 200, 16 colours"},
    {5, 640, 350, 16, "640 x 350, 16 colours"},
    {6, 640, 350, 2, "640 x 350, monochrome"},
    {7, 640, 480, 16, "640 x 480, 16 colours"},
    {8, 640, 480, 2, "640 x 480, 2 colours"},
    {9, 720, 348, 2, "Hercules 720 x 348, monochrome"},
};

}  // namespace

// Option 0 (automatic choice) and unknown options have no entry: nullptr.
const VideoMode* find_video_mode(int option) {
  for (const VideoMode& m : kVideoModes)
    if (m.option == option) return &m;
  return nullptr;
}

}  // namespace tangra::ui
