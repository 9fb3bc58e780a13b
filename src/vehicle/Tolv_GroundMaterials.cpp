/*
 * Reads the surface table from JSON and refuses one the wheels could not index. The fields are
 * read first and the checks come after, since the terrain indices can only be judged against the
 * finished frictions list. A failed check throws a ContentFault that says what to correct.
 */
#include "vehicle/Tolv_GroundMaterials.h"

#include <fmt/format.h>

#include "platform/core/Json.h"
#include "vehicle/SharedAsset.h"

namespace kb {

KB_JSON_FIELDS(GroundMaterialFrictions, groundMaterial, forwardStiffness, sidewaysStiffness, slip, damp,
               groundParticles, groundSound)

// Read field by field, then checked for what the wheels rely on: a fallback entry, and
// terrain layers that point at entries of the table.
void from_json(const nlohmann::json& json, Tolv_GroundMaterials& value) {
  static constexpr std::string_view type = "Tolv_GroundMaterials";
  if (!json.is_object()) throw ContentFault("Tolv_GroundMaterials: expected an object");
  // A new field needs its name in this list as well as a ReadField call below.
  json_detail::RejectUnknownFields(
      json, type, {"frictions", "useTerrainSplatMapForGroundFrictions", "terrainPhysicMaterial", "terrainSplatMapIndex"});
  json_detail::ReadField(json, "frictions", type, value.frictions);
  json_detail::ReadField(json, "useTerrainSplatMapForGroundFrictions", type, value.useTerrainSplatMapForGroundFrictions);
  json_detail::ReadField(json, "terrainPhysicMaterial", type, value.terrainPhysicMaterial);
  json_detail::ReadField(json, "terrainSplatMapIndex", type, value.terrainSplatMapIndex);
  if (value.frictions.empty())
    throw ContentFault("Tolv_GroundMaterials.frictions is empty: add at least one surface (entry 0 is the fallback)");
  // With 3 surfaces, indices 0 to 2 pass while -1 and 3 throw; an empty index list passes. The
  // size() - 1 in the message cannot wrap, because an empty table has already thrown.
  for (std::size_t k = 0; k < value.terrainSplatMapIndex.size(); ++k) {
    const int index = value.terrainSplatMapIndex[k];
    if (index < 0 || static_cast<std::size_t>(index) >= value.frictions.size())
      throw ContentFault(fmt::format(
          "Tolv_GroundMaterials.terrainSplatMapIndex[{}] is {}, but frictions has entries 0..{}", k, index,
          value.frictions.size() - 1));
  }
}

Ref<Tolv_GroundMaterials> Tolv_GroundMaterials::Instance() { return LoadSharedAsset<Tolv_GroundMaterials>(kPath); }

}  // namespace kb
