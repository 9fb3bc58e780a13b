/*
 * Turns the harvester's box collider into a world box and hands it to the crop fields, which are
 * collected once at start, so a field created later is not cut.
 */
#include "ai/CropCutter.h"

#include <glm/gtc/quaternion.hpp>

#include "ai/CropField.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"

namespace kb {

void CropCutter::Start() {
  box_ = GetComponent<BoxCollider>();
  if (!box_) {
    Log::Error("crop cutter '{}' has no box collider to cut with: it cuts nothing", name());
    SetEnabled(false);
    return;
  }
  for (CropField* field : scene().FindObjectsOfType<CropField>()) fields_.emplace_back(field);
}

void CropCutter::FixedUpdate() {
  const BoxCollider* box = box_.getOrNull();
  if (!box) return;
  const Transform& at = transform();
  // Scale goes into the half lengths, leaving the axes taken from the rotation at unit length.
  const WorldBox cutter{at.TransformPoint(box->center()), glm::mat3_cast(at.rotation()),
                        box->size() * at.lossyScale() * 0.5f};
  for (const Ref<CropField>& field : fields_)
    if (CropField* f = field.getOrNull()) f->CutWithin(cutter);
}

}  // namespace kb
