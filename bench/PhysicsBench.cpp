// The physics step of a 12 t bus at full throttle on our raycast wheels and on Bullet's
// btRaycastVehicle (the peer, its suspension force cap raised to carry a bus), and ray
// queries into a field of boxes. One benchmark iteration is one fixed step (or 10,000 rays).
#include <benchmark/benchmark.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/RayCast.h"
#include "platform/physics/bullet/WheelVehicle.h"

namespace {

constexpr btScalar kStep = btScalar(0.02);
constexpr btScalar kMass = 12000;
constexpr btScalar kRadius = btScalar(0.5);
constexpr btScalar kTravel = btScalar(0.3);
constexpr int kStepsPerRun = 250;  // the bus is put back at the start every 5 s of driving

// A world with a floor and a 12 t box chassis, shared by both wheel models.
struct BusScene {
  kb::bullet::DynamicsWorld world;
  btBoxShape floorShape{btVector3(2000, 1, 2000)};
  btBoxShape chassisShape{btVector3(1.25f, 1.5f, 6.0f)};
  std::unique_ptr<btRigidBody> floor, chassis;
  btTransform start;
  int steps = 0;

  BusScene() {
    btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &floorShape);
    floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -1, 0));
    floor = std::make_unique<btRigidBody>(floorInfo);
    world.addRigidBody(floor.get());
    btVector3 inertia;
    chassisShape.calculateLocalInertia(kMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &chassisShape, inertia);
    start.setIdentity();
    start.setOrigin(btVector3(0, 2.15f, 0));
    info.m_startWorldTransform = start;
    chassis = std::make_unique<btRigidBody>(info);
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(chassis.get());
  }

  static std::vector<btVector3> Mounts(int wheels) {
    std::vector<btScalar> axles = {4.5f, -4.0f};
    if (wheels == 6) axles = {4.5f, -2.8f, -4.2f};
    std::vector<btVector3> mounts;
    for (btScalar z : axles)
      for (btScalar x : {-1.1f, 1.1f}) mounts.emplace_back(x, -1.5f, z);
    return mounts;
  }

  void Step() {
    if (++steps == kStepsPerRun) {
      steps = 0;
      chassis->setWorldTransform(start);
      chassis->setLinearVelocity(btVector3(0, 0, 0));
      chassis->setAngularVelocity(btVector3(0, 0, 0));
    }
    world.Step(kStep);
  }
};

void BM_WheelBus(benchmark::State& state) {
  BusScene scene;
  kb::bullet::WheelVehicle vehicle(*scene.chassis);
  std::vector<std::unique_ptr<kb::bullet::Wheel>> wheels;
  for (const btVector3& mount : BusScene::Mounts(int(state.range(0)))) {
    auto wheel = std::make_unique<kb::bullet::Wheel>();
    wheel->params.radius = kRadius;
    wheel->params.mass = kMass / 15;
    wheel->params.suspensionDistance = kTravel;
    wheel->params.spring = 250000;
    wheel->params.damper = 25000;
    wheel->mount = mount;
    wheel->motorTorque = mount.z() < 0 ? 5000 : 0;
    vehicle.Add(wheel.get());
    wheels.push_back(std::move(wheel));
  }
  scene.world.AddHook(&vehicle);
  for (auto _ : state) scene.Step();
  scene.world.RemoveHook(&vehicle);
}
BENCHMARK(BM_WheelBus)->Arg(4)->Arg(6);

void BM_PeerRaycastBus(benchmark::State& state) {
  BusScene scene;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = 20;  // per unit of chassis mass: 12 t sits 0.12 m into the travel
  tuning.m_suspensionCompression = btScalar(4.4);
  tuning.m_suspensionDamping = btScalar(2.3);
  tuning.m_maxSuspensionTravelCm = kTravel * 100;
  tuning.m_frictionSlip = btScalar(0.8);
  tuning.m_maxSuspensionForce = btScalar(1e6);  // the default 6000 N leaves a bus on its belly
  btDefaultVehicleRaycaster raycaster(&scene.world);
  btRaycastVehicle vehicle(tuning, scene.chassis.get(), &raycaster);
  vehicle.setCoordinateSystem(0, 1, 2);
  for (const btVector3& mount : BusScene::Mounts(int(state.range(0))))
    vehicle.addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kRadius, tuning, mount.z() > 0);
  for (int i = 0; i < vehicle.getNumWheels(); ++i)
    if (vehicle.getWheelInfo(i).m_chassisConnectionPointCS.z() < 0) vehicle.applyEngineForce(5000 / kRadius, i);
  scene.world.addAction(&vehicle);
  for (auto _ : state) scene.Step();
  scene.world.removeAction(&vehicle);
}
BENCHMARK(BM_PeerRaycastBus)->Arg(4)->Arg(6);

// 100 boxes on a 10 x 10 grid and 10,000 rays across it: short vertical ones and long
// horizontal ones, hitting and missing.
struct BoxField {
  btCollisionWorld* world;
  btBoxShape box{btVector3(1, 1, 1)};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::pair<btVector3, btVector3>> rays;

  explicit BoxField(btCollisionWorld& w) : world(&w) {
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&box);
        object->getWorldTransform().setOrigin(btVector3(btScalar(i) * 5, 1, btScalar(j) * 5));
        w.addCollisionObject(object.get());
        objects.push_back(std::move(object));
      }
    w.updateAabbs();
    for (int k = 0; k < 10000; ++k) {
      const btScalar u = btScalar(k % 100) * btScalar(0.47), v = btScalar(k / 100) * btScalar(0.47);
      if (k % 2 == 0)
        rays.emplace_back(btVector3(u, 4, v), btVector3(u, -1, v));
      else
        rays.emplace_back(btVector3(-5, 1, v), btVector3(50, btScalar(0.5), v));
    }
  }
  ~BoxField() {
    for (auto& object : objects) world->removeCollisionObject(object.get());
  }
};

void BM_Raycast10k(benchmark::State& state) {
  kb::bullet::DynamicsWorld world;
  BoxField field(world);
  kb::bullet::RayFilter filter;
  for (auto _ : state) {
    int hits = 0;
    kb::bullet::RayHit hit;
    for (const auto& [from, to] : field.rays) hits += kb::bullet::RaycastClosest(world, from, to, filter, hit);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Raycast10k)->Unit(benchmark::kMicrosecond);

// The same rays through Bullet's own rayTest, for comparison.
void BM_PeerRaycast10k(benchmark::State& state) {
  kb::bullet::DynamicsWorld world;
  BoxField field(world);
  for (auto _ : state) {
    int hits = 0;
    for (const auto& [from, to] : field.rays) {
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      world.rayTest(from, to, callback);
      hits += callback.hasHit();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PeerRaycast10k)->Unit(benchmark::kMicrosecond);

}  // namespace
