#include "platform/physics/bullet/HeightGrid.h"

#include <algorithm>
#include <cmath>

namespace kb::bullet {
namespace {

// A cell is skipped only when the ray clears its highest corner, or passes under its lowest,
// by this much (m) plus a hundredth of a cell's worth of the ray's climb: well beyond the
// sliver past a triangle's edges that Bullet's test still counts as on it.
constexpr btScalar kClearance = btScalar(0.01);
// Bullet's triangle test lets a point past an edge by a ten-thousandth of the triangle's other
// edge; a stretch of ray this far (in cells, a centimetre or more) to one side of a cell's
// diagonal cannot meet the triangle on the other side.
constexpr btScalar kDiagonalClearance = btScalar(0.01);

}  // namespace

HeightGrid::HeightGrid(int samples, const float* heights, btScalar lowest, btScalar highest)
    : btHeightfieldTerrainShape(samples, samples, heights, lowest, highest, 1, false) {
  const int cells = samples - 1;
  blocksX_ = (cells + kBlock - 1) / kBlock;
  blockLow_.assign(std::size_t(blocksX_) * std::size_t(blocksX_), 0.f);
  blockHigh_.assign(blockLow_.size(), 0.f);
  for (int bz = 0; bz < blocksX_; ++bz)
    for (int bx = 0; bx < blocksX_; ++bx) {
      float low = heights[std::size_t(bz * kBlock) * std::size_t(samples) + std::size_t(bx * kBlock)], high = low;
      for (int z = bz * kBlock; z <= std::min(bz * kBlock + kBlock, cells); ++z)
        for (int x = bx * kBlock; x <= std::min(bx * kBlock + kBlock, cells); ++x) {
          const float h = heights[std::size_t(z) * std::size_t(samples) + std::size_t(x)];
          low = std::min(low, h);
          high = std::max(high, h);
        }
      blockLow_[std::size_t(bz * blocksX_ + bx)] = low;
      blockHigh_[std::size_t(bz * blocksX_ + bx)] = high;
    }
}

// Bullet's vertex of a float grid standing on y, computed the same way.
btVector3 HeightGrid::Corner(int x, int z) const { return {SampleX(x), Height(x, z), SampleZ(z)}; }

void HeightGrid::Triangle(int x, int z, bool second, btVector3 (&corners)[3]) const {
  corners[0] = second ? Corner(x + 1, z) : Corner(x, z);
  corners[1] = Corner(x, z + 1);
  corners[2] = second ? Corner(x + 1, z + 1) : Corner(x + 1, z);
}

HeightGrid::SampleRange HeightGrid::SamplesUnder(const btVector3& boxMin, const btVector3& boxMax) const {
  const btVector3 toSamples(1.f / m_localScaling[0], 1.f / m_localScaling[1], 1.f / m_localScaling[2]);
  const btVector3 localMin = boxMin * toSamples + m_localOrigin, localMax = boxMax * toSamples + m_localOrigin;
  int first[3], last[3];
  quantizeWithClamp(first, localMin, 0);
  quantizeWithClamp(last, localMax, 1);
  return {std::max(first[0] - 1, 0), std::min(last[0] + 1, m_heightStickWidth - 1), std::max(first[2] - 1, 0),
          std::min(last[2] + 1, m_heightStickLength - 1)};
}

btScalar HeightGrid::Height(int x, int z) const {
  return (m_heightfieldDataFloat[(z * m_heightStickWidth) + x] - m_localOrigin.getY()) * m_localScaling.getY();
}

void HeightGrid::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                     const btVector3& aabbMax) const {
  const SampleRange r = SamplesUnder(aabbMin, aabbMax);
  // A triangle wholly above or below the box is passed over; as in Bullet, the second
  // triangle of a cell is judged by the heights of the whole cell. The heights are those of
  // the corners (Corner's y), looked at before any corner is made.
  auto misses = [&](btScalar lowest, btScalar highest) { return lowest > aabbMax.getY() || highest < aabbMin.getY(); };
  for (int z = r.startZ; z < r.endZ; ++z)
    for (int x = r.startX; x < r.endX; ++x) {
      const btScalar h00 = Height(x, z), h01 = Height(x, z + 1), h10 = Height(x + 1, z), h11 = Height(x + 1, z + 1);
      const btScalar low = std::min({h00, h01, h10}), high = std::max({h00, h01, h10});
      const bool one = !misses(low, high), two = !misses(std::min(low, h11), std::max(high, h11));
      btVector3 triangle[3];
      if (one) {
        Triangle(x, z, false, triangle);
        callback->processTriangle(triangle, 2 * x, z);
      }
      if (two) {
        Triangle(x, z, true, triangle);
        callback->processTriangle(triangle, 2 * x + 1, z);
      }
    }
}

btScalar HeightGrid::SampleX(int x) const { return ((-m_width / btScalar(2.0)) + btScalar(x)) * m_localScaling.getX(); }

btScalar HeightGrid::SampleZ(int z) const { return ((-m_length / btScalar(2.0)) + btScalar(z)) * m_localScaling.getZ(); }

void HeightGrid::TrianglesMeeting(btTriangleCallback* callback, const btVector3& boxMin, const btVector3& boxMax) const {
  const SampleRange r = SamplesUnder(boxMin, boxMax);
  // Bullet's walk takes a sample more each way than the box covers; both triangles of a cell
  // span the whole cell across x and z, so a cell beside the box has neither meet it. Each
  // triangle is then judged by its own corners' heights.
  auto meets = [](btScalar a, btScalar b, btScalar low, btScalar high) {
    return std::min(a, b) <= high && std::max(a, b) >= low;
  };
  for (int z = r.startZ; z < r.endZ; ++z) {
    if (!meets(SampleZ(z), SampleZ(z + 1), boxMin.getZ(), boxMax.getZ())) continue;
    for (int x = r.startX; x < r.endX; ++x) {
      if (!meets(SampleX(x), SampleX(x + 1), boxMin.getX(), boxMax.getX())) continue;
      const btScalar h00 = Height(x, z), h01 = Height(x, z + 1), h10 = Height(x + 1, z), h11 = Height(x + 1, z + 1);
      const auto reaches = [&](btScalar a, btScalar b, btScalar c) {
        return std::min({a, b, c}) <= boxMax.getY() && std::max({a, b, c}) >= boxMin.getY();
      };
      btVector3 triangle[3];
      if (reaches(h00, h01, h10)) {
        Triangle(x, z, false, triangle);
        callback->processTriangle(triangle, 2 * x, z);
      }
      if (reaches(h10, h01, h11)) {
        Triangle(x, z, true, triangle);
        callback->processTriangle(triangle, 2 * x + 1, z);
      }
    }
  }
}

bool HeightGrid::MayTouch(const btVector3& boxMin, const btVector3& boxMax) const {
  const SampleRange r = SamplesUnder(boxMin, boxMax);
  // A block's range of heights holds each of its cells' own, which processAllTriangles judges
  // the cell by: a block clear of the box has no cell in reach. Heights map to the grid's
  // frame as Height() maps them, in order (either way up).
  const auto toGrid = [this](float stored) { return (stored - m_localOrigin.getY()) * m_localScaling.getY(); };
  for (int bz = r.startZ / kBlock; bz * kBlock < r.endZ; ++bz)
    for (int bx = r.startX / kBlock; bx * kBlock < r.endX; ++bx) {
      const std::size_t b = std::size_t(bz * blocksX_ + bx);
      const btScalar one = toGrid(blockLow_[b]), other = toGrid(blockHigh_[b]);
      if (std::min(one, other) <= boxMax.getY() && std::max(one, other) >= boxMin.getY()) return true;
    }
  return false;
}

bool HeightGrid::Reaches(const btVector3& boxMin, const btVector3& boxMax, btScalar slack) const {
  // The cells processAllTriangles would hand on for the box.
  const SampleRange r = SamplesUnder(boxMin, boxMax);
  for (int z = r.startZ; z <= r.endZ; ++z)
    for (int x = r.startX; x <= r.endX; ++x)
      if (Height(x, z) >= boxMin.getY() - slack) return true;
  return false;
}

void HeightGrid::Cell(btTriangleRaycastCallback& callback, int x, int z, btScalar low, btScalar high,
                      const btVector3& a, const btVector3& b) const {
  if (x < 0 || z < 0 || x >= m_heightStickWidth - 1 || z >= m_heightStickLength - 1) return;
  const float* row = m_heightfieldDataFloat + z * m_heightStickWidth + x;
  const float* next = row + m_heightStickWidth;
  const btScalar lowest = std::min({row[0], row[1], next[0], next[1]});
  const btScalar highest = std::max({row[0], row[1], next[0], next[1]});
  if (low > highest || high < lowest) return;
  // The cell's diagonal runs from (x + 1, z) to (x, z + 1): the first triangle lies where
  // u + w < 1 (u, w the place in the cell), the second where it is above. A wheel's ray seldom
  // leaves one side of it; the other triangle is tested only when the stretch comes within
  // kDiagonalClearance of the diagonal.
  const btScalar s0 = a.getX() - btScalar(x) + a.getZ() - btScalar(z);
  const btScalar s1 = b.getX() - btScalar(x) + b.getZ() - btScalar(z);
  btVector3 triangle[3];
  if (std::min(s0, s1) < 1 + kDiagonalClearance) {
    Triangle(x, z, false, triangle);
    callback.processTriangle(triangle, x, z);
  }
  if (std::max(s0, s1) > 1 - kDiagonalClearance) {
    Triangle(x, z, true, triangle);
    callback.processTriangle(triangle, x, z);
  }
}

void HeightGrid::Raycast(btTriangleRaycastCallback& callback, const btVector3& from, const btVector3& to) const {
  // Bullet's grid walk: the same cells in the same order, from the ray's start to its end.
  btVector3 begin = from / m_localScaling;
  btVector3 end = to / m_localScaling;
  begin += m_localOrigin;
  end += m_localOrigin;
  const btScalar rise = end.getY() - begin.getY();
  const int beginX = static_cast<int>(std::floor(begin.getX())), beginZ = static_cast<int>(std::floor(begin.getZ()));
  const int endX = static_cast<int>(std::floor(end.getX())), endZ = static_cast<int>(std::floor(end.getZ()));
  if (beginX == endX && beginZ == endZ) {
    Cell(callback, beginX, endZ, -BT_LARGE_FLOAT, BT_LARGE_FLOAT, begin, end);
    return;
  }
  if (begin.distance(end) < 0.0001) return;

  btScalar dirX = end.getX() - begin.getX();
  btScalar dirZ = end.getZ() - begin.getZ();
  const btScalar flat = btSqrt(dirX * dirX + dirZ * dirZ);
  if (flat < 0.0001) {
    dirX = 0;
    dirZ = 0;
  } else {
    dirX /= flat;
    dirZ /= flat;
  }
  const int stepX = dirX > 0 ? 1 : dirX < 0 ? -1 : 0;
  const int stepZ = dirZ > 0 ? 1 : dirZ < 0 ? -1 : 0;
  const float infinite = 9999999;
  const btScalar deltaX = stepX != 0 ? 1.f / btFabs(dirX) : infinite;
  const btScalar deltaZ = stepZ != 0 ? 1.f / btFabs(dirZ) : infinite;
  btScalar crossX = stepX == 0   ? infinite
                    : stepX == 1 ? (std::ceil(begin.getX()) - begin.getX()) * deltaX
                                 : (begin.getX() - std::floor(begin.getX())) * deltaX;
  btScalar crossZ = stepZ == 0   ? infinite
                    : stepZ == 1 ? (std::ceil(begin.getZ()) - begin.getZ()) * deltaZ
                                 : (begin.getZ() - std::floor(begin.getZ())) * deltaZ;
  int x = beginX, z = beginZ;
  // A ray starting on a cell's edge: its first crossing is the next one.
  if (crossX == 0.0) {
    crossX += deltaX;
    if (stepX == -1) x -= 1;
  }
  if (crossZ == 0.0) {
    crossZ += deltaZ;
    if (stepZ == -1) z -= 1;
  }

  // The ray's height over a stretch [p0, p1] of its flat length, widened by the clearance.
  const btScalar climb = flat > 0 ? rise / flat : 0;
  const btScalar slack = kClearance + btFabs(climb) * btScalar(0.01);
  auto visit = [&](int cellX, int cellZ, btScalar p0, btScalar p1) {
    const btScalar y0 = begin.getY() + climb * p0, y1 = begin.getY() + climb * p1;
    const btVector3 a(begin.getX() + dirX * p0, 0, begin.getZ() + dirZ * p0);
    const btVector3 b(begin.getX() + dirX * p1, 0, begin.getZ() + dirZ * p1);
    Cell(callback, cellX, cellZ, std::min(y0, y1) - slack, std::max(y0, y1) + slack, a, b);
  };
  btScalar param = 0;
  while (true) {
    const int cellX = x, cellZ = z;
    const btScalar entered = param;
    if (crossX < crossZ) {
      x += stepX;
      param = crossX;
      crossX += deltaX;
    } else {
      z += stepZ;
      param = crossZ;
      crossZ += deltaZ;
    }
    if (param > flat) {
      visit(cellX, cellZ, entered, flat);
      break;
    }
    visit(cellX, cellZ, entered, param);
  }
}

}  // namespace kb::bullet
