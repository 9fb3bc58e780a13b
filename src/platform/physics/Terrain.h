#pragma once
// Terrain: a heightfield with a texture-weight grid (one weight per texture layer per cell),
// which the wheels read to pick the surface under a tyre.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace kb {

struct TerrainData {
  int heightmapResolution = 0;  // samples along each side
  Vec3 size{0.f};               // m: width (x), height range (y), length (z)
  std::vector<float> heights;   // 0..1 of size.y, row by row along z, each row along x

  int alphamapWidth = 0;        // cells along x
  int alphamapHeight = 0;       // cells along z
  int alphamapLayers = 0;
  std::vector<float> alphamaps;  // weights: [row][column][layer]

  // Height in m above the terrain's origin at a local (x, z), bilinear; 0 off the grid.
  float HeightAt(float x, float z) const;
};

// The terrain's data and placement: the object's position is the grid's corner.
class Terrain final : public Component {
 public:
  Ref<TerrainData> terrainData;

  // The first enabled terrain of the active scene, or nullptr. The wheels ask every step,
  // so the enabled terrains are kept in a list rather than searched for among all objects.
  static Terrain* activeTerrain();

  void OnEnable() override;
  void OnDisable() override;

  // The texture weights of the cell under a world position, one per layer; empty when the
  // terrain has no data or the position is off the grid.
  std::vector<float> TextureWeightsAt(const Vec3& worldPosition) const;
  float SampleHeight(const Vec3& worldPosition) const;
};

class TerrainCollider final : public Collider {
 public:
  const Ref<TerrainData>& terrainData() const { return data_; }
  void SetTerrainData(Ref<TerrainData> data);

 protected:
  Shape MakeShape(const Vec3& scale, bool moving) const override;

 private:
  Ref<TerrainData> data_;
};

}  // namespace kb
