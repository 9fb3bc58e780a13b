#include "content/gameplay/DashboardArt.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "content/gameplay/Drawing.h"

namespace kb::content::dashboard_art {
using namespace drawing;

std::shared_ptr<Texture> DialFace() {
  // Bright bezel, a thin dark gap, then the dial at a sixth of the brightness: the tint
  // colours all of it and the dial stays dark.
  return Sampled("DialFace", 1, 256, 256, [](glm::vec2 p) {
    const float r = glm::length(p);
    if (r > 1.f) return Ink{};
    return Ink{1.f, r > 0.92f ? 1.f : r > 0.89f ? 0.05f : 0.16f + 0.06f * (1.f - r)};
  });
}
std::shared_ptr<Texture> Needle() {
  return Sampled("Needle", 1, 16, 128, [](glm::vec2 p) {
    const float along = (p.y + 1.f) * 0.5f;     // 0 at the tail, 1 at the tip
    const float halfWidth = 0.9f * (1.f - along) + 0.12f;
    return Step(std::abs(p.x) <= halfWidth && along < 0.99f);
  });
}

std::shared_ptr<Texture> Disc() {
  return Sampled("Disc", 1, 64, 64, [](glm::vec2 p) { return Step(glm::length(p) <= 0.97f); });
}

std::shared_ptr<Texture> LampFrame() {
  // A rounded rectangle's outline, measured in units of the picture's half width so the
  // stroke is as thick along the sides as along the top.
  constexpr float kAspect = 92.f / 128.f;
  return Sampled("LampFrame", 1, 128, 92, [](glm::vec2 p) {
    const glm::vec2 half{1.f, kAspect};
    const float radius = 0.3f;
    const float distance = RoundedBox(glm::vec2(p.x, p.y * kAspect), half, radius);
    return Step(distance <= 0.f && distance > -0.1f);
  });
}

std::shared_ptr<Texture> ArrowLeft() {
  return Sampled("ArrowLeft", 1, 128, 96, [](glm::vec2 p) {
    const bool head = p.x <= 0.f && std::abs(p.y) <= (p.x + 0.95f) * 1.05f;
    const bool shaft = p.x > -0.05f && p.x <= 0.95f && std::abs(p.y) <= 0.36f;
    return Step(head || shaft);
  });
}

std::shared_ptr<Texture> Headlight() {
  return Sampled("Headlight", 1, 128, 96, [](glm::vec2 p) {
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
