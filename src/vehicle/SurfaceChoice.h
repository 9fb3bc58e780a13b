#pragma once
// Which entry of the ground table a tyre is on. A listed material wins (the last listed
// match, should a material appear twice); on the terrain, with the splat map switched on, the
// texture layer weighing over half under the wheel picks its entry; otherwise none (-1), and
// the wheel falls back to its own stiffness with entry 0's other values.
#include <vector>

#include "platform/physics/PhysicMaterial.h"
#include "vehicle/Tolv_GroundMaterials.h"

namespace kb {

struct SurfaceContact {
  bool touching = false;                     // the ground hit has a point (the wheel is down)
  const PhysicMaterial* material = nullptr;  // the hit collider's shared material
};

// `entryMaterials[i]` is entry i's material, `terrain` the terrain's; `textureMix()` gives
// the terrain's layer weights under the wheel (empty off the terrain) and is asked only when
// the terrain rule applies.
template <class TextureMix>
int ChooseSurface(const Tolv_GroundMaterials& table, const std::vector<const PhysicMaterial*>& entryMaterials,
                  const PhysicMaterial* terrain, const SurfaceContact& contact, TextureMix&& textureMix) {
  int chosen = -1;
  if (!contact.touching || !contact.material) return chosen;
  for (std::size_t i = 0; i < entryMaterials.size(); ++i)
    if (entryMaterials[i] == contact.material) chosen = static_cast<int>(i);
  if (chosen >= 0 || !table.useTerrainSplatMapForGroundFrictions || contact.material != terrain) return chosen;
  const std::vector<float> mix = textureMix();
  for (std::size_t k = 0; k < table.terrainSplatMapIndex.size() && k < mix.size(); ++k)
    if (mix[k] > 0.5f) chosen = table.terrainSplatMapIndex[k];
  return chosen;
}

}  // namespace kb
