#pragma once
// A small scene fixture for physics components: a headless engine stepping one physics
// step per frame, a floor, helpers to make bodies and colliders, and Simulate(seconds).
#include <functional>
#include <string>
#include <vector>

#include <kb_testing/EngineFixture.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kb::test {

// Records the trigger and collision calls an object receives, as "enter Other" and so on.
class ContactProbe final : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  std::function<void(Collider&)> onEnter;  // runs inside OnTriggerEnter

  int Count(const std::string& kind) const;
  void Clear() { events.clear(); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name()); }
  void OnCollisionEnter(const Collision& collision) override;
};

class PhysicsScene {
 public:
  PhysicsScene();

  Scene& scene() { return fixture_.scene(); }
  PhysicsWorld& physics() { return scene().Service<PhysicsWorld>(); }
  void Simulate(float seconds) { fixture_.Seconds(seconds); }
  void Step() { fixture_.Frames(1); }
  testing::EngineFixture& fixture() { return fixture_; }

  // A static 200 x 1 x 200 m box whose top is at y = 0.
  GameObject& CreateFloor();
  GameObject& CreateBox(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false);
  GameObject& CreateSphere(const std::string& name, const Vec3& position, float radius, bool trigger = false);
  // Adds a body to `object`; kinematic bodies follow their transform.
  Rigidbody& AddBody(GameObject& object, float mass = 1.f, bool kinematic = false);

 private:
  testing::EngineFixture fixture_{0.02f};
};

}  // namespace kb::test
