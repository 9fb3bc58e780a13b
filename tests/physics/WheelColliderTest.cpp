// The wheel collider component on a body made of components: it finds its body, carries
// the weight at the target sag, reports its ground hit and drives.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "WheelWorld.h"
#include "platform/physics/WheelCollider.h"

namespace kb::test {
namespace {

// Builds the bus from game objects and components, lets it settle for 3 s, checks each wheel's
// contact and pose, then drives it. The body may not sleep, so it stays simulated while nothing
// moves.
TEST(WheelColliderTest, ComponentBusSitsOnItsWheelsAndDrives) {
  PhysicsScene w;
  GameObject& floor = w.CreateFloor();
  // Starts at rest height: the mounts sit 1.5 m below the box centre, the spring target is 0.5 *
  // 0.3 = 0.15 m and the radius 0.5 m, 2.15 m in all.
  GameObject& bus = w.CreateBox("Bus", Vec3(0, 2.15f, 0), Vec3(2.5f, 3, 12));
  Rigidbody& body = w.AddBody(bus, 12000);
  body.SetSleepingAllowed(false);
  const WheelParams p = BusWheel();
  std::vector<WheelCollider*> wheels;
  for (float z : {4.5f, -4.0f})
    for (float x : {-1.1f, 1.1f}) {
      GameObject& holder = w.scene().CreateGameObject("Wheel", &bus.transform());
      holder.transform().SetLocalPosition(Vec3(x, -1.5f, z));
      auto& wheel = holder.AddComponent<WheelCollider>();
      wheel.SetRadius(p.radius);
      wheel.SetMass(p.mass);
      wheel.SetSuspensionDistance(p.suspensionDistance);
      wheel.SetSuspensionSpring({p.spring, p.damper, p.targetPosition});
      wheel.SetForwardFriction(p.forwardFriction);
      wheel.SetSidewaysFriction(p.sidewaysFriction);
      wheels.push_back(&wheel);
    }
  w.Simulate(3);

  float load = 0;
  for (WheelCollider* wheel : wheels) {
    EXPECT_EQ(wheel->attachedRigidbody(), &body);
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, floor.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.forwardDir.z, 1, 1e-3f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1, 1e-3f);
    load += hit.force;
    Vec3 centre;
    Quat rotation;
    wheel->GetWorldPose(centre, rotation);
    EXPECT_NEAR(centre.y, p.radius, 0.002f) << "the wheel sits on the floor";
  }
  EXPECT_NEAR(load, 12000 * 9.81f, 12000 * 9.81f * 0.005f);
  EXPECT_NEAR(bus.transform().position().y, 2.15f, 0.002f);

  // Local z picks the rear pair, wheels[2] and wheels[3], because the front axle was added first.
  // Two wheels at 4000 N*m on a 0.5 m radius push with 16000 N, about 1.3 m/s^2 on 12 t before
  // wheel spin counts.
  for (WheelCollider* wheel : wheels)
    if (wheel->transform().localPosition().z < 0) wheel->SetMotorTorque(4000);
  w.Simulate(2);
  EXPECT_GT(bus.transform().position().z, 1);
  EXPECT_GT(wheels[3]->rpm(), 10);
  EXPECT_NEAR(bus.transform().position().x, 0, 0.01f) << "drives straight";
}

}  // namespace
}  // namespace kb::test
