#include "platform/physics/bullet/DynamicsWorld.h"

#include <algorithm>

#include "platform/physics/bullet/TerrainContacts.h"

namespace kb::bullet {

DynamicsWorld::DynamicsWorld()
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration) {
  setGravity(btVector3(0, btScalar(-9.81), 0));
  // Moving bodies (the traffic, every frame) get boxes stretched ahead of their motion, so
  // most moves stay inside the box and skip the broadphase's re-insert and pair search.
  // Contacts and triggers come from the narrowphase, so the answers stay the same.
  broadphase.m_prediction = kBroadphasePrediction;
  setInternalTickCallback(&DynamicsWorld::AfterTick, this);
  UseTerrainContacts(dispatcher);
}

DynamicsWorld::~DynamicsWorld() = default;

void DynamicsWorld::AddHook(SolveHook* hook) { hooks_.push_back(hook); }

void DynamicsWorld::RemoveHook(SolveHook* hook) {
  hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

void DynamicsWorld::Step(btScalar dt) {
  // maxSubSteps 0: one internal step of exactly dt, no interpolation state carried over.
  stepSimulation(dt, 0, dt);
}

void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isStaticOrKinematicObject()) updateSingleAabb(body);
  }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btRigidBody* body : kinematic_)
    if (body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  ListIfKinematic(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  ListIfKinematic(body);
}

// Bullet leaves a body without a shape out of the world.
void DynamicsWorld::ListIfKinematic(btRigidBody* body) {
  if (body->isInWorld() && body->isKinematicObject()) kinematic_.push_back(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  kinematic_.erase(std::remove(kinematic_.begin(), kinematic_.end(), body), kinematic_.end());
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  for (SolveHook* hook : hooks_) hook->BeforeSolve(*this, info.m_timeStep);
  btDiscreteDynamicsWorld::solveConstraints(info);
}

void DynamicsWorld::AfterTick(btDynamicsWorld* world, btScalar dt) {
  auto* self = static_cast<DynamicsWorld*>(world->getWorldUserInfo());
  if (self->afterStep_) self->afterStep_(dt);
}

}  // namespace kb::bullet
