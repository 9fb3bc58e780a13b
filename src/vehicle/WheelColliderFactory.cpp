// Tolv_CarControllerV3::CreateWheelColliders, the authoring step that builds a vehicle's
// wheel colliders from its wheel models.
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb {

namespace {

// The half height of the model's largest renderer (by depth), in the vehicle's units.
float WheelRadius(const GameObject& model, const GameObject& vehicle) {
  const MeshRenderer* largest = nullptr;
  for (const MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) {
    // The vehicle's own renderer would give the size of the body instead of a wheel.
    if (&r->gameObject() == &vehicle) continue;
    // Depth picks the renderer although the radius comes from its height; on equal depth the first
    // one found stays.
    if (!largest || r->bounds().size().z > largest->bounds().size().z) largest = r;
  }
  const float height = largest ? largest->bounds().extents.y : 0.f;
  // The collider inherits the vehicle's scale through its parents, so it is divided out here: a
  // half height of 0.7 on a vehicle scaled by 2 gives 0.35. A model without renderers gives 0.
  return height / vehicle.transform().localScale().y;
}

}  // namespace

void Tolv_CarControllerV3::CreateWheelColliders() {
  std::vector<GameObject*> models{FrontLeftWheelTransform.getOrNull(), FrontRightWheelTransform.getOrNull(),
                                  RearLeftWheelTransform.getOrNull(), RearRightWheelTransform.getOrNull()};
  // Extra wheels count only if the first entry is set; empty entries after it are skipped in the
  // building loop.
  if (!ExtraRearWheelsTransform.empty() && ExtraRearWheelsTransform[0])
    for (const Ref<GameObject>& extra : ExtraRearWheelsTransform) models.push_back(extra.getOrNull());
  if (!models[0]) {
    Log::Error(
        "You haven't choose your Wheel Models. Please select all of your Wheel Models before creating Wheel "
        "Colliders. Script needs to know their sizes and positions, aye?");
    return;
  }

  Transform& root = transform();
  const Quat rotation = root.rotation();
  // The vehicle is levelled while measuring so that height and depth of the renderers' boxes line
  // up with its own axes. On a vehicle yawed by 90 degrees, depth would measure a wheel's width.
  root.SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
  GameObject& holder = scene().CreateGameObject("Wheel Colliders", &root);
  holder.transform().SetLocalPosition(Vec3(0.f));
  holder.transform().SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
  holder.transform().SetLocalScale(Vec3(1.f));
  for (GameObject* model : models) {
    if (!model) continue;
    GameObject& wheel = scene().CreateGameObject(model->name(), &holder.transform());
    // Position comes from the model but rotation from the levelled root, so a model's own turn
    // does not tilt its collider.
    wheel.transform().SetPositionAndRotation(model->transform().position(), root.rotation());
    wheel.transform().SetLocalScale(Vec3(1.f));
    auto& collider = wheel.AddComponent<WheelCollider>();
    collider.SetRadius(WheelRadius(*model, gameObject()));
    collider.SetSuspensionSpring({40000.f, 1500.f, 0.5f});
    collider.SetSuspensionDistance(0.2f);
    collider.SetForceAppPointDistance(0.1f);
    collider.SetMass(40.f);
    collider.SetWheelDampingRate(1.f);
    collider.SetForwardFriction({0.3f, 1.f, 0.8f, 0.6f, 1.5f});
    collider.SetSidewaysFriction({0.3f, 1.f, 0.5f, 0.8f, 1.5f});
    wheel.AddComponent<Tolv_WheelCollider>();
  }

  const std::vector<Tolv_WheelCollider*> wheels = gameObject().GetComponentsInChildren<Tolv_WheelCollider>(true);
  Ref<Tolv_WheelCollider>* mains[] = {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider,
                                      &RearRightWheelCollider};
  // Slots are filled in the order the search finds the wheels, so this relies on front left, front
  // right, rear left and rear right having been created in that order, with the extras from index
  // 4 on.
  for (std::size_t i = 0; i < 4 && i < wheels.size(); ++i) *mains[i] = wheels[i];
  ExtraRearWheelsCollider.clear();
  for (std::size_t i = 4; i < wheels.size(); ++i) ExtraRearWheelsCollider.emplace_back(wheels[i]);
  // The holder and its wheels are children of the root and turn back with it.
  root.SetRotation(rotation);
}

}  // namespace kb
