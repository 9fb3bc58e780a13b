#pragma once
// Collider: the shape of an object for collisions, triggers and queries. Colliders on an
// object with a Rigidbody, or below it with no body of their own, move with that body (one
// compound); the rest are static. A trigger reports overlaps (enter, stay, exit) instead of
// colliding; a pair counts only when at least one side has a Rigidbody (kinematic counts),
// and two solids collide only when one of them has a dynamic body.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicMaterial.h"

class btCollisionShape;

namespace kb {

class Rigidbody;
namespace bullet {
class WorldImpl;
struct ColliderState;
}  // namespace bullet

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's frame, m (scaled with the object).
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  const Ref<PhysicMaterial>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(Ref<PhysicMaterial> material);

  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // What subclasses build: a shape in the collider's frame, placed at `offset`.
  struct Shape {
    std::shared_ptr<void> keepAlive;  // data the shape points into (declared first: it goes last)
    std::unique_ptr<btCollisionShape> shape;
    Vec3 offset{0.f};
  };

 protected:
  // The shape for an object of world scale `scale` (absolute values); `moving` when it
  // belongs to a rigidbody.
  virtual Shape MakeShape(const Vec3& scale, bool moving) const = 0;
  // Subclasses call this when a size changes.
  void ShapeChanged();

 private:
  friend class bullet::WorldImpl;
  std::unique_ptr<bullet::ColliderState> state_;
  bool trigger_ = false;
  Vec3 center_{0.f};
  Ref<PhysicMaterial> material_;
};

}  // namespace kb
