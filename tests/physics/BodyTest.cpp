// Rigidbodies against the scene: poses both ways, force modes, collisions and joints.
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"
#include "PhysicsScene.h"
#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"

namespace kb::test {
namespace {

TEST(BodyTest, DynamicBodiesWriteTheirPoseAndKinematicOnesFollowTheirs) {
  PhysicsScene w;
  w.CreateFloor();
  GameObject& crate = w.CreateBox("Crate", Vec3(0, 3, 0), Vec3(1.f));
  w.AddBody(crate, 50);
  // Two seconds are 100 steps of 0.02 s. The 2.5 m drop takes about 0.7 s, and the rest lets the
  // crate settle with its centre half its height above the floor.
  w.Simulate(2);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "fell and came to rest on the floor";

  // A kinematic pusher moved by its transform shoves the crate aside.
  GameObject& pusher = w.CreateBox("Pusher", Vec3(-3, 0.5f, 0), Vec3(1.f));
  w.AddBody(pusher, 1, true);
  for (int i = 0; i < 100; ++i) {
    // Each step moves it 0.05 m, and the last, i = 99, ends at -3 + 4.95 = 1.95. Its front face is
    // then at 2.45, so a crate still touching it has its centre near 2.95.
    pusher.transform().SetPosition(Vec3(-3 + 0.05f * float(i), 0.5f, 0));
    w.Step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.95f, 1e-4f) << "nothing moves a kinematic body";
  EXPECT_GT(crate.transform().position().x, 2.3f);
}

TEST(BodyTest, ABodyMadeKinematicHitsWithTheSpeedItIsMovedAt) {
  PhysicsScene w;
  GameObject& ball = w.CreateSphere("Ball", Vec3(0.f, 10.f, 0.f), 0.5f);
  Rigidbody& ballBody = w.AddBody(ball, 1);
  ballBody.SetUseGravity(false);
  GameObject& bat = w.CreateBox("Bat", Vec3(-3.f, 10.f, 0.f), Vec3(1.f));
  Rigidbody& batBody = w.AddBody(bat, 5);
  batBody.SetUseGravity(false);
  // Stepped once as a dynamic body, so the switch below happens to a body already in the
  // simulation, unlike the pusher above, which was made kinematic from the start.
  w.Step();
  batBody.SetKinematic(true);  // as the bus is held at a station
  // The facing sides start 2 m apart, at x = -2.5 and -0.5, so the bat reaches the ball around i =
  // 20 and keeps moving through the blow.
  for (int i = 0; i < 40; ++i) {
    bat.transform().SetPosition(Vec3(-3.f + 0.1f * float(i), 10.f, 0.f));  // 5 m/s
    w.Step();
  }
  EXPECT_GT(ballBody.velocity().x, 4.f) << "struck at the bat's own speed, not only pushed out of it";
}

TEST(BodyTest, CollisionMatrixLetsLayersPassThroughEachOther) {
  PhysicsScene w;
  GameObject& floor = w.CreateFloor();
  floor.SetLayer(4);
  GameObject& ghost = w.CreateBox("Ghost", Vec3(0, 1, 0), Vec3(1.f));
  ghost.SetLayer(5);
  w.AddBody(ghost, 1);
  GameObject& crate = w.CreateBox("Crate", Vec3(3, 1, 0), Vec3(1.f));
  w.AddBody(crate, 1);
  // The pair is switched off as (4, 5) and asked for as (5, 4), because the order of the layers
  // must not matter.
  w.physics().SetLayerCollision(4, 5, false);
  EXPECT_FALSE(w.physics().LayersCollide(5, 4));
  w.Simulate(1);
  // One second of free fall covers about 4.9 m, from y = 1 to roughly -3.9.
  EXPECT_LT(ghost.transform().position().y, -2) << "falls through the floor";
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "the default layer still lands";
}

TEST(BodyTest, CollidersOfARemovedBodyStayAsStaticOnes) {
  PhysicsScene w;
  GameObject& cart = w.scene().CreateGameObject("Cart");
  cart.transform().SetPosition(Vec3(0, 2, 0));
  // The cart has a body but no collider; the two boxes parented to it below supply its shape.
  // Being kinematic keeps it at y = 2, the height the rays are cast at.
  w.AddBody(cart, 10, true);
  GameObject& side = w.CreateBox("Side", Vec3(0, 2, 1), Vec3(1.f));
  side.transform().SetParent(&cart.transform());
  GameObject& sensor = w.CreateBox("Sensor", Vec3(0, 2, -1), Vec3(1.f), true);
  sensor.transform().SetParent(&cart.transform());
  w.Simulate(0.1f);
  Destroy(*cart.GetComponent<Rigidbody>());
  w.Simulate(0.1f);
  RaycastHit hit;
  ASSERT_TRUE(w.physics().Raycast(Vec3(0, 2, 5), Vec3(0, 0, -1), hit));
  EXPECT_EQ(hit.gameObject(), &side);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Cast from the other side, this ray meets the sensor's face at z = -1.5 before the side box.
  // The sensor must still be found although it is a trigger.
  ASSERT_TRUE(w.physics().Raycast(Vec3(0, 2, -5), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject(), &sensor);
}

TEST(BodyTest, MeshGroundCarriesABallAndAnswersRays) {
  kb::testing::ExpectErrors({"mesh collider 'Broken' has no usable triangles"});
  PhysicsScene w;
  // A 20 m square of two triangles, raised by its collider's centre to y = 1.
  GameObject& ground = w.scene().CreateGameObject("Ground");
  auto& mesh = ground.AddComponent<MeshCollider>();
  // Both triangles are wound to face up: for the first, edges 0 to 2 and 0 to 1 are (20, 0, 20)
  // and (20, 0, 0), whose cross product points along +y.
  mesh.SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  mesh.SetCenter(Vec3(0, 1, 0));
  GameObject& ball = w.CreateSphere("Ball", Vec3(2, 4, 3), 0.5f);
  w.AddBody(ball, 3);
  w.Simulate(2);
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.02f);
  RaycastHit hit;
  // With x = z the ray comes down exactly on the diagonal the two triangles share, so a gap along
  // that edge would show as a miss.
  ASSERT_TRUE(w.physics().Raycast(Vec3(-5, 10, -5), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, &mesh);
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

  // Bad triangles: an error naming the object, and nothing to collide with.
  Log::Capture log;
  GameObject& broken = w.scene().CreateGameObject("Broken");
  // Index 2 asks for a third vertex, but only 0 and 1 exist.
  broken.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
  w.Step();
  EXPECT_TRUE(log.Contains("mesh collider 'Broken' has no usable triangles"));
}

TEST(BodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one 0.02 s step of 10 units on a 2 kg body
  };
  // Force is scaled by the step and divided by the mass, giving 0.1 m/s; Acceleration ignores the
  // mass, 0.2; Impulse ignores the step, 5; VelocityChange ignores both, 10.
  const Case cases[] = {
      {ForceMode::Force, 10 * 0.02f / 2},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.f},
      {ForceMode::VelocityChange, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // A fresh scene for each mode, so no speed carries over from the case before.
    PhysicsScene w;
    GameObject& ball = w.CreateSphere("Ball", Vec3(0.f), 0.5f);
    Rigidbody& body = w.AddBody(ball, 2);
    body.SetUseGravity(false);
    w.Step();
    body.AddForce(Vec3(10, 0, 0), c.mode);
    w.Step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
    // A push off the centre also turns the body; one through it does not.
    body.AddForceAtPosition(Vec3(0, 0, 10), ball.transform().position() + Vec3(1, 0, 0), ForceMode::Impulse);
    // The arm (1, 0, 0) crossed with the push (0, 0, 10) gives (0, -10, 0), hence a negative turn
    // about y.
    EXPECT_LT(body.angularVelocity().y, 0);
    // At the centre the spin adds nothing, leaving 10 / 2 = 5 m/s. No step is taken first, so the
    // impulse has to show at once.
    EXPECT_NEAR(body.GetPointVelocity(ball.transform().position()).z, 5, 1e-4f);
  }
}

TEST(BodyTest, CollisionEnterReportsContactsAndImpactSpeedOnce) {
  PhysicsScene w;
  GameObject& floor = w.CreateFloor();
  ContactProbe& floorProbe = floor.AddComponent<ContactProbe>();
  GameObject& crate = w.CreateBox("Crate", Vec3(0, 1.3f, 0), Vec3(1.f));
  w.AddBody(crate, 20);
  ContactProbe& probe = crate.AddComponent<ContactProbe>();
  w.Simulate(2);
  ASSERT_EQ(probe.Count("collide"), 1) << "once per new touching pair, not every step";
  EXPECT_EQ(floorProbe.Count("collide"), 1);
  const Collision& hit = probe.collisions.front();
  EXPECT_EQ(hit.gameObject, &floor);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts.front().normal.y, 1, 1e-3f) << "from the floor toward the crate";
  EXPECT_NEAR(hit.contacts.front().point.y, 0, 0.05f);
  // Fell 0.8 m: about 4 m/s at impact.
  EXPECT_NEAR(glm::length(hit.relativeVelocity), 4.0f, 0.3f);
}

TEST(BodyTest, LockedJointHoldsABodyToTheWorldAndSpringsPullItBack) {
  PhysicsScene w;
  GameObject& lamp = w.CreateSphere("Lamp", Vec3(0, 5, 0), 0.3f);
  w.AddBody(lamp, 5);
  auto& joint = lamp.AddComponent<ConfigurableJoint>();
  // The anchor is in the lamp's own frame, so the fixed point in the world is (0, 6, 0).
  joint.anchor = Vec3(0, 1, 0);  // hangs from a point 1 m above it
  joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
  w.Simulate(2);
  EXPECT_NEAR(lamp.transform().position().y, 5, 0.02f) << "the anchor holds its weight";

  // A trailer-like hitch: free linear travel held by springs.
  GameObject& trailer = w.CreateBox("Trailer", Vec3(5, 5, 0), Vec3(1.f));
  w.AddBody(trailer, 10).SetUseGravity(false);
  auto& hitch = trailer.AddComponent<ConfigurableJoint>();
  hitch.xMotion = JointMotion::Free;
  hitch.xDrive = {2000, 200};
  hitch.yMotion = hitch.zMotion = JointMotion::Locked;
  w.Step();
  trailer.GetComponent<Rigidbody>()->SetVelocity(Vec3(3, 0, 0));
  // Left to drift at 3 m/s the trailer would be 9 m away by now, at x = 14; the drive has to stop
  // it and bring it back.
  w.Simulate(3);
  EXPECT_NEAR(trailer.transform().position().x, 5, 0.05f);
}

}  // namespace
}  // namespace kb::test
