/*
 * Turns a terrain sample into a world height.
 */
#include "content/traffic/GroundHeight.h"

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Terrain.h"

namespace kb::content {

float GroundHeight(const Terrain* terrain, float x, float z) {
  if (!terrain) return 0.f;
  const Vec3 at{x, 0.f, z};
  // The sample is measured from the terrain's base: base -5, sample 7 gives 2.
  return terrain->transform().position().y + terrain->SampleHeight(at);
}

}  // namespace kb::content
