#include "content/traffic/LaneLoop.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace kb::content {
namespace {

// To the right of travel along `d` on the ground (x east, z north): north's right is east.
Vec2 RightOf(const Vec2& d) { return {d.y, -d.x}; }

}  // namespace

std::vector<Vec2> LaneLoop(const std::vector<Vec2>& corners, const LaneShape& shape) {
  const std::size_t n = corners.size();
  std::vector<Vec2> lane;
  if (n < 3) return lane;
  const int samples = std::max(2, shape.pointsPerCorner);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 previous = corners[(i + n - 1) % n], corner = corners[i], next = corners[(i + 1) % n];
    const float inLength = glm::length(corner - previous), outLength = glm::length(next - corner);
    if (inLength < 1e-3f || outLength < 1e-3f) continue;  // a repeated corner adds no turn
    const Vec2 in = (corner - previous) / inLength, out = (next - corner) / outLength;
    // Where the two lanes' lines meet (the mitre of the corner), then a curve either side of it.
    const Vec2 rightIn = RightOf(in), rightOut = RightOf(out);
    const float mitre = 1.f + glm::dot(rightIn, rightOut);
    const Vec2 laneCorner =
        mitre > 1e-3f ? corner + shape.laneOffset * (rightIn + rightOut) / mitre : corner + shape.laneOffset * rightIn;
    // Half of each leg at most, so neighbouring turns never overlap.
    const float radius = std::min({shape.cornerRadius, inLength * 0.5f, outLength * 0.5f});
    const Vec2 from = laneCorner - in * radius, to = laneCorner + out * radius;
    for (int k = 0; k < samples; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(samples - 1);
      const float u = 1.f - t;
      lane.push_back(u * u * from + 2.f * u * t * laneCorner + t * t * to);
    }
  }
  return lane;
}

}  // namespace kb::content
