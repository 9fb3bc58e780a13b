/*
 * Leans a vehicle's body by one of two routes, picked by dontUseChassisJoint. Start finds the car
 * above, takes its rigid body and chassis model, and for the joint route rebuilds the hierarchy
 * once. For the other route FixedUpdate eases two clamped angles toward the body's spin and writes
 * them as the chassis rotation. OnEnable can come before Start, so the sequence it starts waits
 * for chassis_ before looking for the joint body.
 */
#include "vehicle/Tolv_Chassis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ContentFault.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle/VehicleTemplates.h"

namespace kb {

namespace {

// A collider of the same kind and shape as `source` on `target`.
void CopyCollider(const Collider& source, GameObject& target) {
  Collider* copy = nullptr;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&source)) {
    auto& c = target.AddComponent<BoxCollider>();
    c.SetSize(box->size());
    copy = &c;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&source)) {
    auto& c = target.AddComponent<SphereCollider>();
    c.SetRadius(sphere->radius());
    copy = &c;
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&source)) {
    auto& c = target.AddComponent<CapsuleCollider>();
    c.SetRadius(capsule->radius());
    c.SetHeight(capsule->height());
    c.SetDirection(capsule->direction());
    copy = &c;
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&source)) {
    auto& c = target.AddComponent<MeshCollider>();
    c.SetMesh(mesh->vertices(), mesh->triangles());
    copy = &c;
  } else {
    // A collider of some other kind is not copied, and the target stays without one for it.
    return;
  }
  // Centre, trigger flag and material go through the base class, so a new kind needs only its own
  // shape set in a branch above.
  copy->SetCenter(source.center());
  copy->SetTrigger(source.isTrigger());
  copy->SetSharedMaterial(source.sharedMaterial());
}

// The active objects at or under `root` that carry a collider, each once.
std::vector<GameObject*> ObjectsWithColliders(GameObject& root) {
  std::vector<GameObject*> objects;
  for (Collider* c : root.GetComponentsInChildren<Collider>())
    if (objects.empty() || objects.back() != &c->gameObject()) objects.push_back(&c->gameObject());
  return objects;
}

}  // namespace

void Tolv_Chassis::Start() {
  settings_ = Tolv_Settings::Instance();
  car_ = GetComponentInParent<Tolv_CarControllerV3>();
  if (!car_) throw ContentFault(name() + " has a Tolv_Chassis but no Tolv_CarControllerV3 above it");
  rigid_ = &car_->rigid();
  chassis_ = &car_->chassis->transform();
  // The car's lean factors replace whatever was set on this component.
  verticalLean = car_->chassisVerticalLean;
  horizontalLean = car_->chassisHorizontalLean;
  if (!settings_->dontUseChassisJoint) BuildJointedChassis();
}

void Tolv_Chassis::BuildJointedChassis() {
  Tolv_CarControllerV3& car = *car_;
  Transform& root = car.transform();
  GameObject& chassis = car.chassis.get();
  Transform& colliders = scene().CreateGameObject("Colliders", &root).transform();

  // Collision stays with the rigid vehicle: copy every chassis collider onto it.
  for (GameObject* source : ObjectsWithColliders(chassis)) {
    Transform& from = source->transform();
    while (from.childCount() > 0) from.GetChild(0).SetParent(&transform());
    GameObject& copy = scene().CreateGameObject(source->name(), &colliders);
    copy.transform().SetPositionAndRotation(from.position(), from.rotation());
    // World scale is written as local scale, so the copy matches its source in size while the
    // vehicle root and the new "Colliders" object have scale 1.
    copy.transform().SetLocalScale(from.lossyScale());
    for (const Collider* c : source->GetComponents<Collider>()) CopyCollider(*c, copy);
  }

  GameObject& joint = Instantiate(VehicleTemplates::Get(settings_->chassisJoint), Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f));
  joint.transform().SetParent(&root, false);
  ConfigurableJoint& hinge = *joint.GetComponent<ConfigurableJoint>();
  // Anchor and connected body are set before Rebuild, and automatic anchoring goes off first so
  // that connecting the vehicle's body keeps the template's own anchor.
  hinge.autoConfigureConnectedAnchor = false;
  hinge.connectedBody = rigid_;
  hinge.Rebuild();
  // Passing false keeps the chassis' local pose, now measured from the joint object.
  chassis.transform().SetParent(&joint.transform(), false);
  // This has to follow the copying loop, which reads these colliders. Left in place, they would
  // sit under the joint body and duplicate the copies on the vehicle.
  for (Collider* c : chassis.GetComponentsInChildren<Collider>(true)) Destroy(*c);
  // The centre is read once: a vehicle centre at height -0.5 puts this one at 0.5, and later
  // changes to the vehicle's centre are not carried over here.
  joint.GetComponent<Rigidbody>()->SetCenterOfMass(rigid_->centerOfMass() + Vec3(0.f, 1.f, 0.f));
}

void Tolv_Chassis::OnEnable() {
  if (!settings_) settings_ = Tolv_Settings::Instance();
  if (!settings_->dontUseChassisJoint) StartSequence(ResetInterpolation());
}

// The joint body was just made or moved: let it settle a step before it smooths its motion.
Sequence Tolv_Chassis::ResetInterpolation() {
  // Before the first frame the jointed chassis is not built yet.
  if (!chassis_ || !chassis_->gameObject().GetComponent<ConfigurableJoint>()) co_await NextFrame();
  // Start may still not have run after the wait; without a chassis there is nothing to reset.
  if (!chassis_) co_return;
  Rigidbody* jointBody = chassis_->gameObject().GetComponentInParent<Rigidbody>();
  // With no joint body in between, the search upward ends at the vehicle's own body, whose
  // interpolation must stay as it is.
  if (!jointBody || jointBody == rigid_) co_return;
  jointBody->SetInterpolation(RigidbodyInterpolation::None);
  co_await NextFixedStep();
  jointBody->SetInterpolation(RigidbodyInterpolation::Interpolate);
}

void Tolv_Chassis::FixedUpdate() {
  // On the joint route physics moves the chassis, and writing a rotation here would fight it.
  if (!settings_ || !settings_->dontUseChassisJoint) return;
  Transform& chassis = *chassis_;
  const float dt = Time::fixedDeltaTime();
  const Vec3 spin = rigid_->angularVelocity();
  // The sign flips the roll when the vehicle travels backwards, where the same yaw direction
  // belongs to a turn toward the other side.
  const float backwards = chassis.InverseTransformDirection(rigid_->velocity()).z < 0.f ? -1.f : 1.f;
  // Each step closes dt * 5 of the gap to the target. With dt 0.02, lean factor 4 and spin 1, the
  // angle goes 0, 0.4, 0.76 and so on toward 4, but the clamp stops it at 3.
  verticalLeanAngle = std::clamp(Mathf::Lerp(verticalLeanAngle, spin.x * verticalLean, dt * 5.f), -3.f, 3.f);
  horizontalLeanAngle = std::clamp(
      Mathf::Lerp(horizontalLeanAngle, horizontalLean * chassis.InverseTransformDirection(spin).y * backwards, dt * 5.f),
      -3.f, 3.f);
  const bool usable = std::isfinite(verticalLeanAngle) && std::isfinite(horizontalLeanAngle) &&
                      std::abs(verticalLeanAngle) > 1e-6f && std::abs(horizontalLeanAngle) > 1e-6f;
  // If either angle is not finite or lies within 1e-6 of zero, the chassis keeps the rotation it
  // last had.
  if (usable)
    chassis.SetLocalRotation(AngleAxis(verticalLeanAngle, kb::Axis::right) *
                             AngleAxis(horizontalLeanAngle, kb::Axis::forward));
}

}  // namespace kb
