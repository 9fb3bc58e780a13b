#pragma once
// Crop fields: rows of wheat tufts filling a field's rectangle, each a "Crop" object filed in
// its field's "Crop Field" (CropField) for the harvester's header to cut, the "Harvested" clip
// (assets/animations/crop_harvested.json) and the wheat tuft model, turned and sized a
// little differently from its neighbours so a field does not look stamped.
#include <vector>

#include "content/traffic/TrafficData.h"
#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Scene;
class Terrain;
}  // namespace kb

namespace kb::content {

// One crop standing on the ground at `position`, not yet in a field.
GameObject& BuildCrop(Scene& scene, const Vec3& position, float heading, float scale);

// Every field of `fields`, its crops standing on `terrain` (none: the flat ground); returns
// the crops built.
std::vector<GameObject*> BuildCropFields(Scene& scene, const std::vector<CropFieldData>& fields, const Terrain* terrain);

}  // namespace kb::content
