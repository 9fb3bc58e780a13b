/*
 * Assembles a floor and box-shaped buses on raycast wheels in a Bullet world and advances them at
 * a fixed step. A test adds a bus, then alternates between writing torques or speeds to its wheels
 * and stepping the world, where the bus's vehicle is registered as a hook. Readings come from the
 * body and from the wheels' contacts. The fixture owns the buses, so references to them end with
 * it.
 */
#include "WheelWorld.h"

#include <cmath>

namespace kb::test {

WheelParams BusWheel() {
  WheelParams p;
  p.radius = 0.5f;
  p.mass = 800;  // the game gives each wheel a fifteenth of the vehicle's mass
  p.suspensionDistance = 0.3f;
  p.spring = 250000;
  p.damper = 25000;
  p.targetPosition = 0.5f;
  p.dampingRate = 1;
  p.forwardFriction = {0.3f, 1.0f, 0.8f, 0.8f, 1.0f};
  p.sidewaysFriction = {0.3f, 1.0f, 0.5f, 0.8f, 1.0f};
  return p;
}

void Bus::Brake(btScalar front, btScalar rear) {
  for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->brakeTorque = IsRear(i) ? rear : front;
}

void Bus::Drive(btScalar rear) {
  for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->motorTorque = IsRear(i) ? rear : 0;
}

void Bus::Launch(btScalar speed) {
  const btVector3 forward = body->getWorldTransform().getBasis().getColumn(2);
  body->setLinearVelocity(forward * speed);
  body->setAngularVelocity(btVector3(0, 0, 0));
  // Matches the rim to the ground speed so the wheels start without forward slip: 15 m/s on a 0.5
  // m radius is 30 rad/s.
  for (auto& w : wheels) w->angularVelocity = speed / w->params.radius;
}

btScalar Bus::KineticEnergy() const {
  const btVector3 w = body->getAngularVelocity();
  const btMatrix3x3& invI = body->getInvInertiaTensorWorld();
  btScalar energy = btScalar(0.5) * mass * body->getLinearVelocity().length2() +
                    btScalar(0.5) * w.dot(invI.inverse() * w);
  for (const auto& wheel : wheels) {
    // A disc wheel, I = m r^2 / 2: 0.5 * 800 * 0.25 = 100 kg*m^2, so at 30 rad/s each wheel holds
    // 45 kJ.
    const btScalar inertia = btScalar(0.5) * wheel->params.mass * wheel->params.radius * wheel->params.radius;
    energy += btScalar(0.5) * inertia * wheel->angularVelocity * wheel->angularVelocity;
  }
  return energy;
}

btVector3 Bus::Footprint() const {
  btVector3 sum(0, 0, 0);
  for (const auto& w : wheels) sum += w->contact.point;
  return sum / btScalar(wheels.size());
}

btScalar Bus::SuspensionForce() const {
  btScalar total = 0;
  for (const auto& w : wheels) total += w->contact.force;
  return total;
}

WheelWorld::WheelWorld(btScalar dt) : dt_(dt) {
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &floorShape_);
  info.m_startWorldTransform.setOrigin(btVector3(0, -1, 0));
  floor_ = std::make_unique<btRigidBody>(info);
  world_.addRigidBody(floor_.get());
}

WheelWorld::~WheelWorld() {
  // Hooks and bodies leave the world before the members are destroyed, since the world refers to
  // them by raw pointer.
  for (auto& bus : buses_) {
    world_.RemoveHook(bus->vehicle.get());
    world_.removeRigidBody(bus->body.get());
  }
  world_.removeRigidBody(floor_.get());
}

void WheelWorld::SetSlope(btScalar percent, bool across) {
  // The floor stays level and gravity leans instead, keeping its magnitude: 10 % is atan(0.1) =
  // 5.7 degrees, so about 0.98 m/s^2 pulls downhill and 9.76 down.
  const btScalar angle = std::atan(percent / 100);
  const btScalar g = btScalar(9.81);
  const btScalar downhill = -g * std::sin(angle);
  world_.setGravity(across ? btVector3(downhill, -g * std::cos(angle), 0)
                           : btVector3(0, -g * std::cos(angle), downhill));
}

Bus& WheelWorld::AddBus(const BusSetup& setup) {
  auto bus = std::make_unique<Bus>();
  bus->mass = setup.mass;
  bus->box = std::make_unique<btBoxShape>(btVector3(Bus::kHalfWidth, Bus::kHalfHeight, Bus::kHalfLength));
  bus->shape = std::make_unique<btCompoundShape>();
  // The body's frame is its centre of mass; the box sits around it.
  bus->shape->addChildShape(btTransform(btMatrix3x3::getIdentity(), -setup.centreOfMass), bus->box.get());
  btVector3 inertia;
  bus->box->calculateLocalInertia(setup.mass, inertia);

  const WheelParams& wp = setup.wheel;
  const btScalar mountBelowBox = 0;  // wheels mount at the box's underside
  const btScalar restHeight = wp.targetPosition * wp.suspensionDistance + wp.radius;
  // With the default wheel: 1.5 + 0 + (0.5 * 0.3 + 0.5) = 2.15 m, where the springs are already at
  // their target.
  const btScalar boxCentreHeight = Bus::kHalfHeight + mountBelowBox + restHeight;
  btRigidBody::btRigidBodyConstructionInfo info(setup.mass, nullptr, bus->shape.get(), inertia);
  info.m_startWorldTransform.setOrigin(btVector3(0, boxCentreHeight + setup.dropHeight, 0) + setup.centreOfMass);
  bus->body = std::make_unique<btRigidBody>(info);
  bus->body->setActivationState(DISABLE_DEACTIVATION);
  world_.addRigidBody(bus->body.get());

  std::vector<btScalar> axles = {4.5f, -4.0f};
  if (setup.wheels == 6) axles = {4.5f, -2.8f, -4.2f};
  bus->vehicle = std::make_unique<bullet::WheelVehicle>(*bus->body);
  for (btScalar z : axles) {
    for (btScalar x : {-1.1f, 1.1f}) {
      auto wheel = std::make_unique<bullet::Wheel>();
      wheel->params = wp;
      // Mounts are relative to the centre of mass, and IsRear reads the sign of their z. The
      // centre must therefore stay between the axles: at z = -1.5 the rear mount is -4.0 + 1.5 =
      // -2.5, still rear.
      wheel->mount = btVector3(x, -Bus::kHalfHeight, z) - setup.centreOfMass;
      bus->vehicle->Add(wheel.get());
      bus->wheels.push_back(std::move(wheel));
    }
  }
  world_.AddHook(bus->vehicle.get());
  buses_.push_back(std::move(bus));
  return *buses_.back();
}

void WheelWorld::Simulate(btScalar seconds, const std::function<void()>& everyStep) {
  // Rounds because 0.02 has no exact binary form, and truncating a quotient just under a whole
  // number would lose a step.
  const int steps = int(std::lround(seconds / dt_));
  for (int i = 0; i < steps; ++i) {
    // Runs before the step, so the callback sees the previous step's result and not the state
    // after the last one.
    if (everyStep) everyStep();
    world_.Step(dt_);
  }
}

}  // namespace kb::test
