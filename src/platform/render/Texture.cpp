/*
 * Keeps an image as four bytes per pixel, row after row, converting to and from float colours at
 * the edges. SetPixel raises the version with each pixel it writes, which is how a change can be
 * noticed.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(std::string name, int width, int height, Color fill)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)) {
  // One pixel converted, then copied: the big pictures made at start-up begin as a fill.
  const std::uint8_t pixel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  // Widened before multiplying, so a large image does not overflow int.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(pixel, pixel + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::shared_ptr<Texture> Texture::FromAlpha(std::string name, int width, int height,
                                            const std::vector<std::uint8_t>& alpha) {
  auto texture = std::make_shared<Texture>(std::move(name), width, height, Color::White());
  // Surplus alpha is ignored, and pixels beyond a short one stay opaque white.
  const std::size_t count = std::min(alpha.size(), texture->pixels_.size() / 4);
  for (std::size_t i = 0; i < count; ++i) texture->pixels_[i * 4 + 3] = alpha[i];
  return texture;
}

void Texture::SetPixel(int x, int y, Color c) {
  // Writes outside the image are dropped and leave the version alone.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // In an image 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  pixels_[i] = ToByte(c.r);
  pixels_[i + 1] = ToByte(c.g);
  pixels_[i + 2] = ToByte(c.b);
  pixels_[i + 3] = ToByte(c.a);
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  // Reads outside the image return the nearest edge pixel.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return Rgba8(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

}  // namespace kb
