#pragma once
// ConfigurableJoint: ties this object's Rigidbody to `connectedBody` (or to the world) with
// each of six axes locked, limited or free, and springs that pull toward the pose the
// joint was made in. Enough for a trailer hitch or a chassis that leans on its frame.
// Fields are read when the joint is enabled; call Rebuild() after changing them later.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace kb {

namespace bullet {
class WorldImpl;
struct JointState;
}  // namespace bullet

enum class JointMotion { Locked, Limited, Free };

struct JointDrive {
  float positionSpring = 0;  // N/m or N*m/rad toward the rest pose
  float positionDamper = 0;  // N*s/m or N*m*s/rad
};

class ConfigurableJoint final : public Component {
 public:
  ConfigurableJoint();
  ~ConfigurableJoint() override;

  Ref<Rigidbody> connectedBody;          // none: the joint holds to the world
  Vec3 anchor{0.f};                      // in this object's frame
  Vec3 connectedAnchor{0.f};             // in the connected body's object frame
  bool autoConfigureConnectedAnchor = true;  // connected anchor := where `anchor` is now

  JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
              angularZMotion = JointMotion::Free;
  float linearLimit = 0;                  // m either way, for limited linear axes
  float lowAngularXLimit = 0, highAngularXLimit = 0;  // degrees
  float angularYLimit = 0, angularZLimit = 0;          // degrees either way
  JointDrive xDrive, yDrive, zDrive;      // linear springs
  JointDrive angularXDrive, angularYZDrive;  // angular springs

  void Rebuild();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class bullet::WorldImpl;
  std::unique_ptr<bullet::JointState> state_;
};

}  // namespace kb
