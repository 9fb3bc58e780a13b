#pragma once
// An RGBA8 image on the CPU (rows bottom to top, as GL reads them). Pixels changed
// through SetPixels or MarkModified reach the GPU before the next draw that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"
#include "platform/render/GpuHandle.h"

namespace kb {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  Texture(std::string name, int width, int height, Color fill = Color::White());
  // A one-channel image (a font atlas) stored in the alpha of white pixels.
  static std::shared_ptr<Texture> FromAlpha(std::string name, int width, int height,
                                            const std::vector<std::uint8_t>& alpha);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  void MarkModified() { ++version_; }

  TextureFilter filter = TextureFilter::Mipmapped;
  TextureWrap wrap = TextureWrap::Repeat;

  std::uint64_t version() const { return version_; }
  std::unique_ptr<GpuHandle>& gpu() const { return gpu_; }

 private:
  std::string name_;
  int width_ = 1;
  int height_ = 1;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  mutable std::unique_ptr<GpuHandle> gpu_;
};

}  // namespace kb
