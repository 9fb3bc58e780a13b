// Building ConfigurableJoints as Bullet's 6-DOF spring constraint.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace kb::bullet {
namespace {

// Axes 0 to 2 are translations and 3 to 5 rotations, the latter in radians. Equal bounds lock an
// axis; low and high matter only when the motion is Limited.
void SetMotion(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float low, float high) {
  switch (motion) {
    case JointMotion::Locked: c.setLimit(axis, 0, 0); break;
    case JointMotion::Limited: c.setLimit(axis, low, high); break;
    case JointMotion::Free: c.setLimit(axis, 1, -1); break;  // lower above upper: unlimited
  }
}

void SetDrive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& drive) {
  if (drive.positionSpring <= 0 && drive.positionDamper <= 0) return;
  c.enableSpring(axis, true);
  c.setStiffness(axis, drive.positionSpring);
  c.setDamping(axis, drive.positionDamper);
}

}  // namespace

void WorldImpl::BuildJoints() {
  for (ConfigurableJoint* joint : joints_) {
    JointState& s = *joint->state_;
    // Joints already built are passed over, so the call can be repeated to pick up new joints and
    // those that had to wait for a body.
    if (s.constraint) continue;
    Rigidbody* a = joint->GetComponent<Rigidbody>();
    if (!a || !a->state_->registered || !a->state_->body->isInWorld()) {
      if (!s.reported)
        Log::Error("configurable joint on '{}' needs a rigidbody on the same object: it holds nothing",
                   joint->gameObject().name());
      s.reported = true;
      continue;
    }
    Rigidbody* b = joint->connectedBody.getOrNull();
    if (b && (!b->state_->registered || !b->state_->body->isInWorld())) continue;  // connects once it is there

    // The joint frame sits at the anchor with the axes of the object it is on.
    const Transform& t = joint->transform();
    const btTransform anchorWorld = ToBt(t.TransformPoint(joint->anchor), t.rotation());
    // Bullet multiplies the frame by the body's own transform, so the frame is taken relative to
    // that and not to the object's transform.
    const btTransform frameA = a->state_->body->getWorldTransform().inverse() * anchorWorld;
    btTransform connectedWorld = anchorWorld;
    if (!joint->autoConfigureConnectedAnchor) {
      const Transform& other = b ? b->transform() : t;
      // connectedAnchor is a point in the connected object's space, or in the world when there is
      // no connected body. The rotation is the joint object's either way, so a hand-set anchor
      // shifts the position but adds no starting angle.
      connectedWorld = ToBt(b ? other.TransformPoint(joint->connectedAnchor) : joint->connectedAnchor, t.rotation());
    }
    if (b) {
      const btTransform frameB = b->state_->body->getWorldTransform().inverse() * connectedWorld;
      s.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->state_->body, *b->state_->body, frameA, frameB);
    } else {
      // Held to the world: Bullet's single-body form takes the body as its second.
      const btTransform frameWorld = connectedWorld;
      s.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->state_->body, frameA);
      // The constructor derives the world-side frame from where the body is now; without this call
      // a connected anchor set by hand would be lost.
      s.constraint->setFrames(frameWorld, frameA);
    }
    btGeneric6DofSpring2Constraint& c = *s.constraint;
    const float limit = joint->linearLimit;
    SetMotion(c, 0, joint->xMotion, -limit, limit);
    SetMotion(c, 1, joint->yMotion, -limit, limit);
    SetMotion(c, 2, joint->zMotion, -limit, limit);
    const float rad = Mathf::Deg2Rad;
    SetMotion(c, 3, joint->angularXMotion, joint->lowAngularXLimit * rad, joint->highAngularXLimit * rad);
    SetMotion(c, 4, joint->angularYMotion, -joint->angularYLimit * rad, joint->angularYLimit * rad);
    SetMotion(c, 5, joint->angularZMotion, -joint->angularZLimit * rad, joint->angularZLimit * rad);
    SetDrive(c, 0, joint->xDrive);
    SetDrive(c, 1, joint->yDrive);
    SetDrive(c, 2, joint->zDrive);
    SetDrive(c, 3, joint->angularXDrive);
    SetDrive(c, 4, joint->angularYZDrive);
    SetDrive(c, 5, joint->angularYZDrive);
    // The springs rest at the offsets held at this moment, so the frames must be set first.
    c.setEquilibriumPoint();
    s.a = a;
    s.b = b;
    // True turns off collision between the linked bodies. The world keeps a bare pointer while
    // s.constraint owns the object, so the constraint must leave the world before it is destroyed.
    world_.addConstraint(&c, true);
  }
}

}  // namespace kb::bullet
