/*
 * Builds a named model into the scene and hangs it under a parent by local position, heading and
 * uniform scale, returning null before anything is built if the load fails.
 */
#include "content/maps/PlaceModel.h"

#include "platform/core/Scene.h"
#include "platform/model/Model.h"

namespace kb::content {

GameObject* PlaceModel(Scene& scene, Transform& parent, const std::string& model, Vec3 at, float heading, float scale) {
  const auto loaded = Models::TryLoad("models/" + model);
  if (!loaded) return nullptr;
  GameObject& object = loaded->Build(scene);
  object.transform().SetParent(&parent, false);
  object.transform().SetLocalPosition(at);
  object.transform().SetLocalRotation(Euler(0.f, heading, 0.f));
  object.transform().SetLocalScale(Vec3(scale));
  return &object;
}

}  // namespace kb::content
