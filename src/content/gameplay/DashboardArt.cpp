#include "content/gameplay/DashboardArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace kb::content::dashboard_art {
namespace {

// What a shape puts at a point in -1..1 across the picture: how much it covers (0..1) and
// how bright it is there.
struct Ink {
  float cover = 0.f;
  float shade = 1.f;
};
using Shape = std::function<Ink(glm::vec2)>;

constexpr int kSamples = 4;  // per axis, for smooth edges

std::shared_ptr<Texture> Draw(std::string name, int width, int height, const Shape& shape) {
  auto texture = std::make_shared<Texture>(std::move(name), width, height, Color::Clear());
  texture->wrap = TextureWrap::Clamp;
  texture->filter = TextureFilter::Linear;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float cover = 0.f, light = 0.f;
      for (int s = 0; s < kSamples * kSamples; ++s) {
        const glm::vec2 p{(static_cast<float>(x) + (static_cast<float>(s % kSamples) + 0.5f) / kSamples) / w * 2.f - 1.f,
                          (static_cast<float>(y) + (static_cast<float>(s / kSamples) + 0.5f) / kSamples) / h * 2.f - 1.f};
        const Ink ink = shape(p);
        cover += ink.cover;
        light += ink.cover * ink.shade;
      }
      const float shade = cover > 0.f ? light / cover : 0.f;
      texture->SetPixel(x, y, {shade, shade, shade, cover / (kSamples * kSamples)});
    }
  }
  return texture;
}

Ink Step(bool in) { return {in ? 1.f : 0.f, 1.f}; }

}  // namespace

std::shared_ptr<Texture> DialFace() {
  // Bright bezel, a thin dark gap, then the dial at a sixth of the brightness: the tint
  // colours all of it and the dial stays dark.
  return Draw("DialFace", 256, 256, [](glm::vec2 p) {
    const float r = glm::length(p);
    if (r > 1.f) return Ink{};
    return Ink{1.f, r > 0.92f ? 1.f : r > 0.89f ? 0.05f : 0.16f + 0.06f * (1.f - r)};
  });
}
std::shared_ptr<Texture> Needle() {
  return Draw("Needle", 16, 128, [](glm::vec2 p) {
    const float along = (p.y + 1.f) * 0.5f;     // 0 at the tail, 1 at the tip
    const float halfWidth = 0.9f * (1.f - along) + 0.12f;
    return Step(std::abs(p.x) <= halfWidth && along < 0.99f);
  });
}

std::shared_ptr<Texture> Disc() {
  return Draw("Disc", 64, 64, [](glm::vec2 p) { return Step(glm::length(p) <= 0.97f); });
}

std::shared_ptr<Texture> LampFrame() {
  // A rounded rectangle's outline, measured in units of the picture's half width so the
  // stroke is as thick along the sides as along the top.
  constexpr float kAspect = 92.f / 128.f;
  return Draw("LampFrame", 128, 92, [](glm::vec2 p) {
    const glm::vec2 half{1.f, kAspect};
    const float radius = 0.3f;
    const glm::vec2 q = glm::abs(glm::vec2(p.x, p.y * kAspect)) - (half - glm::vec2(radius));
    const float distance = glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    return Step(distance <= 0.f && distance > -0.1f);
  });
}

std::shared_ptr<Texture> ArrowLeft() {
  return Draw("ArrowLeft", 128, 96, [](glm::vec2 p) {
    const bool head = p.x <= 0.f && std::abs(p.y) <= (p.x + 0.95f) * 1.05f;
    const bool shaft = p.x > -0.05f && p.x <= 0.95f && std::abs(p.y) <= 0.36f;
    return Step(head || shaft);
  });
}

std::shared_ptr<Texture> Headlight() {
  return Draw("Headlight", 128, 96, [](glm::vec2 p) {
    // The lamp: a half disc facing left with its flat back on the right.
    const glm::vec2 c{0.55f, 0.f};
    const glm::vec2 d = (p - c) * glm::vec2(1.f, 0.62f);
    const bool lamp = p.x <= 0.75f && glm::length(d) <= 0.62f && glm::length(d) >= 0.46f;
    const bool back = p.x > 0.6f && p.x <= 0.75f && std::abs(p.y) <= 0.98f;
    bool beams = false;
    for (float y : {-0.55f, 0.f, 0.55f}) beams = beams || (p.x >= -0.95f && p.x <= -0.22f && std::abs(p.y - y) <= 0.1f);
    return Step(lamp || back || beams);
  });
}

}  // namespace kb::content::dashboard_art
