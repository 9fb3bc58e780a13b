/*
 * Describes each picture as a signed distance from a point to the shape's edge, negative inside,
 * with the origin at the picture's centre and y upwards. Shapes are joined with Union, hollowed
 * with Cut, and turned into bands by taking the absolute distance less half the band's width.
 * FromDistance makes the texture from the result.
 */
#include "content/gameplay/ControlArt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/gameplay/Drawing.h"

namespace kb::content::art {
using namespace drawing;

namespace {

constexpr int kSize = 256;
constexpr float kEdge = kSize * 0.5f - 2.f;  // the outer radius, clear of the border

float PlateShape(glm::vec2 p) { return RoundedBox(p, {kEdge - 4.f, kEdge - 4.f}, 40.f); }

}  // namespace

std::shared_ptr<Texture> Disc() {
  return FromDistance("TouchDisc", 1, kSize, [](glm::vec2 p) { return Circle(p, kEdge); });
}

std::shared_ptr<Texture> Ring() {
  // The band is centred on radius 117 and reaches 9 to either side, so it runs from 108 to 126,
  // the disc's own edge.
  return FromDistance("TouchRing", 1, kSize, [](glm::vec2 p) { return std::abs(Circle(p, kEdge - 9.f)) - 9.f; });
}

std::shared_ptr<Texture> SteeringWheel() {
  return FromDistance("TouchSteeringWheel", 1, kSize, [](glm::vec2 p) {
    const float rim = std::abs(Circle(p, kEdge - 16.f)) - 16.f;
    const float hub = Circle(p, 34.f);
    float spokes = Union(Segment(p, {0.f, 0.f}, {-100.f, -14.f}, 24.f), Segment(p, {0.f, 0.f}, {100.f, -14.f}, 24.f));
    spokes = Union(spokes, Segment(p, {0.f, 0.f}, {0.f, -100.f}, 24.f));
    // A grip at the top shows how far the wheel is turned.
    const float mark = RoundedBox(p - glm::vec2(0.f, kEdge - 22.f), {14.f, 20.f}, 5.f);
    // The centre hole is cut last, so it goes through the spokes as well as the hub.
    return Cut(Union(Union(rim, mark), Union(hub, spokes)), Circle(p, 14.f));
  });
}

std::shared_ptr<Texture> Plate() { return FromDistance("TouchPlate", 1, kSize, PlateShape); }

std::shared_ptr<Texture> Pedal() {
  return FromDistance("TouchPedal", 1, kSize, [](glm::vec2 p) {
    float plate = PlateShape(p);
    // Four grooves, at -72, -24, 24 and 72; these values are exact in float, so the last one is
    // not lost.
    for (float y = -72.f; y <= 72.f; y += 48.f) plate = Cut(plate, RoundedBox(p - glm::vec2(0.f, y), {80.f, 7.f}, 7.f));
    return plate;
  });
}

std::shared_ptr<Texture> Camera() {
  return FromDistance("TouchCamera", 1, kSize, [](glm::vec2 p) {
    const float body = RoundedBox(p - glm::vec2(0.f, -12.f), {112.f, 76.f}, 22.f);
    const float finder = RoundedBox(p - glm::vec2(-40.f, 72.f), {38.f, 22.f}, 8.f);
    const float lens = std::abs(Circle(p - glm::vec2(0.f, -12.f), 42.f)) - 12.f;
    // The body is cut out to radius 58 before the lens ring, 30 to 54, is added. This leaves a
    // clear gap of 4 around the ring.
    return Union(Cut(Union(body, finder), Circle(p - glm::vec2(0.f, -12.f), 58.f)), lens);
  });
}

std::shared_ptr<Texture> ArrowLeft() {
  return FromDistance("TouchArrow", 1, kSize, [](glm::vec2 p) {
    // Inside all three edges (taken counter-clockwise, each distance along its outward normal).
    const glm::vec2 tip{-62.f, 0.f}, bottom{48.f, -70.f}, top{48.f, 70.f};
    // From bottom to top the normal is (1, 0), so the distance is p.x - 48, negative to the left
    // of that edge.
    const auto side = [&](glm::vec2 a, glm::vec2 b) {
      const glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
      return glm::dot(p - a, n);
    };
    return std::max({side(tip, bottom), side(bottom, top), side(top, tip)});
  });
}

}  // namespace kb::content::art
