#pragma once
// Our raycast wheel on Bullet: the wheels of one rigid body, solved together inside the
// world's step (see DynamicsWorld). Engine-layer internal.
//
// Per step and wheel: a ray down the suspension finds the ground; the spring carries the
// wheel's share of the weight at its rest point (preload) plus an implicit spring-damper
// about it; the wheel's spin takes motor, brake and damping torque; then the suspension and
// two tyre rows (along and across the wheel) are solved by Gauss-Seidel on the body's
// predicted velocities. A tyre row drives its slip velocity to zero within a bound of
// curve(slip) x load, so it acts as the tyre's force law at speed and as a
// non-overshooting grip near rest. Below 0.2 m/s the tyre holds with its peak grip and a
// gentle anchor (sideways always, along the wheel only while braked), so a parked vehicle
// neither creeps nor jitters and lets go the moment the brake is released.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/WheelParams.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/RayCast.h"

namespace kb::bullet {

struct WheelContact {
  bool grounded = false;
  btVector3 point{0, 0, 0};     // on the ground
  btVector3 normal{0, 0, 0};
  btVector3 forward{0, 0, 0};   // the wheel's rolling direction in the ground plane
  btVector3 sideways{0, 0, 0};  // its right, in the ground plane
  btScalar force = 0;           // N, suspension load
  btScalar forwardSlip = 0;     // slip ratio (see TyreModel.h)
  btScalar sidewaysSlip = 0;    // radians
  const btCollisionObject* ground = nullptr;
  int groundPart = -1;  // child of a compound ground shape
};

struct Wheel {
  WheelParams params;
  btVector3 mount{0, 0, 0};  // top of the suspension travel, in the body's centre-of-mass frame
  int layerMask = -1;        // what the ground ray may hit

  // Inputs, set every frame.
  btScalar motorTorque = 0;  // N*m, positive drives forward
  btScalar brakeTorque = 0;  // N*m, magnitude
  btScalar steerAngle = 0;   // degrees, positive turns right

  // Results of the last step.
  btScalar angularVelocity = 0;    // rad/s, positive rolling forward
  btScalar spinAngle = 0;          // rad, accumulated
  btScalar suspensionLength = 0;   // m from the mount down to the wheel centre
  WheelContact contact;

  btScalar rpm() const;
  btTransform WorldPose(const btTransform& body) const;

  // Solver state kept between steps.
  struct Memory {
    btScalar springImpulse = 0;  // warm start of the spring row
    btScalar stopImpulse = 0;
    btScalar lastDt = 0;
    bool anchored = false;
    btVector3 anchor{0, 0, 0};
    btScalar lastBrake = 0;
  } memory;
};

class WheelVehicle final : public SolveHook {
 public:
  explicit WheelVehicle(btRigidBody& body) : body_(&body) {}

  void Add(Wheel* wheel);
  void Remove(Wheel* wheel);

  void BeforeSolve(btCollisionWorld& world, btScalar dt) override;
  // Stops every wheel and forgets the solver's memory (after the body was put back at rest).
  void ResetWheels();

 private:
  struct Row {
    btVector3 dir, armA, armB, angA, angB;
    btScalar inverseMass = 0;  // inverse effective mass of the row
    btScalar impulse = 0;
  };
  struct Scratch {
    int ground = -1;  // index into bodies_, or -1 for static ground
    btScalar sprungMass = 0;
    btScalar preload = 0, restLength = 0, length = 0;
    btScalar softness = 0, bias = 0;  // implicit spring row terms
    btScalar inertia = 0;
    bool locked = false, sticky = false, braking = false;
    btScalar lockLow = 0, lockHigh = 0;  // tyre impulse range a locked wheel's brake can hold
    btScalar forwardBound = 0, sidewaysBound = 0;  // tyre grip at this step's slips, x load
    btScalar forwardPeak = 0, sidewaysPeak = 0;
    btScalar forwardTarget = 0, sidewaysTarget = 0;  // anchor pull, m/s
    btVector3 mountWorld, up;
    btVector3 rayFrom, rayTo;  // the ground ray, down the suspension
    Row spring, stop, forward, sideways;
  };
  struct SolverBody {
    btRigidBody* body = nullptr;
    btVector3 v, w;    // working velocities: predicted, plus what the rows added
    btVector3 v0, w0;  // predicted velocities before the rows
    btScalar inverseMass = 0;
    btMatrix3x3 inverseInertia;
  };

  void UpdateSprungMasses();
  RayFilter GroundFilter(const Wheel& wheel, const btVector3& up) const;
  void ProbeAll(btCollisionWorld& world, const btTransform& xf);
  // `near`: the objects gathered for all the wheels, or none to walk the broadphase for this one.
  void Probe(RayBatch* near, btCollisionWorld& world, Wheel& wheel, Scratch& s, const btTransform& xf);
  int GroundBody(const btCollisionObject* object, btScalar dt);
  void Prepare(Wheel& wheel, Scratch& s, btScalar dt);
  void WarmStart(Wheel& wheel, Scratch& s, btScalar dt);
  btScalar SolveIteration();  // the largest impulse change of the pass
  void Finish(btScalar dt);

  btVector3 Velocity(const SolverBody& b, const btVector3& arm) const { return b.v + b.w.cross(arm); }
  btScalar RowSpeed(const Row& row, int ground) const;
  void ApplyRow(const Row& row, int ground, btScalar impulse);
  Row MakeRow(const btVector3& dir, const btVector3& pointA, const btVector3& pointB, int ground) const;

  btRigidBody* body_;
  std::vector<Wheel*> wheels_;
  std::vector<Scratch> scratch_;
  std::vector<SolverBody> bodies_;  // [0] the vehicle, then dynamic or moving ground
  RayBatch near_;
  btScalar dt_ = 0;
};

}  // namespace kb::bullet
