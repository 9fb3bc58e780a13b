/*
 * Keeps game components and the Bullet world in step. Registration mostly records components and
 * sets dirty_; the next Sync then rebuilds shapes, bodies, wheels and joints in one go, and
 * carries over transforms that game code has moved. Step runs Sync, places the wheel mounts,
 * advances Bullet, and writes the poses of active dynamic bodies back to their transforms before
 * contacts are dispatched. Transform versions tell a pose written here from one set by game code.
 * Bullet holds raw pointers to shapes and objects owned by the component states, so removal takes
 * things out of the world before they are freed.
 */
#include "platform/physics/bullet/WorldImpl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/Convert.h"

namespace kb::bullet {
namespace {

// Removes each occurrence, keeps the order of the rest, and does nothing if the item is absent.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

}  // namespace

WorldImpl::WorldImpl() {
  // Every bit is set, so all layers collide until SetLayerCollision says otherwise.
  collides_.fill(~0u);
  filter_.owner = this;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  world_.SetAfterStep([this](btScalar) { contacts_.Collect(world_.triggerDispatcher()); });
}

WorldImpl::~WorldImpl() {
  // Components normally leave in OnDisable before the scene drops its services; whatever
  // is left must not point into a world that is going away.
  for (ConfigurableJoint* j : std::vector<ConfigurableJoint*>(joints_)) Remove(*j);
  for (WheelCollider* w : std::vector<WheelCollider*>(wheels_)) Remove(*w);
  for (Collider* c : std::vector<Collider*>(colliders_)) Remove(*c);
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) Remove(*b);
}

bool WorldImpl::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  const ObjectTag* ta = TagOf(oa);
  const ObjectTag* tb = TagOf(ob);
  // An object without a tag has no layer or body to judge by, so its pairs are let through.
  if (!ta || !tb) return true;
  if (ta->body && ta->body == tb->body) return false;  // a body's own parts and triggers
  if (!ta->body && !tb->body) return false;            // a pair needs a body on one side
  // Two solids that the solver moves neither of (kinematic against static or kinematic):
  // no contact to solve and no collision to report, so no narrowphase either.
  if (oa->hasContactResponse() && ob->hasContactResponse() && oa->isStaticOrKinematicObject() &&
      ob->isStaticOrKinematicObject())
    return false;
  return owner->LayersCollide(ta->layer, tb->layer);
}

// Sets both directions, since the filter may meet a pair in either order. Turning off 3 and 5
// clears bit 5 in row 3 and bit 3 in row 5.
void WorldImpl::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) {
    Log::Error("layer collision {} / {} ignored: layers are 0 to {}", a, b, Layers::kCount - 1);
    return;
  }
  auto set = [&](int x, int y) {
    if (collide)
      collides_[size_t(x)] |= 1u << unsigned(y);
    else
      collides_[size_t(x)] &= ~(1u << unsigned(y));
  };
  set(a, b);
  set(b, a);
}

bool WorldImpl::LayersCollide(int a, int b) const {
  // A layer outside the table collides with everything, and the check also keeps the index and the
  // shift in range.
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return true;
  return (collides_[size_t(a)] >> unsigned(b)) & 1u;
}

int WorldImpl::WheelMask(const Rigidbody& body) const {
  // Clamped because the layer is used as an index: a wheel's ray meets the layers that its body's
  // layer collides with.
  const int layer = std::clamp(body.gameObject().layer(), 0, Layers::kCount - 1);
  return int(collides_[size_t(layer)]);
}

// --- registration -----------------------------------------------------------------------------

void WorldImpl::Add(Collider& collider) {
  ColliderState& s = *collider.state_;
  s.registered = true;
  s.owner = &collider;
  // Gives the transform listener's state the list where moved colliders are queued for Sync;
  // Remove clears it again.
  s.moved = &moved_;
  // Sync sorts moved colliders by this number.
  s.serial = nextSerial_++;
  collider.transform().AddListener(s);
  colliders_.push_back(&collider);
  dirty_ = true;
}

void WorldImpl::Remove(Collider& collider) {
  ColliderState& s = *collider.state_;
  // A second call does nothing, so the destructor and a component's own removal may both come
  // here.
  if (!s.registered) return;
  s.registered = false;
  collider.transform().RemoveListener(s);
  s.moved = nullptr;
  // Sync goes through moved_ without checking registration, so a collider that leaves must not
  // stay queued.
  if (s.queued) Erase(moved_, &collider);
  s.queued = false;
  Erase(colliders_, &collider);
  contacts_.Forget(collider);
  if (s.object) {
    // Out of the world first: destroying the object while the broadphase still lists it would
    // leave a dangling pointer there.
    RemoveObject(*s.object);
    s.object.reset();
  }
  if (s.body && s.shape.shape) {
    BodyState& body = *s.body->state_;
    // The compound refers to the child shape without owning it, so the shape is taken out now and
    // mass, centre and inertia follow at the next rebuild.
    body.compound->removeChildShape(s.shape.shape.get());
    body.shapeDirty = true;
  }
  s.body = nullptr;
  dirty_ = true;
}

void WorldImpl::Add(Rigidbody& rigidbody) {
  BodyState& s = *rigidbody.state_;
  // The Bullet body is made once and used again if the component is removed and added later. It
  // has no motion state, so poses are copied by hand in Sync and WritePose.
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, s.compound.get());
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(&s.tag);
  }
  s.tag.body = &rigidbody;
  s.registered = true;
  s.shapeDirty = true;
  bodies_.push_back(&rigidbody);
  dirty_ = true;
}

void WorldImpl::Remove(Rigidbody& rigidbody) {
  BodyState& s = *rigidbody.state_;
  if (!s.registered) return;
  // Joints, then wheels and the vehicle's hook, then the body: each of these holds a pointer to
  // the next, so they are let go in that order.
  DropJointsOf(rigidbody);
  for (WheelCollider* w : wheels_)
    if (w->body_ == &rigidbody) {
      s.vehicle->Remove(w->wheel_.get());
      w->body_ = nullptr;
    }
  if (s.vehicle) {
    world_.RemoveHook(s.vehicle.get());
    s.vehicle.reset();
  }
  if (s.body->isInWorld()) world_.removeRigidBody(s.body.get());
  s.registered = false;
  Erase(bodies_, &rigidbody);
  // Its colliders turn static at the next build; nothing may point at the body after this.
  for (Collider* c : colliders_) {
    ColliderState& cs = *c->state_;
    if (cs.body != &rigidbody) continue;
    cs.body = nullptr;
    // Forces a new shape, since the one built for a moving body may not suit a static collider.
    cs.shapeDirty = true;
    if (cs.object) {
      RemoveObject(*cs.object);
      cs.object.reset();
    }
  }
  s.tag.parts.clear();
  dirty_ = true;
}

// Only listed here; AttachWheels finds the body at the next rebuild.
void WorldImpl::Add(WheelCollider& wheel) {
  wheels_.push_back(&wheel);
  dirty_ = true;
}

void WorldImpl::Remove(WheelCollider& wheel) {
  if (wheel.body_ && wheel.body_->state_->vehicle) wheel.body_->state_->vehicle->Remove(wheel.wheel_.get());
  wheel.body_ = nullptr;
  Erase(wheels_, &wheel);
}

void WorldImpl::Add(ConfigurableJoint& joint) {
  joint.state_->registered = true;
  joints_.push_back(&joint);
  dirty_ = true;
}

void WorldImpl::Remove(ConfigurableJoint& joint) {
  JointState& s = *joint.state_;
  // The constraint must leave the world before it is destroyed.
  if (s.constraint) world_.removeConstraint(s.constraint.get());
  s.constraint.reset();
  s.registered = false;
  Erase(joints_, &joint);
}

// Removes the constraints but leaves the joints registered, and marks the world dirty so that the
// next rebuild looks at them again.
void WorldImpl::DropJointsOf(Rigidbody& body) {
  for (ConfigurableJoint* j : joints_) {
    JointState& s = *j->state_;
    if (s.constraint && (s.a == &body || s.b == &body)) {
      world_.removeConstraint(s.constraint.get());
      s.constraint.reset();
      dirty_ = true;
    }
  }
}

void WorldImpl::RemoveObject(btCollisionObject& object) {
  // An object has a broadphase handle only while it is in the world, so calling this for one
  // already taken out does nothing.
  if (object.getBroadphaseHandle()) world_.removeCollisionObject(&object);
}

// --- building -----------------------------------------------------------------------------

Rigidbody* WorldImpl::BodyAbove(const Collider& collider) const {
  // The search starts at the collider's own object, so the nearest registered body wins; an
  // unregistered one is passed over in favour of a body further up.
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->state_->registered) return body;
  return nullptr;
}

void WorldImpl::BuildShape(Collider& collider, bool moving) {
  ColliderState& s = *collider.state_;
  // The object points at the old shape, which is replaced below, so it has to go first.
  if (s.object) {
    RemoveObject(*s.object);
    s.object.reset();
  }
  // At this point s.body is still the body from the last build. Its compound holds the old shape,
  // so it must be rebuilt too.
  if (s.body) s.body->state_->shapeDirty = true;
  s.builtScale = glm::abs(collider.transform().lossyScale());
  s.builtMoving = moving;
  s.shape = collider.MakeShape(s.builtScale, moving);
  s.shapeDirty = false;
}

// Places a collider that is not part of a body's compound: a static one, or a trigger, which stays
// separate even under a body so that it gives no contact response.
void WorldImpl::PlaceOwnObject(Collider& collider) {
  ColliderState& s = *collider.state_;
  if (!s.shape.shape) return;
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.shape.get());
    s.object->setUserPointer(&s.tag);
  } else {
    // Taken out and added again, so that Bullet sorts its pairs afresh with the new flags and
    // layer.
    RemoveObject(*s.object);
  }
  s.tag = ObjectTag{s.body, &collider, {}, collider.gameObject().layer()};
  // A trigger under a body moves with its transform, so it is kinematic; Bullet expects static
  // objects to stay put.
  int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.object->setCollisionFlags(flags);
  if (s.body) s.object->setActivationState(DISABLE_DEACTIVATION);
  if (const PhysicMaterial* m = collider.sharedMaterial().getOrNull()) {
    s.object->setFriction(m->dynamicFriction);
    s.object->setRestitution(m->bounciness);
  }
  // Shape offsets are in the collider's own axes, so the offset goes on the right of the pose.
  s.object->setWorldTransform(ObjectPose(collider.transform()) * btTransform(btQuaternion::getIdentity(), ToBt(s.shape.offset)));
  s.placedVersion = collider.transform().version();
  // The group is the layer's bit and the mask accepts all groups. Pairs are decided by
  // OverlapFilter, which Bullet asks instead of comparing these masks.
  world_.addCollisionObject(s.object.get(), Layers::Mask(std::clamp(s.tag.layer, 0, 31)), -1);
}

// Builds the body's compound, mass and flags from its solid colliders. The body leaves the world
// for this and is added again at the end, so that Bullet picks up the new shape, flags and gravity
// setting together.
void WorldImpl::RebuildBody(Rigidbody& rigidbody, std::vector<Collider*> parts) {
  BodyState& s = *rigidbody.state_;
  btRigidBody& body = *s.body;
  if (body.isInWorld()) world_.removeRigidBody(&body);

  const Transform& own = rigidbody.transform();
  const Quat toLocal = glm::inverse(own.rotation());
  struct Placed {
    Collider* collider;
    Vec3 position;
    Quat rotation;
  };
  std::vector<Placed> placed;
  Vec3 centroid(0.f);
  float volume = 0;
  for (Collider* c : parts) {
    const ColliderState& cs = *c->state_;
    if (!cs.shape.shape) continue;
    const Transform& t = c->transform();
    const Quat rotation = toLocal * t.rotation();
    // Position and rotation relative to the body without its scale, because the shapes were built
    // with the scale already applied.
    const Vec3 position = toLocal * (t.position() - own.position()) + rotation * cs.shape.offset;
    placed.push_back({c, position, rotation});
    btVector3 lo, hi;
    cs.shape.shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    // The bounding box stands in for the volume. The floor gives a flat shape some weight, so the
    // division below has a positive sum whenever there is a part.
    const float v = std::max(float(extent.x() * extent.y() * extent.z()), 1e-6f);
    centroid += position * v;
    volume += v;
  }
  // A centre set by the user is kept. Otherwise it is the volume-weighted mean: volumes 1 and 3 at
  // x = 0 and x = 2 give 1.5.
  if (!s.centerOfMassSet) s.centerOfMass = volume > 0 ? centroid / volume : Vec3(0.f);

  auto compound = std::make_unique<btCompoundShape>();
  s.tag.parts.clear();
  for (const Placed& p : placed) {
    // Bullet puts a body's origin at its centre of mass, so the children are shifted by that
    // amount. BodyPose and WritePose apply the same shift to the transform.
    compound->addChildShape(ToBt(p.position - s.centerOfMass, p.rotation), p.collider->state_->shape.shape.get());
    s.tag.parts.push_back(p.collider);
  }
  s.tag.body = &rigidbody;
  s.tag.collider = nullptr;
  s.tag.layer = rigidbody.gameObject().layer();
  // The body is pointed at the new compound before the assignment below frees the old one.
  body.setCollisionShape(compound.get());
  s.compound = std::move(compound);

  if (rigidbody.isKinematic()) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass means no inverse mass either, so contacts cannot push the body; only its transform
    // moves it.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet takes a mass of zero as static, so a dynamic body keeps at least a small one.
    const float mass = std::max(rigidbody.mass(), 1e-4f);
    // Used for a body without shapes, which would otherwise have no inertia to compute.
    btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
    if (s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.forceActivationState(rigidbody.sleepingAllowed_ ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    // Bullet's defaults (0.8 m/s, 1 rad/s) would put a slowly rolling vehicle to sleep.
    body.setSleepingThresholds(btScalar(0.05), btScalar(0.05));
  }
  body.updateInertiaTensor();
  body.setDamping(rigidbody.drag(), rigidbody.angularDrag());
  // Set before addRigidBody, which gives the world's gravity to dynamic bodies that lack this
  // flag.
  body.setFlags(rigidbody.useGravity() ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                       : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (!rigidbody.useGravity()) body.setGravity(btVector3(0, 0, 0));
  if (!parts.empty())
    if (const PhysicMaterial* m = parts.front()->sharedMaterial().getOrNull()) {
      body.setFriction(m->dynamicFriction);
      body.setRestitution(m->bounciness);
    }
  const btTransform pose = BodyPose(rigidbody);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  // Records the version this pose came from, so that Sync does not take it for a teleport.
  s.writtenVersion = own.version();
  s.shapeDirty = false;
  world_.addRigidBody(&body, Layers::Mask(std::clamp(s.tag.layer, 0, 31)), -1);
  // The body's layer may have changed, and the wheels hold a copy of the mask made from it.
  for (WheelCollider* w : wheels_)
    if (w->body_ == &rigidbody) w->wheel_->layerMask = WheelMask(rigidbody);
}

void WorldImpl::AttachWheels() {
  for (WheelCollider* w : wheels_) {
    Rigidbody* body = w->GetComponentInParent<Rigidbody>();
    if (body && !body->state_->registered) body = nullptr;
    // A wheel whose body is the same keeps its place in the vehicle and its solver memory.
    if (body == w->body_) continue;
    if (w->body_ && w->body_->state_->vehicle) w->body_->state_->vehicle->Remove(w->wheel_.get());
    w->body_ = body;
    if (!body) {
      if (!w->orphanReported_)
        Log::Error("wheel collider '{}' has no rigidbody above it: the wheel does nothing", w->gameObject().name());
      // Logged once per wheel, since a rebuild for any other reason comes through here again.
      w->orphanReported_ = true;
      continue;
    }
    BodyState& s = *body->state_;
    if (!s.vehicle) {
      s.vehicle = std::make_unique<WheelVehicle>(*s.body);
      // From here on, the vehicle's BeforeSolve runs inside the world's step.
      world_.AddHook(s.vehicle.get());
    }
    s.vehicle->Add(w->wheel_.get());
    w->wheel_->layerMask = WheelMask(*body);
  }
}

// Works in an order that later stages rely on: shapes and ownership first, then the bodies made
// from them, then the wheels and joints that attach to those bodies. A collider whose shape, scale
// and owner are unchanged keeps its shape.
void WorldImpl::Rebuild() {
  dirty_ = false;
  std::vector<std::vector<Collider*>> parts(bodies_.size());
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    Rigidbody* body = BodyAbove(*c);
    // The scale is baked into the shape, and MakeShape is told whether it will move, so a change
    // in either calls for a new one.
    if (s.shapeDirty || glm::abs(c->transform().lossyScale()) != s.builtScale || (body != nullptr) != s.builtMoving)
      BuildShape(*c, body != nullptr);
    // The body it leaves must be rebuilt without it; the body it joins notices through its list of
    // parts.
    if (s.body != body) {
      if (s.body) s.body->state_->shapeDirty = true;
      if (s.object) {
        RemoveObject(*s.object);
        s.object.reset();
      }
      s.body = body;
    }
    if (body && !c->isTrigger()) {
      // A trigger that has become solid still has its own object, which would collide alongside
      // the compound.
      if (s.object) {
        RemoveObject(*s.object);
        s.object.reset();
      }
      // BodyAbove returns only registered bodies, so the search finds one.
      const size_t index = size_t(std::find(bodies_.begin(), bodies_.end(), body) - bodies_.begin());
      parts[index].push_back(c);
    } else if (!s.object || !s.object->getBroadphaseHandle()) {
      PlaceOwnObject(*c);
    }
  }
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyState& s = *bodies_[i]->state_;
    // Comparing the lists catches colliders that were added, removed or reordered, even when no
    // shape changed.
    if (s.shapeDirty || parts[i] != s.tag.parts || !s.body->isInWorld()) RebuildBody(*bodies_[i], parts[i]);
  }
  AttachWheels();
  BuildJoints();
}

// --- stepping -----------------------------------------------------------------------------

btTransform WorldImpl::BodyPose(const Rigidbody& body) {
  const Transform& t = body.transform();
  const Quat rotation = t.rotation();
  return ToBt(t.position() + rotation * body.state_->centerOfMass, rotation);
}

void WorldImpl::WritePose(Rigidbody& body) {
  BodyState& s = *body.state_;
  const btTransform& pose = s.body->getWorldTransform();
  const Quat rotation = ToQuat(pose.getRotation());
  body.transform().SetPositionAndRotation(ToVec3(pose.getOrigin()) - rotation * s.centerOfMass, rotation);
  // Remembers our own write, so that the next Sync treats only later changes as moves by game
  // code.
  s.writtenVersion = body.transform().version();
}

void WorldImpl::Sync() {
  const bool rebuilt = dirty_;
  if (dirty_) Rebuild();
  for (Rigidbody* b : bodies_) {
    BodyState& s = *b->state_;
    const std::uint64_t version = b->transform().version();
    // Nothing but its transform moves a kinematic body, and a rebuild places it afresh.
    if (version == s.writtenVersion) continue;
    const btTransform pose = BodyPose(*b);
    s.body->setWorldTransform(pose);
    if (!b->isKinematic()) {
      // Moved by game code: a teleport, velocities kept.
      s.body->setInterpolationWorldTransform(pose);
      s.body->activate(true);
    }
    world_.updateSingleAabb(s.body.get());
    s.writtenVersion = version;
  }
  // Placed in the order they were registered, so the broadphase sees the same sequence of
  // updates as when every collider was checked.
  std::sort(moved_.begin(), moved_.end(), [](const Collider* a, const Collider* b) { return a->state_->serial < b->state_->serial; });
  for (Collider* c : moved_) {
    ColliderState& s = *c->state_;
    // Cleared even if nothing is placed, so that the next move can queue the collider again.
    s.queued = false;
    // Solid parts of a body have no object of their own; they move with the compound.
    if (!s.object || c->transform().version() == s.placedVersion) continue;
    s.object->setWorldTransform(ObjectPose(c->transform()) * btTransform(btQuaternion::getIdentity(), ToBt(s.shape.offset)));
    s.placedVersion = c->transform().version();
    if (s.object->getBroadphaseHandle()) world_.updateSingleAabb(s.object.get());
  }
  moved_.clear();
  // A rebuild can shift the centre of mass that the mounts are measured from.
  if (rebuilt) PlaceWheelMounts();
}

// Only the step reads the mounts (and a wheel's pose between steps, taken from the last one).
void WorldImpl::PlaceWheelMounts() {
  for (WheelCollider* w : wheels_) {
    if (!w->body_) continue;
    const btTransform pose = w->body_->state_->body->getWorldTransform();
    // Both poses must be current, so this runs after Sync. The result is in the centre-of-mass
    // frame, as Wheel::mount requires.
    w->wheel_->mount = pose.inverse() * ToBt(w->transform().TransformPoint(w->center()));
  }
}

bool WorldImpl::IsFinite(const btRigidBody& body) {
  const btTransform& pose = body.getWorldTransform();
  const btQuaternion q = pose.getRotation();
  // The rotation's four parts are folded into one vector: a NaN or infinity in any of them makes
  // at least one product non-finite.
  const btVector3 values[] = {pose.getOrigin(), body.getLinearVelocity(), body.getAngularVelocity(),
                              btVector3(q.x(), q.y(), q.z()) * q.w()};
  for (const btVector3& v : values)
    if (!std::isfinite(v.x()) || !std::isfinite(v.y()) || !std::isfinite(v.z())) return false;
  return true;
}

// A value that overflowed somewhere (a force, a torque, a tuning value) would otherwise
// spread to every body this one touches: put it back where it last was, at rest.
void WorldImpl::ResetNonFinite(Rigidbody& rigidbody) {
  BodyState& s = *rigidbody.state_;
  // Reported once per body, as a bad value that is set every frame would otherwise flood the log.
  if (!s.reportedNonFinite) {
    s.reportedNonFinite = true;
    Log::Error("physics: body '{}' went non-finite (a force, torque or tuning value overflowed); "
               "reset to its last good pose at rest",
               rigidbody.gameObject().name());
  }
  btRigidBody& body = *s.body;
  body.setWorldTransform(s.lastGoodPose);
  body.setInterpolationWorldTransform(s.lastGoodPose);
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  // The accumulated force may be what overflowed, so it is dropped along with the velocities.
  body.clearForces();
  body.activate(true);
  WritePose(rigidbody);
  // The wheels' stored impulses and spin may have been spoilt by the same values.
  if (s.vehicle) s.vehicle->ResetWheels();
}

void WorldImpl::Step(float seconds) {
  Sync();
  PlaceWheelMounts();
  for (Rigidbody* b : bodies_) {
    b->state_->velocityBeforeStep = ToVec3(b->state_->body->getLinearVelocity());
    // Taken before the step and only from a finite state, so ResetNonFinite has a usable pose to
    // return to.
    if (IsFinite(*b->state_->body)) b->state_->lastGoodPose = b->state_->body->getWorldTransform();
  }
  contacts_.BeginStep();
  world_.Step(seconds);
  for (Rigidbody* b : bodies_) {
    btRigidBody& body = *b->state_->body;
    // A kinematic body follows its transform, so nothing is written back to it.
    if (b->isKinematic()) continue;
    // Tested before the activity check, so that a broken body is repaired even if Bullet no longer
    // counts it as active.
    if (!IsFinite(body)) ResetNonFinite(*b);
    if (!body.isActive()) continue;
    const btVector3 w = body.getAngularVelocity();
    const float limit = b->maxAngularVelocity();
    // Scales the vector down and keeps its axis: 14 rad/s with a limit of 7 is halved.
    if (w.length2() > limit * limit) body.setAngularVelocity(w * (limit / w.length()));
    WritePose(*b);
  }
  // Comes last, when the transforms already hold the poses this step produced.
  contacts_.Dispatch();
}

}  // namespace kb::bullet
