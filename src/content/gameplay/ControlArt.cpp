#include "content/gameplay/ControlArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace kb::content::art {
namespace {

constexpr int kSize = 256;

// Fills a texture from a signed distance in pixels (negative inside): one pixel of soft edge.
std::shared_ptr<Texture> FromDistance(std::string name, const std::function<float(glm::vec2)>& distance) {
  auto texture = std::make_shared<Texture>(std::move(name), kSize, kSize, Color::Clear());
  texture->filter = TextureFilter::Linear;
  texture->wrap = TextureWrap::Clamp;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f - kSize * 0.5f, static_cast<float>(y) + 0.5f - kSize * 0.5f};
      const float coverage = std::clamp(0.5f - distance(p), 0.f, 1.f);
      texture->SetPixel(x, y, {1.f, 1.f, 1.f, coverage});
    }
  }
  texture->MarkModified();
  return texture;
}

float Circle(glm::vec2 p, float radius) { return glm::length(p) - radius; }

float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// A bar from a to b, `width` wide with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(p - a - ab * t) - width * 0.5f;
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

constexpr float kEdge = kSize * 0.5f - 2.f;  // the outer radius, clear of the border

float PlateShape(glm::vec2 p) { return RoundedBox(p, {kEdge - 4.f, kEdge - 4.f}, 40.f); }

}  // namespace

std::shared_ptr<Texture> Disc() {
  return FromDistance("TouchDisc", [](glm::vec2 p) { return Circle(p, kEdge); });
}

std::shared_ptr<Texture> Ring() {
  return FromDistance("TouchRing", [](glm::vec2 p) { return std::abs(Circle(p, kEdge - 9.f)) - 9.f; });
}

std::shared_ptr<Texture> SteeringWheel() {
  return FromDistance("TouchSteeringWheel", [](glm::vec2 p) {
    const float rim = std::abs(Circle(p, kEdge - 16.f)) - 16.f;
    const float hub = Circle(p, 34.f);
    float spokes = Union(Segment(p, {0.f, 0.f}, {-100.f, -14.f}, 24.f), Segment(p, {0.f, 0.f}, {100.f, -14.f}, 24.f));
    spokes = Union(spokes, Segment(p, {0.f, 0.f}, {0.f, -100.f}, 24.f));
    // A grip at the top shows how far the wheel is turned.
    const float mark = RoundedBox(p - glm::vec2(0.f, kEdge - 22.f), {14.f, 20.f}, 5.f);
    return Cut(Union(Union(rim, mark), Union(hub, spokes)), Circle(p, 14.f));
  });
}

std::shared_ptr<Texture> Plate() { return FromDistance("TouchPlate", PlateShape); }

std::shared_ptr<Texture> Pedal() {
  return FromDistance("TouchPedal", [](glm::vec2 p) {
    float plate = PlateShape(p);
    for (float y = -72.f; y <= 72.f; y += 48.f) plate = Cut(plate, RoundedBox(p - glm::vec2(0.f, y), {80.f, 7.f}, 7.f));
    return plate;
  });
}

std::shared_ptr<Texture> Camera() {
  return FromDistance("TouchCamera", [](glm::vec2 p) {
    const float body = RoundedBox(p - glm::vec2(0.f, -12.f), {112.f, 76.f}, 22.f);
    const float finder = RoundedBox(p - glm::vec2(-40.f, 72.f), {38.f, 22.f}, 8.f);
    const float lens = std::abs(Circle(p - glm::vec2(0.f, -12.f), 42.f)) - 12.f;
    return Union(Cut(Union(body, finder), Circle(p - glm::vec2(0.f, -12.f), 58.f)), lens);
  });
}

std::shared_ptr<Texture> ArrowLeft() {
  return FromDistance("TouchArrow", [](glm::vec2 p) {
    // Inside all three edges (taken counter-clockwise, each distance along its outward normal).
    const glm::vec2 tip{-62.f, 0.f}, bottom{48.f, -70.f}, top{48.f, 70.f};
    const auto side = [&](glm::vec2 a, glm::vec2 b) {
      const glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
      return glm::dot(p - a, n);
    };
    return std::max({side(tip, bottom), side(bottom, top), side(top, tip)});
  });
}

}  // namespace kb::content::art
