#pragma once
// A small physics fixture for wheel tests: Bullet's world with our wheel hook, a floor,
// a 12 t box bus on raycast wheels, and Simulate(seconds) at a fixed step.
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/WheelVehicle.h"

namespace kb::test {

// A bus's wheel tuning: 12 t on 0.5 m wheels, a stiff well-damped suspension,
// tyres whose sliding grip is 0.8.
WheelParams BusWheel();

struct BusSetup {
  int wheels = 4;                       // 4 (two axles) or 6 (a front and two rear axles)
  btScalar mass = 12000;                // kg
  btVector3 centreOfMass{0, 0, 0};      // offset from the box centre, m
  btScalar dropHeight = 0;              // m above the rest height it starts at
  WheelParams wheel = BusWheel();
};

struct Bus {
  static constexpr btScalar kHalfWidth = 1.25f, kHalfHeight = 1.5f, kHalfLength = 6.0f;

  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<bullet::WheelVehicle> vehicle;
  std::vector<std::unique_ptr<bullet::Wheel>> wheels;
  btScalar mass = 0;

  btVector3 position() const { return body->getCenterOfMassPosition(); }
  btScalar speed() const { return body->getLinearVelocity().length(); }
  // Mean of the wheels' ground contacts.
  btVector3 Footprint() const;
  bool IsRear(size_t i) const { return wheels[i]->mount.z() < 0; }
  void Brake(btScalar front, btScalar rear);
  void Drive(btScalar rear);
  // Rolling straight ahead at `speed` m/s, wheels turning to match.
  void Launch(btScalar speed);
  btScalar KineticEnergy() const;
  btScalar SuspensionForce() const;
};

class WheelWorld {
 public:
  explicit WheelWorld(btScalar dt = 0.02f);
  ~WheelWorld();

  // Tilts gravity as a slope of `percent` rising ahead of the bus, or to its right.
  void SetSlope(btScalar percent, bool across);
  Bus& AddBus(const BusSetup& setup = {});
  void Simulate(btScalar seconds, const std::function<void()>& everyStep = {});

  btScalar dt() const { return dt_; }
  bullet::DynamicsWorld& world() { return world_; }

 private:
  btScalar dt_;
  bullet::DynamicsWorld world_;
  btBoxShape floorShape_{btVector3(3000, 1, 3000)};
  std::unique_ptr<btRigidBody> floor_;
  std::vector<std::unique_ptr<Bus>> buses_;
};

}  // namespace kb::test
