#pragma once
// A model from assets/models placed as it is under a parent, by its name there
// ("street/bench"). A model that does not load is a content fault, logged once by the loader;
// nothing is placed and the caller carries on.
#include <string>

#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

GameObject* PlaceModel(Scene& scene, Transform& parent, const std::string& model, Vec3 at, float heading, float scale);

}  // namespace kb::content
