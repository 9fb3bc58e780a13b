/*
 * Files crops in a flat, row-by-row grid and cuts those whose box meets a cutter's. Planting
 * stores a crop under its centre's cell and widens a shared reach; cutting pads its cell search by
 * that reach, then runs the exact box test on each candidate. Laying the grid empties it and
 * resets the reach, so it has to come before planting.
 */
#include "ai/CropField.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "ai/Crop.h"
#include "platform/core/Transform.h"

namespace kb {
namespace {

// Keeps the cross-product axes of two nearly parallel edges from testing as separating.
constexpr float kParallel = 1e-6f;

// Half the box's extent along the world's x and z.
Vec2 GroundReach(const WorldBox& box) {
  Vec2 reach{0.f};
  for (int j = 0; j < 3; ++j) {
    // A half edge of 1 m turned 45° about the vertical adds about 0.71 to both x and z.
    reach.x += std::abs(box.axes[j].x) * box.half[j];
    reach.y += std::abs(box.axes[j].z) * box.half[j];
  }
  return reach;
}

}  // namespace

bool BoxesOverlap(const WorldBox& a, const WorldBox& b) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  const Vec3 d = b.centre - a.centre;
  // The centre offset is taken in a's frame; a gap along a single axis is enough to prove the
  // boxes apart.
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::abs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b.half[j]) return false;
  }
  // The nine edge-against-edge axes catch boxes lying askew that the six face axes alone would
  // report as overlapping.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

WorldBox BoxOf(const Crop& crop) {
  const Transform& at = crop.transform();
  return {at.TransformPoint(crop.center), glm::mat3_cast(at.rotation()), crop.size * at.lossyScale() * 0.5f};
}

void CropField::Lay(const Vec2& min, const Vec2& max, float cell) {
  min_ = glm::min(min, max);
  // The lower bound keeps the divisions by the cell size away from zero.
  cell_ = std::max(cell, 0.1f);
  const Vec2 extent = glm::max(min, max) - min_;
  // An extent of 10 m in 3 m cells gives 4 columns, and a zero extent still gets one.
  columns_ = std::max(1, static_cast<int>(std::ceil(extent.x / cell_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(extent.y / cell_)));
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
  reach_ = 0.f;
}

int CropField::CellX(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - min_.x) / cell_)), 0, columns_ - 1);
}

int CropField::CellZ(float z) const {
  return std::clamp(static_cast<int>(std::floor((z - min_.y) / cell_)), 0, rows_ - 1);
}

void CropField::Plant(Crop& crop) {
  // Without a plan a single cell takes every crop, since the clamped indices all come out as 0.
  if (cells_.empty()) Lay(min_, min_, cell_);
  const WorldBox box = BoxOf(crop);
  const Vec2 reach = GroundReach(box);
  // This only grows until the next Lay, so one large crop widens the search of the whole field.
  reach_ = std::max({reach_, reach.x, reach.y});
  cells_[static_cast<std::size_t>(CellZ(box.centre.z) * columns_ + CellX(box.centre.x))].emplace_back(crop);
}

void CropField::CutWithin(const WorldBox& cutter) {
  if (cells_.empty()) return;
  // A crop is filed by its centre, so the cells looked at reach a crop's width past the cutter.
  const Vec2 reach = GroundReach(cutter) + reach_;
  const int x0 = CellX(cutter.centre.x - reach.x), x1 = CellX(cutter.centre.x + reach.x);
  const int z0 = CellZ(cutter.centre.z - reach.y), z1 = CellZ(cutter.centre.z + reach.y);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      std::vector<Ref<Crop>>& crops = cells_[static_cast<std::size_t>(z * columns_ + x)];
      // The index stays put after a removal, because the last crop has moved into this slot and is
      // still untested.
      for (std::size_t i = 0; i < crops.size();) {
        Crop* crop = crops[i].getOrNull();
        const bool standing = crop && !crop->isCut();
        if (standing && !BoxesOverlap(BoxOf(*crop), cutter)) {
          ++i;
          continue;
        }
        if (standing) crop->Cut();
        // Cut or gone: it leaves the plan.
        crops[i] = crops.back();
        crops.pop_back();
      }
    }
}

}  // namespace kb
