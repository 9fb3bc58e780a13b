#pragma once
// The Bullet side of each physics component, kept out of the public headers.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/WheelVehicle.h"

namespace kb {
class Rigidbody;
}

namespace kb::bullet {

// What a Bullet collision object stands for (its user pointer).
struct ObjectTag {
  Rigidbody* body = nullptr;       // the body it moves with, if any
  Collider* collider = nullptr;    // set for a collider with an object of its own
  std::vector<Collider*> parts;    // a body's compound children, in child order
  int layer = 0;

  Collider* Part(int index) const {
    if (collider) return collider;
    if (index >= 0 && index < int(parts.size())) return parts[size_t(index)];
    return parts.empty() ? nullptr : parts.front();
  }
};

inline const ObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// Registered with its collider's transform while the collider is in a world: a move puts
// the collider on the world's list of moved ones, once until the world has placed it.
struct ColliderState final : TransformListener {
  void OnTransformMoved() override {
    if (queued || !moved) return;
    queued = true;
    moved->push_back(owner);
  }

  Collider::Shape shape;
  bool shapeDirty = true;
  Vec3 builtScale{0.f};
  bool builtMoving = false;
  bool registered = false;
  Rigidbody* body = nullptr;                   // the body it moves with
  std::unique_ptr<btCollisionObject> object;   // static colliders and triggers have their own
  ObjectTag tag;
  std::uint64_t placedVersion = ~std::uint64_t(0);  // transform version the object was placed at
  Collider* owner = nullptr;                      // set while registered
  std::vector<Collider*>* moved = nullptr;        // the world's list of moved colliders, while registered
  std::uint64_t serial = 0;                       // registration order, the order moves are placed in
  bool queued = false;                            // on that list now
};

struct BodyState {
  std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
  std::unique_ptr<btRigidBody> body;
  ObjectTag tag;
  Vec3 centerOfMass{0.f};  // in the object's frame
  bool centerOfMassSet = false;
  bool registered = false;
  bool shapeDirty = true;
  std::uint64_t writtenVersion = ~std::uint64_t(0);  // transform version after our last write
  Vec3 velocityBeforeStep{0.f};
  btTransform lastGoodPose = btTransform::getIdentity();  // the latest finite pose, to fall back on
  bool reportedNonFinite = false;                        // logged once per body
  std::unique_ptr<WheelVehicle> vehicle;  // its wheels, made with the first one
};

struct JointState {
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
  bool registered = false;
  bool reported = false;  // its set-up error was logged
};

}  // namespace kb::bullet
