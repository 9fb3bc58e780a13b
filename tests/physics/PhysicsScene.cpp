/*
 * Sets up small physics scenes for tests and keeps a record of the contacts in them. The
 * constructor loads an empty scene, and the helpers then add objects, colliders and bodies to it.
 * A collider made here stays static until AddBody gives its object a body.
 */
#include "PhysicsScene.h"

#include <algorithm>

namespace kb::test {

int ContactProbe::Count(const std::string& kind) const {
  // Searching back from position 0 can match only at the start, which makes this a prefix test;
  // the added space makes the kind match as a whole word.
  return int(std::count_if(events.begin(), events.end(),
                           [&](const std::string& e) { return e.rfind(kind + " ", 0) == 0; }));
}

void ContactProbe::OnTriggerEnter(Collider& other) {
  events.push_back("enter " + other.gameObject().name());
  // The event is recorded first, so a callback that reads the list already finds it there.
  if (onEnter) onEnter(other);
}

void ContactProbe::OnCollisionEnter(const Collision& collision) {
  events.push_back("collide " + collision.gameObject->name());
  collisions.push_back(collision);
}

PhysicsScene::PhysicsScene() {
  fixture_.Load([](Scene&) {});
}

GameObject& PhysicsScene::CreateFloor() {
  GameObject& floor = CreateBox("Floor", Vec3(0, -0.5f, 0), Vec3(200, 1, 200));
  return floor;
}

GameObject& PhysicsScene::CreateBox(const std::string& name, const Vec3& position, const Vec3& size, bool trigger) {
  GameObject& object = scene().CreateGameObject(name);
  object.transform().SetPosition(position);
  auto& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return object;
}

GameObject& PhysicsScene::CreateSphere(const std::string& name, const Vec3& position, float radius, bool trigger) {
  GameObject& object = scene().CreateGameObject(name);
  object.transform().SetPosition(position);
  auto& sphere = object.AddComponent<SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetTrigger(trigger);
  return object;
}

Rigidbody& PhysicsScene::AddBody(GameObject& object, float mass, bool kinematic) {
  auto& body = object.AddComponent<Rigidbody>();
  body.SetMass(mass);
  body.SetKinematic(kinematic);
  return body;
}

}  // namespace kb::test
