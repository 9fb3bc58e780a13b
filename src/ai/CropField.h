#pragma once
// CropField: the crops of one field, filed by the cell of the field's plan they stand in, so
// a harvester's header asks only the few cells under it which crops it reaches. The crops
// are no physics objects: hundreds of trigger boxes would fill the world's broadphase that
// every ray and every moving body walks, for the one header that cares about them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {

class Crop;

// A box in the world: its centre, its three unit axes and its half edge lengths along them.
struct WorldBox {
  Vec3 centre{0.f};
  Mat3 axes{1.f};
  Vec3 half{0.f};
};

// Whether two boxes overlap or touch (separating axes).
bool BoxesOverlap(const WorldBox& a, const WorldBox& b);

class CropField final : public Component {
 public:
  // The field's plan on the ground, (x, z) from `min` to `max`, in cells of `cell` metres.
  // Crops planted outside it are filed in its edge cells.
  void Lay(const Vec2& min, const Vec2& max, float cell);
  void Plant(Crop& crop);
  // Cuts every standing crop whose box overlaps `cutter`.
  void CutWithin(const WorldBox& cutter);

 private:
  int CellX(float x) const;
  int CellZ(float z) const;

  Vec2 min_{0.f};
  float cell_ = 1.f;
  int columns_ = 0, rows_ = 0;
  float reach_ = 0.f;  // m, the farthest a planted crop's box reaches from its centre across the ground
  std::vector<std::vector<Ref<Crop>>> cells_;
};

// The crops' world box.
WorldBox BoxOf(const Crop& crop);

}  // namespace kb
