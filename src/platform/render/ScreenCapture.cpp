/*
 * Reads the default framebuffer into a top-row-first image, encodes such images as PNG, and queues
 * the paths of requested screenshots. CaptureScreenshot only records a path; whoever drains the
 * queue with TakeScreenshotRequests has to do the capture and the writing.
 */
#include "platform/render/ScreenCapture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace kb {

Color RgbaImage::At(int x, int y) const {
  // An empty image has no edge to clamp to: std::clamp with an upper bound of -1 is undefined.
  if (width <= 0 || height <= 0) return Color::Clear();
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // For (2, 1) in an image 4 wide: (1 * 4 + 2) * 4 = byte 24.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return Rgba8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

RgbaImage CaptureFramebuffer(glm::ivec2 size) {
  RgbaImage image;
  image.width = std::max(size.x, 1);
  image.height = std::max(size.y, 1);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows come back unpadded, as `row` assumes; the setting outlasts this call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y) {
    // OpenGL returns the bottom row first: at height 3, output row 0 comes from row 2.
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(image.height - 1 - y) * row], row);
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the window is opaque
  return image;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    Log::Error("Screenshot {} not written: the image is empty", path);
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    Log::Error("Screenshot {} could not be written (check that the folder exists and is writable)", path);
    return false;
  }
  return true;
}

namespace {
std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}
}  // namespace

void CaptureScreenshot(const std::string& path) { Requests().push_back(path); }

std::vector<std::string> TakeScreenshotRequests() {
  std::vector<std::string> taken;
  // Swapping hands the queue over and empties it, so a request is returned once.
  taken.swap(Requests());
  return taken;
}

}  // namespace kb
