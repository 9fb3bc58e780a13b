#pragma once
// Reading the rendered frame back and saving it as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"

namespace kb {

// RGBA8 pixels, the top row first (as image files store them).
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // x from the left, y from the top; out-of-range reads clamp to the edge.
  Color At(int x, int y) const;
};

// The frame drawn so far on the default framebuffer (call before presenting it).
RgbaImage CaptureFramebuffer(glm::ivec2 size);
// False, with the reason logged, when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);

// Asks for the current frame, once drawn, to be saved as a PNG at `path` (what game
// code calls to share a screenshot). Without a window the request is logged and dropped.
void CaptureScreenshot(const std::string& path);
// The requests made since the last call (the display takes them at the end of a frame).
std::vector<std::string> TakeScreenshotRequests();

}  // namespace kb
