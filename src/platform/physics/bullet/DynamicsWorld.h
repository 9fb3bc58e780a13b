#pragma once
// Bullet's discrete dynamics world with its parts owned in one place and a hook for our
// wheel solve. Engine-layer internal: only physics sources include this header.
//
// The wheel solve runs inside solveConstraints, after collision detection and before
// Bullet's own solver. At that point body velocities do not yet hold this step's external
// forces (gravity included: the solver adds them), so the wheels work on predicted
// velocities and leave the prediction out of what they write back.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

#include "platform/physics/bullet/TriggerDispatcher.h"

namespace kb::bullet {

// Something that acts on bodies inside every internal step, before the constraint solver.
class SolveHook {
 public:
  virtual ~SolveHook() = default;
  virtual void BeforeSolve(btCollisionWorld& world, btScalar dt) = 0;
};

namespace detail {
// Constructed before the world that points at them (base classes initialise in order).
struct WorldParts {
  btDefaultCollisionConfiguration configuration;
  TriggerDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
};
}  // namespace detail

class DynamicsWorld : private detail::WorldParts, public btDiscreteDynamicsWorld {
 public:
  // How far ahead of a moving body its broadphase box reaches, in half-sizes of the body.
  static constexpr btScalar kBroadphasePrediction = 0.5f;

  DynamicsWorld();
  ~DynamicsWorld() override;
  DynamicsWorld(const DynamicsWorld&) = delete;
  DynamicsWorld& operator=(const DynamicsWorld&) = delete;

  TriggerDispatcher& triggerDispatcher() { return dispatcher; }

  void AddHook(SolveHook* hook);
  void RemoveHook(SolveHook* hook);

  // Called after every internal step (collision pairs are current then).
  void SetAfterStep(std::function<void(btScalar)> callback) { afterStep_ = std::move(callback); }

  // One fixed step of `dt` seconds, as exactly one internal step.
  void Step(btScalar dt);

  void solveConstraints(btContactSolverInfo& info) override;
  // Bullet refreshes every object's bounds each step; static and kinematic ones (most of a
  // map, the triggers, the traffic) only move when game code moves them, and WorldImpl::Sync
  // refreshes their bounds then. Only bodies the solver moves are left to refresh here.
  void updateAabbs() override;
  // Bullet looks through every object of the world for the kinematic bodies; they are
  // listed as they come and go instead.
  void saveKinematicState(btScalar timeStep) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 private:
  static void AfterTick(btDynamicsWorld* world, btScalar dt);
  void ListIfKinematic(btRigidBody* body);

  std::vector<SolveHook*> hooks_;
  std::vector<btRigidBody*> kinematic_;  // kinematic bodies in the world, in the order added
  std::function<void(btScalar)> afterStep_;
};

}  // namespace kb::bullet
