/*
 * Solves the wheels of one rigid body as ray contacts, ahead of Bullet's own solver. BeforeSolve
 * predicts the body's velocities, shares out its weight, casts the rays, prepares the rows, warm
 * starts them, iterates, and lets Finish write the velocity changes back. The order matters:
 * Prepare needs the weight shares and the contacts, and it measures slips before any row has
 * changed a velocity. wheels_ and scratch_ run in parallel by index; scratch values serve one
 * step, while Wheel::memory carries impulses and the parking anchor to the next.
 */
#include "platform/physics/bullet/WheelVehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/RayCast.h"

namespace kb::bullet {
namespace {

constexpr btScalar kStickySpeed = btScalar(0.2);     // m/s of contact speed below which tyres hold
constexpr btScalar kAnchorPull = btScalar(0.2);      // share of the anchor error removed per step
constexpr btScalar kAnchorSlack = btScalar(0.2);     // m; an anchor dragged further than this is reset
constexpr btScalar kAnchorSpeed = btScalar(0.1);     // m/s, the fastest an anchor pulls back
constexpr btScalar kStopPush = btScalar(0.2);        // share of a bump-stop overlap removed per step
constexpr btScalar kSteepestGround = btScalar(0.342);  // cos 70 degrees
constexpr int kIterations = 8;
constexpr btScalar kConverged = btScalar(1e-5);  // impulse change, as a share of the weight's per step
constexpr btScalar kDegrees = SIMD_PI / btScalar(180);

// A solid disc's inertia, half the mass times the radius squared, with a floor that keeps later
// divisions finite. A 20 kg wheel of 0.35 m radius gets 1.225 kg m^2.
btScalar SpinInertia(const WheelParams& p) {
  return std::max(btScalar(0.5) * p.mass * p.radius * p.radius, btScalar(1e-3));
}

}  // namespace

btScalar Wheel::rpm() const { return angularVelocity * btScalar(60) / SIMD_2_PI; }

// The argument must be the centre-of-mass pose, since the mount is given in that frame. The
// rotation reads right to left: spin about the axle, then steer the axle about the body's up, then
// turn with the body.
btTransform Wheel::WorldPose(const btTransform& body) const {
  const btVector3 up = body.getBasis().getColumn(1);
  const btVector3 centre = body * mount - up * suspensionLength;
  const btQuaternion steer(btVector3(0, 1, 0), steerAngle * kDegrees);
  const btQuaternion spin(btVector3(1, 0, 0), spinAngle);
  return btTransform(body.getRotation() * steer * spin, centre);
}

// Keeps the pointer without owning it, so the wheel must outlive its stay here. bodies_ gets room
// for the vehicle plus one ground body per wheel, the most that one step can add.
void WheelVehicle::Add(Wheel* wheel) {
  wheels_.push_back(wheel);
  scratch_.resize(wheels_.size());
  bodies_.reserve(wheels_.size() + 1);
}

// Later wheels shift down to other scratch_ entries; what must last between steps is in
// Wheel::memory and moves with them.
void WheelVehicle::Remove(Wheel* wheel) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), wheel), wheels_.end());
  scratch_.resize(wheels_.size());
}

// Shares of the body's weight each wheel carries at rest: the set closest to equal shares
// whose moments balance about the centre of mass (least-norm solution of three equations).
void WheelVehicle::UpdateSprungMasses() {
  const btScalar inverseMass = body_->getInvMass();
  const btScalar mass = inverseMass > 0 ? 1 / inverseMass : 0;
  const size_t n = wheels_.size();
  // BeforeSolve returns early when there are no wheels, so n is not zero here.
  const btScalar equal = mass / btScalar(n);
  btScalar sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
  for (const Wheel* w : wheels_) {
    const btScalar x = w->mount.x(), z = w->mount.z();
    sx += x, sz += z, sxx += x * x, sxz += x * z, szz += z * z;
  }
  const btMatrix3x3 normal(btScalar(n), sx, sz, sx, sxx, sxz, sz, sxz, szz);
  const btScalar det = normal.determinant();
  btVector3 lambda(0, 0, 0);
  // With all mounts on one line the matrix is singular and lambda stays zero, which leaves equal
  // shares. Otherwise, take 1200 kg on four wheels at x = +-0.7, two at z = 1 and two at z = -2:
  // equal is 300, lambda comes out as (33.3, 0, 66.7), and the shares are 400 kg for each front
  // wheel and 200 kg for each rear one. The moments balance: 2 x 400 x 1 = 2 x 200 x 2.
  if (std::fabs(det) > btScalar(1e-6) * (1 + sxx * szz)) lambda = normal.inverse() * btVector3(0, -equal * sx, -equal * sz);
  btScalar total = 0;
  for (size_t i = 0; i < n; ++i) {
    const btVector3& m = wheels_[i]->mount;
    // A wheel cannot pull on the ground, so a negative share becomes zero, and the scaling below
    // brings the sum back to the body's mass.
    scratch_[i].sprungMass = std::max(btScalar(0), equal + lambda[0] + lambda[1] * m.x() + lambda[2] * m.z());
    total += scratch_[i].sprungMass;
  }
  if (total > 0)
    for (Scratch& s : scratch_) s.sprungMass *= mass / total;
}

// Gives the index in bodies_ of ground whose motion matters, or -1 for ground treated as fixed:
// static objects, sleeping bodies, plain collision objects that are not kinematic rigid bodies,
// and the vehicle itself. Wheels on the same ground body share one entry, so each feels what the
// others did to it.
int WheelVehicle::GroundBody(const btCollisionObject* object, btScalar dt) {
  const btRigidBody* ground = btRigidBody::upcast(object);
  if (ground == nullptr || ground == body_) return -1;
  const bool moving = ground->isKinematicObject() || (!ground->isStaticObject() && ground->isActive());
  if (!moving) return -1;
  for (size_t i = 1; i < bodies_.size(); ++i)
    if (bodies_[i].body == ground) return int(i);
  SolverBody b;
  b.body = const_cast<btRigidBody*>(ground);
  b.inverseMass = ground->getInvMass();
  b.inverseInertia = ground->getInvInertiaTensorWorld();
  // Predicted like the vehicle's own velocity, with this step's forces included, so that the rows
  // compare like with like. Kinematic ground has no inverse mass: it carries the wheel along but
  // takes no push.
  b.v = ground->getLinearVelocity() + ground->getTotalForce() * b.inverseMass * dt;
  b.w = ground->getAngularVelocity() + b.inverseInertia * ground->getTotalTorque() * dt;
  b.v0 = b.v;
  b.w0 = b.w;
  bodies_.push_back(b);
  return int(bodies_.size() - 1);
}

// Builds a unit-impulse row along dir. The inverse mass sums, for each body, its linear part and
// the part from turning about its centre of mass, so dividing a speed error by it gives the
// impulse that removes the error. For fixed ground, armB and angB are left unset, and RowSpeed and
// ApplyRow do not read them when the index is -1.
WheelVehicle::Row WheelVehicle::MakeRow(const btVector3& dir, const btVector3& pointA, const btVector3& pointB,
                                        int ground) const {
  Row row;
  const SolverBody& a = bodies_[0];
  row.dir = dir;
  row.armA = pointA - body_->getCenterOfMassPosition();
  row.angA = a.inverseInertia * row.armA.cross(dir);
  row.inverseMass = a.inverseMass + row.armA.cross(dir).dot(row.angA);
  if (ground >= 0) {
    const SolverBody& b = bodies_[size_t(ground)];
    row.armB = pointB - b.body->getCenterOfMassPosition();
    row.angB = b.inverseInertia * row.armB.cross(dir);
    row.inverseMass += b.inverseMass + row.armB.cross(dir).dot(row.angB);
  }
  return row;
}

// Speed of the vehicle's point relative to the ground's point along the row; on a normal row a
// positive value means the two are parting.
btScalar WheelVehicle::RowSpeed(const Row& row, int ground) const {
  btScalar speed = row.dir.dot(Velocity(bodies_[0], row.armA));
  if (ground >= 0) speed -= row.dir.dot(Velocity(bodies_[size_t(ground)], row.armB));
  return speed;
}

// Pushes the vehicle along dir and the ground the opposite way. It does not touch row.impulse, so
// the caller must pass only the change and store the new total itself.
void WheelVehicle::ApplyRow(const Row& row, int ground, btScalar impulse) {
  SolverBody& a = bodies_[0];
  a.v += row.dir * (impulse * a.inverseMass);
  a.w += row.angA * impulse;
  if (ground >= 0) {
    SolverBody& b = bodies_[size_t(ground)];
    b.v -= row.dir * (impulse * b.inverseMass);
    b.w -= row.angB * impulse;
  }
}

RayFilter WheelVehicle::GroundFilter(const Wheel& wheel, const btVector3& up) const {
  RayFilter filter;
  filter.mask = wheel.layerMask;
  filter.ignore = body_;
  filter.up = up;
  filter.minUpDot = kSteepestGround;
  return filter;
}

void WheelVehicle::ProbeAll(btCollisionWorld& world, const btTransform& xf) {
  // The wheels' rays all hang under the body: one broadphase walk finds what any could meet.
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    const Wheel& wheel = *wheels_[i];
    Scratch& s = scratch_[i];
    s.up = xf.getBasis().getColumn(1);
    s.mountWorld = xf * wheel.mount;
    // The ray starts a radius above the mount, so ground that has come up past the fully
    // compressed wheel centre can still be hit.
    s.rayFrom = s.mountWorld + s.up * wheel.params.radius;
    s.rayTo = s.mountWorld - s.up * (wheel.params.suspensionDistance + wheel.params.radius);
    low.setMin(s.rayFrom);
    low.setMin(s.rayTo);
    high.setMax(s.rayFrom);
    high.setMax(s.rayTo);
  }
  if (wheels_.empty()) return;
  const int mask = wheels_[0]->layerMask;
  const bool oneMask = std::all_of(wheels_.begin(), wheels_.end(), [&](const Wheel* w) { return w->layerMask == mask; });
  // The gathered set is filtered with the first wheel's mask, so it can serve all wheels only when
  // their masks are equal; otherwise each wheel makes its own query.
  if (oneMask) near_.Gather(world, low, high, GroundFilter(*wheels_[0], scratch_[0].up));
  for (size_t i = 0; i < wheels_.size(); ++i) Probe(oneMask ? &near_ : nullptr, world, *wheels_[i], scratch_[i], xf);
}

void WheelVehicle::Probe(RayBatch* near, btCollisionWorld& world, Wheel& wheel, Scratch& s, const btTransform& xf) {
  const WheelParams& p = wheel.params;
  const btScalar reach = p.suspensionDistance + 2 * p.radius;
  const RayFilter filter = GroundFilter(wheel, s.up);
  RayHit hit;
  WheelContact& c = wheel.contact;
  // Cleared first, so a wheel whose ray misses is left ungrounded with no forces or slips from the
  // step before.
  c = WheelContact{};
  const bool found = near ? near->Closest(s.rayFrom, s.rayTo, filter, hit)
                          : RaycastClosest(world, s.rayFrom, s.rayTo, filter, hit);
  if (!found) {
    wheel.suspensionLength = p.suspensionDistance;
    return;
  }
  // Distance from the mount to the wheel centre when the tyre touches the hit. With radius 0.35
  // and travel 0.2 the reach is 0.9: a fraction of 0.9 gives 0.11 m, and 0.7 gives -0.07 m. The
  // negative value is kept here because it drives the bump stop, while the published
  // suspensionLength is clamped to the travel.
  s.length = hit.fraction * reach - 2 * p.radius;
  wheel.suspensionLength = btClamped(s.length, btScalar(0), p.suspensionDistance);
  c.grounded = true;
  c.point = hit.point;
  c.normal = hit.normal;
  c.ground = hit.object;
  c.groundPart = hit.part;
  const btScalar steer = wheel.steerAngle * kDegrees;
  const btVector3 heading = xf.getBasis() * btVector3(std::sin(steer), 0, std::cos(steer));
  // The heading is flattened into the ground plane. If it points straight along the normal nothing
  // is left to normalise, and the body's x axis supplies a direction instead.
  btVector3 forward = heading - c.normal * c.normal.dot(heading);
  forward = forward.length2() > btScalar(1e-12) ? forward.normalized() : c.normal.cross(xf.getBasis().getColumn(0));
  c.forward = forward;
  c.sideways = c.normal.cross(forward);
}

void WheelVehicle::Prepare(Wheel& wheel, Scratch& s, btScalar dt) {
  const WheelParams& p = wheel.params;
  const WheelContact& c = wheel.contact;
  s.inertia = SpinInertia(p);
  s.braking = wheel.brakeTorque > 0;

  // Spin: motor and damping implicitly, then the brake, which locks the wheel rather than
  // reverse it. A locked wheel turns its spare brake torque into a bounded hold.
  btScalar omega = (wheel.angularVelocity + dt * wheel.motorTorque / s.inertia) / (1 + p.dampingRate * dt / s.inertia);
  // Rolling resistance takes spin off like a light brake that never turns the wheel back.
  if (c.grounded && p.rollingResistance > 0) {
    const btScalar rolling = p.rollingResistance * s.sprungMass * body_->getGravity().length() * p.radius * dt / s.inertia;
    omega = std::fabs(omega) <= rolling ? 0 : omega - std::copysign(rolling, omega);
  }
  const btScalar brake = std::fabs(wheel.brakeTorque) * dt;
  // The wheel locks when the brake can absorb all its spin this step. With inertia 1.225, spin 10
  // rad/s and dt 0.02, the wheel holds 12.25 of angular momentum: 1000 N*m removes up to 20 and
  // locks it, while 500 N*m removes 10 and leaves about 1.84 rad/s.
  s.locked = s.braking && std::fabs(omega) * s.inertia <= brake;
  if (s.locked) {
    // A tyre impulse J takes J x radius from the wheel's angular momentum, and the brake can
    // cancel what remains up to its own limit. In the case above with radius 0.35, the lock holds
    // for J from about -22 to 92 N*s.
    s.lockLow = (s.inertia * omega - brake) / p.radius;
    s.lockHigh = (s.inertia * omega + brake) / p.radius;
    omega = 0;
  } else if (s.braking) {
    omega -= std::copysign(brake / s.inertia, omega);
  }
  wheel.angularVelocity = omega;
  if (!c.grounded) return;

  s.ground = GroundBody(c.ground, dt);
  s.restLength = p.targetPosition * p.suspensionDistance;
  const btScalar gravityAlongUp = std::max(btScalar(0), -body_->getGravity().dot(s.up));
  // The impulse that holds up this wheel's share for one step: 300 kg at 9.81 m/s^2 and dt 0.02
  // gives 58.9 N*s. It drops to zero when gravity no longer pulls against the body's up, as on an
  // overturned vehicle.
  s.preload = s.sprungMass * gravityAlongUp * dt;

  // Implicit spring-damper about the rest point (soft constraint form).
  s.spring = MakeRow(c.normal, c.point, c.point, s.ground);
  const btScalar error = s.length - s.restLength;
  const btScalar stiffnessTerm = p.damper + dt * p.spring;
  if (stiffnessTerm > btScalar(1e-6)) {
    // Softness and bias make the row solve for the spring and damper force at the end of the step,
    // which stays stable for stiff springs. With spring 35000, damper 4500, dt 0.02 and 1 cm of
    // compression, stiffnessTerm is 5200, softness 1/104 and bias -0.0673, so a still body gets 7
    // N*s, the same as 350 N over the step.
    s.softness = 1 / (dt * stiffnessTerm);
    s.bias = p.spring / stiffnessTerm * error;
  } else {
    // With practically no spring or damper the row turns rigid and moves the wheel a share of the
    // way to its rest length each step.
    s.softness = 0;
    s.bias = kStopPush * error / dt;
  }
  // The bump stop works along the same line as the spring but keeps its own impulse, as it has a
  // different lower limit.
  s.stop = s.spring;
  s.stop.impulse = 0;

  // Tyre rows act at the force application point on the body, at the contact on the ground.
  const btVector3 forcePoint = s.mountWorld - s.up * (s.restLength + p.radius - p.forceAppPointDistance);
  s.forward = MakeRow(c.forward, forcePoint, c.point, s.ground);
  s.sideways = MakeRow(c.sideways, forcePoint, c.point, s.ground);

  const btScalar along = RowSpeed(s.forward, s.ground);
  const btScalar across = RowSpeed(s.sideways, s.ground);
  const bool torqueApplied = wheel.motorTorque != 0 || s.braking;
  s.sticky = along * along + across * across < kStickySpeed * kStickySpeed;
  s.forwardPeak = PeakFriction(p.forwardFriction);
  s.sidewaysPeak = PeakFriction(p.sidewaysFriction);
  s.forwardBound = s.sticky && s.braking
                       ? s.forwardPeak
                       : EvaluateFriction(p.forwardFriction, ForwardSlip(along, omega * p.radius, torqueApplied));
  s.sidewaysBound = s.sticky ? s.sidewaysPeak
                             : EvaluateFriction(p.sidewaysFriction, SidewaysSlip(across, along));

  // Anchor: a parked tyre pulls gently back to where it came to rest.
  Wheel::Memory& m = wheel.memory;
  s.forwardTarget = s.sidewaysTarget = 0;
  // The anchor is a fixed point in the world, so it is used only where the ground counts as fixed;
  // on moving ground it would drag the tyre back.
  if (s.sticky && s.ground < 0) {
    if (!m.anchored) {
      m.anchored = true;
      m.anchor = c.point;
    }
    // An unlocked wheel may roll, so its anchor slides along with it and only the sideways drift
    // is left to correct.
    if (!s.locked) m.anchor += c.forward * c.forward.dot(c.point - m.anchor);
    const btVector3 drift = c.point - m.anchor;
    // Too far to pull back: the tyre settles where it is now, and both targets stay zero for this
    // step.
    if (drift.length2() > kAnchorSlack * kAnchorSlack) {
      m.anchor = c.point;
    } else {
      // A drift of 4 mm at dt 0.02 asks for 0.04 m/s back; from 10 mm on, the pull stays at its
      // limit of 0.1 m/s.
      s.forwardTarget = btClamped(-kAnchorPull * c.forward.dot(drift) / dt, -kAnchorSpeed, kAnchorSpeed);
      s.sidewaysTarget = btClamped(-kAnchorPull * c.sideways.dot(drift) / dt, -kAnchorSpeed, kAnchorSpeed);
    }
  } else {
    m.anchored = false;
  }
}

// The weight share and last step's spring impulses, applied once every wheel has measured
// its slips on the untouched predicted velocities.
void WheelVehicle::WarmStart(Wheel& wheel, Scratch& s, btScalar dt) {
  if (!wheel.contact.grounded) return;
  // Impulses grow with the step length, so last step's are rescaled. After a reset lastDt is zero
  // and the rows start from nothing.
  const btScalar scale = wheel.memory.lastDt > 0 ? dt / wheel.memory.lastDt : 0;
  s.spring.impulse = std::max(wheel.memory.springImpulse * scale, -s.preload);
  // Tyre rows get no warm start; MakeRow left their impulses at zero.
  s.stop.impulse = s.length < 0 ? wheel.memory.stopImpulse * scale : 0;
  ApplyRow(s.spring, s.ground, s.preload + s.spring.impulse);
  ApplyRow(s.stop, s.ground, s.stop.impulse);
}

// One Gauss-Seidel pass: each row reads velocities already changed by the rows before it. Limits
// apply to a row's accumulated impulse, not to the change, so a later pass can take back what an
// earlier one overdid.
btScalar WheelVehicle::SolveIteration() {
  btScalar largest = 0;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    Wheel& wheel = *wheels_[i];
    Scratch& s = scratch_[i];
    if (!wheel.contact.grounded) continue;
    const btScalar r = wheel.params.radius;

    // Suspension: the spring never pulls the body down onto the ground.
    {
      const btScalar speed = RowSpeed(s.spring, s.ground);
      const btScalar delta = -(speed + s.bias + s.softness * s.spring.impulse) / (s.spring.inverseMass + s.softness);
      // The preload was applied separately, so the floor is -preload: spring and preload together
      // may fall to zero but never pull.
      const btScalar total = std::max(s.spring.impulse + delta, -s.preload);
      largest = std::max(largest, std::fabs(total - s.spring.impulse));
      ApplyRow(s.spring, s.ground, total - s.spring.impulse);
      s.spring.impulse = total;
    }
    if (s.length < 0) {
      const btScalar speed = RowSpeed(s.stop, s.ground);
      // The stop asks for a parting speed that removes a fifth of the overlap: 2 cm too deep at dt
      // 0.02 gives 0.2 m/s.
      const btScalar delta = -(speed + kStopPush * s.length / dt_) / s.stop.inverseMass;
      const btScalar total = std::max(s.stop.impulse + delta, btScalar(0));
      largest = std::max(largest, std::fabs(total - s.stop.impulse));
      ApplyRow(s.stop, s.ground, total - s.stop.impulse);
      s.stop.impulse = total;
    }
    const btScalar load = std::max(btScalar(0), s.preload + s.spring.impulse + s.stop.impulse);

    // Along the wheel: a spinning wheel's inertia sits inside the row; a locked one moves with the body.
    const btScalar wheelTerm = s.locked ? 0 : r * r / s.inertia;
    const btScalar slip = RowSpeed(s.forward, s.ground) - (s.locked ? 0 : wheel.angularVelocity * r);
    btScalar forward = s.forward.impulse - (slip - s.forwardTarget) / (s.forward.inverseMass + wheelTerm);
    const btScalar forwardLimit = s.forwardBound * load;
    // Brake range first, grip second: when both limits apply, the tyre cannot pass on more than
    // the ground allows, however strong the brake.
    if (s.locked) forward = btClamped(forward, s.lockLow, s.lockHigh);
    forward = btClamped(forward, -forwardLimit, forwardLimit);

    const btScalar across = RowSpeed(s.sideways, s.ground);
    btScalar sideways = s.sideways.impulse - (across - s.sidewaysTarget) / s.sideways.inverseMass;
    const btScalar sidewaysLimit = s.sidewaysBound * load;
    sideways = btClamped(sideways, -sidewaysLimit, sidewaysLimit);

    // Friction ellipse: both directions share the tyre's peak grip.
    const btScalar forwardPeak = s.forwardPeak * load, sidewaysPeak = s.sidewaysPeak * load;
    if (forwardPeak > 0 && sidewaysPeak > 0) {
      const btScalar f = forward / forwardPeak, g = sideways / sidewaysPeak;
      const btScalar used = f * f + g * g;
      if (used > 1) {
        // Both parts shrink by the same factor, which keeps the direction of the force. Shares of
        // 0.9 and 0.8 give 1.45 used and a factor of 0.83, so they become about 0.75 and 0.66.
        const btScalar shrink = 1 / std::sqrt(used);
        forward *= shrink;
        sideways *= shrink;
      }
    }
    largest = std::max({largest, std::fabs(forward - s.forward.impulse), std::fabs(sideways - s.sideways.impulse)});
    ApplyRow(s.forward, s.ground, forward - s.forward.impulse);
    // The reaction on the wheel, taken from the change in impulse only, because earlier passes
    // have already been counted.
    if (!s.locked) wheel.angularVelocity -= (forward - s.forward.impulse) * r / s.inertia;
    s.forward.impulse = forward;
    ApplyRow(s.sideways, s.ground, sideways - s.sideways.impulse);
    s.sideways.impulse = sideways;
  }
  return largest;
}

void WheelVehicle::Finish(btScalar dt) {
  // Write back only what the rows added: Bullet's solver adds this step's forces itself.
  for (SolverBody& b : bodies_) {
    // Kinematic ground has to keep the velocity its owner gave it.
    if (b.inverseMass == 0 && b.body != body_) continue;
    b.body->setLinearVelocity(b.body->getLinearVelocity() + (b.v - b.v0));
    b.body->setAngularVelocity(b.body->getAngularVelocity() + (b.w - b.w0));
    if (b.body != body_) b.body->activate();
  }
  for (size_t i = 0; i < wheels_.size(); ++i) {
    Wheel& wheel = *wheels_[i];
    Scratch& s = scratch_[i];
    WheelContact& c = wheel.contact;
    const btScalar r = wheel.params.radius;
    Wheel::Memory& m = wheel.memory;
    m.lastDt = dt;
    m.lastBrake = wheel.brakeTorque;
    if (c.grounded) {
      const btScalar along = RowSpeed(s.forward, s.ground);
      const btScalar across = RowSpeed(s.sideways, s.ground);
      // A locked wheel whose brake gave way (the tyre still gripping) rolls with the ground.
      if (s.locked) {
        // The brake has given way if the impulse sits at an end of the lock range while still
        // below the grip limit. The 0.999 keeps a tyre at its grip limit, which is sliding, from
        // being counted here through rounding.
        const btScalar limit = s.forwardBound * (s.preload + s.spring.impulse + s.stop.impulse);
        const bool brakeGave = std::fabs(s.forward.impulse) < limit * btScalar(0.999) &&
                               (s.forward.impulse <= s.lockLow || s.forward.impulse >= s.lockHigh);
        if (brakeGave) wheel.angularVelocity = along / r;
      }
      const bool torqueApplied = wheel.motorTorque != 0 || s.braking;
      // Reported slips use the solved velocities, not those from Prepare, and read zero while the
      // tyre holds.
      c.forwardSlip = s.sticky ? 0 : ForwardSlip(along, wheel.angularVelocity * r, torqueApplied);
      c.sidewaysSlip = s.sticky ? 0 : SidewaysSlip(across, along);
      c.force = (s.preload + s.spring.impulse + s.stop.impulse) / dt;
      m.springImpulse = s.spring.impulse;
      m.stopImpulse = s.stop.impulse;
    } else {
      m.springImpulse = m.stopImpulse = 0;
      m.anchored = false;
    }
    // Airborne wheels keep turning as well. Wrapping at a full turn keeps the angle small enough
    // to stay precise.
    wheel.spinAngle = std::fmod(wheel.spinAngle + wheel.angularVelocity * dt, SIMD_2_PI);
  }
}

void WheelVehicle::BeforeSolve(btCollisionWorld& world, btScalar dt) {
  if (wheels_.empty() || dt <= 0) return;
  btRigidBody& b = *body_;
  const bool dynamic = !b.isStaticOrKinematicObject();
  if (dynamic && !b.isActive()) {
    bool demand = false;
    // A brake that stays as it was does not wake a sleeping vehicle; applying, changing or
    // releasing it does. Steering alone does not.
    for (const Wheel* w : wheels_) demand |= w->motorTorque != 0 || w->brakeTorque != w->memory.lastBrake;
    if (!demand) return;
    b.activate(true);
  }
  // A vehicle sleeps only with no drive and its wheels (nearly) still.
  if (dynamic) {
    bool busy = false;
    for (const Wheel* w : wheels_) busy |= w->motorTorque != 0 || std::fabs(w->angularVelocity * w->params.radius) > btScalar(0.05);
    if (busy) b.activate();
  }
  const btTransform& xf = b.getCenterOfMassTransform();
  if (!dynamic) {
    // A held (kinematic) vehicle still reports where its wheels touch, but exerts nothing.
    ProbeAll(world, xf);
    return;
  }

  // Drops last step's ground bodies and keeps the vehicle's slot, which GroundBody and the rows
  // expect at index 0.
  bodies_.resize(1);
  SolverBody& self = bodies_[0];
  self.body = &b;
  self.inverseMass = b.getInvMass();
  self.inverseInertia = b.getInvInertiaTensorWorld();
  self.v = b.getLinearVelocity() + b.getTotalForce() * self.inverseMass * dt;
  self.w = b.getAngularVelocity() + self.inverseInertia * b.getTotalTorque() * dt;
  // The prediction is kept so that Finish can write back the difference; writing back the full
  // velocity would count this step's forces twice.
  self.v0 = self.v;
  self.w0 = self.w;
  dt_ = dt;

  UpdateSprungMasses();
  ProbeAll(world, xf);
  for (size_t i = 0; i < wheels_.size(); ++i) Prepare(*wheels_[i], scratch_[i], dt);
  for (size_t i = 0; i < wheels_.size(); ++i) WarmStart(*wheels_[i], scratch_[i], dt);
  // Gauss-Seidel until the impulses settle; a car at rest or cruising needs two or three passes.
  const btScalar tolerance = kConverged * b.getGravity().length() * dt / std::max(b.getInvMass(), btScalar(1e-9));
  for (int it = 0; it < kIterations; ++it)
    if (SolveIteration() <= tolerance) break;
  Finish(dt);
}

// Old impulses and anchors belong to a pose the body has left; applied after a reset they would
// kick it or pull it back.
void WheelVehicle::ResetWheels() {
  for (Wheel* w : wheels_) {
    w->angularVelocity = 0;
    w->memory = {};
  }
}

}  // namespace kb::bullet
