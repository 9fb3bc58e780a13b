#include "content/traffic/Farm.h"

#include "content/traffic/CropFields.h"
#include "content/traffic/TrafficData.h"

namespace kb::content {

void BuildFarm(Scene& scene, int level) {
  const auto data = Resources::Load<TrafficData>(kTrafficAsset);
  const MapTrafficData* map = MapOfLevel(*data, level);
  if (!map || map->fields.empty()) return;
  BuildCropFields(scene, map->fields);
}

}  // namespace kb::content
