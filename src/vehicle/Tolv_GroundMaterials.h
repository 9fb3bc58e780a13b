#pragma once
// Tolv_GroundMaterials: the table of surfaces a tyre can be on. Each entry names the
// physics material that marks the surface and what a wheel does there (grip, damping,
// particles, skid sound). Entry 0 doubles as the fallback surface. Loaded once from
// "TolvAssets/Tolv_GroundMaterials" and shared.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace kb {

struct GroundMaterialFrictions {
  std::string groundMaterial;    // physics material asset marking the surface
  float forwardStiffness = 1.f;  // grip multiplier along the tyre
  float sidewaysStiffness = 1.f; // grip multiplier across the tyre
  float slip = 0.25f;            // slip above which the wheel's particles emit here
  float damp = 1.f;              // wheel spin damping rate here
  std::string groundParticles;   // template: the wheel's particle effect here
  std::string groundSound;       // audio asset: the skid sound here
};
KB_JSON_READER(GroundMaterialFrictions);

struct Tolv_GroundMaterials {
  static constexpr const char* kPath = "TolvAssets/Tolv_GroundMaterials";

  static Ref<Tolv_GroundMaterials> Instance();

  // At least one; entry 0 is the fallback (an asset that cannot be read keeps this one).
  std::vector<GroundMaterialFrictions> frictions{GroundMaterialFrictions{}};
  bool useTerrainSplatMapForGroundFrictions = false;   // pick terrain surfaces by texture mix
  std::string terrainPhysicMaterial;                   // physics material marking the terrain
  std::vector<int> terrainSplatMapIndex;               // terrain layer k -> index into frictions
};
KB_JSON_READER(Tolv_GroundMaterials);

}  // namespace kb
