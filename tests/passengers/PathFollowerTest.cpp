/*
 * Moves one walker along a short path in fixed time steps and checks where it stands, which
 * waypoint it heads for and which way it faces. SetUp builds the scene. A test then sets the
 * walker's public fields, calls StartMoving, advances the clock with fx.Seconds or fx.Frames, and
 * compares the position with speed times time. Nothing moves before StartMoving, so options such
 * as approachPath, reversed and loop are set ahead of it. The raw pointers refer to objects in the
 * scene that fx runs.
 */
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"

namespace kb {
namespace {

// A straight path of three waypoints 0, 4 and 8 m along z, its waypoints the children of a
// "Bus" object; a walker standing 3 m to the side of its start.
struct PathFollowerTest : ::testing::Test {
  // Frames last 0.05 s, so at 2 m/s a frame moves the walker 0.1 m. The position tolerances below
  // are of that order, and a longer frame would need wider ones.
  testing::EngineFixture fx{0.05f};
  GameObject* bus = nullptr;
  PathFollower* walker = nullptr;

  void SetUp() override {
    fx.Load([&](Scene& scene) {
      bus = &scene.CreateGameObject("Bus");
      GameObject& route = scene.CreateGameObject("Route", &bus->transform());
      auto& path = route.AddComponent<WaypointPath>();
      // Positions are local to the route, which is itself under the bus, so moving the bus moves
      // the waypoints in the world.
      for (float z : {0.f, 4.f, 8.f})
        scene.CreateGameObject("Point", &route.transform()).transform().SetLocalPosition(Vec3(0, 0, z));
      GameObject& person = scene.CreateGameObject("Walker");
      person.transform().SetPosition(Vec3(3, 0, 0));
      walker = &person.AddComponent<PathFollower>();
      walker->path = &path;
      walker->speed = 2.f;
    });
  }
  Vec3 at() const { return walker->position(); }
};

TEST_F(PathFollowerTest, ApproachWalksToTheStartFirstElseStartsOnIt) {
  walker->approachPath = true;
  walker->StartMoving();
  EXPECT_FLOAT_EQ(at().x, 3.f) << "an approach sets off from where it stands";
  fx.Seconds(1.0);
  EXPECT_TRUE(walker->approaching());
  EXPECT_NEAR(at().x, 1.f, 0.05f);
  // By now 1.6 s have passed, which is 3.2 m at 2 m/s: 3 m of approach along x, and the remaining
  // 0.2 m carried over onto the path along z.
  fx.Seconds(0.6);
  EXPECT_FALSE(walker->approaching());
  EXPECT_NEAR(at().z, 0.2f, 0.05f);
  fx.Seconds(5.0);
  EXPECT_FALSE(walker->isMoving());
  EXPECT_NEAR(glm::distance(at(), Vec3(0, 0, 8)), 0.f, 1e-4f);
  // The approach counts towards the distance travelled, so the sum is 3 m to reach the start plus
  // 8 m of path.
  EXPECT_NEAR(walker->distanceTravelled(), 3.f + 8.f, 1e-3f);

  walker->approachPath = false;
  walker->StartMoving();  // a restart replaces the finished walk
  EXPECT_NEAR(glm::distance(at(), Vec3(0, 0, 0)), 0.f, 1e-5f) << "no approach: put on the start at once";
  EXPECT_TRUE(walker->isMoving());
}

TEST_F(PathFollowerTest, ReversedRunsFromTheLastWaypointToTheFirst) {
  walker->reversed = true;
  walker->StartMoving();
  EXPECT_NEAR(at().z, 8.f, 1e-5f);
  // A reversed walk stands on waypoint 2 at once and already aims at the middle one, index 1.
  EXPECT_EQ(walker->targetWaypoint(), 1);
  fx.Seconds(1.0);
  EXPECT_NEAR(at().z, 6.f, 0.05f);
  EXPECT_NEAR(EulerAngles(walker->transform().rotation()).y, 180.f, 1.f) << "faces the way it walks";
  fx.Seconds(4.0);
  EXPECT_NEAR(at().z, 0.f, 1e-4f);
  EXPECT_FALSE(walker->isMoving());
}

TEST_F(PathFollowerTest, ALoopDrivesBackToTheFirstWaypointAndRoundAgain) {
  walker->loop = true;
  walker->StartMoving();
  fx.Seconds(6.0);  // 12 m: past the last waypoint, 4 m back along the closing leg
  EXPECT_NEAR(at().z, 4.f, 0.05f);
  EXPECT_EQ(walker->targetWaypoint(), 0);
  fx.Seconds(3.0);  // a lap is 16 m: 2 m into the second
  EXPECT_NEAR(at().z, 2.f, 0.05f);
  EXPECT_EQ(walker->targetWaypoint(), 1);
  EXPECT_TRUE(walker->isMoving());
  EXPECT_NEAR(walker->distanceTravelled(), 18.f, 0.05f);
}

// The second StartMoving comes 4 m along. Without an approach it puts the walker back on the first
// waypoint, and the next second again covers 2 m from there.
TEST_F(PathFollowerTest, RestartMidWayStartsOver) {
  walker->StartMoving();
  fx.Seconds(2.0);
  EXPECT_NEAR(at().z, 4.f, 0.1f);
  walker->StartMoving();
  EXPECT_NEAR(at().z, 0.f, 1e-5f);
  fx.Seconds(1.0);
  EXPECT_NEAR(at().z, 2.f, 0.1f);
}

TEST_F(PathFollowerTest, SpeedZeroHoldsAndALaterSpeedResumesFromThere) {
  walker->StartMoving();
  fx.Seconds(1.0);
  walker->SetSpeed(0.f);
  // The held position is compared exactly, not within a tolerance, because a held walker must not
  // drift at all.
  const Vec3 held = at();
  fx.Seconds(2.0);
  EXPECT_EQ(at(), held);
  EXPECT_TRUE(walker->isMoving()) << "held, not finished";
  walker->SetSpeed(4.f);
  fx.Seconds(0.5);
  // At the new 4 m/s, half a second adds 2 m to the held position, so the time spent held is not
  // caught up.
  EXPECT_NEAR(at().z, held.z + 2.f, 0.1f);
}

TEST_F(PathFollowerTest, EnablingAloneDoesNotMoveAndDisablingHolds) {
  walker->SetEnabled(false);
  // Switching the component off and on again is not a start: the walker stays at x = 3, off the
  // path.
  walker->SetEnabled(true);
  fx.Seconds(1.0);
  EXPECT_FLOAT_EQ(at().x, 3.f);
  walker->StartMoving();
  fx.Seconds(1.0);
  const Vec3 held = at();
  walker->SetEnabled(false);
  fx.Seconds(1.0);
  EXPECT_EQ(at(), held);
}

TEST_F(PathFollowerTest, APathOnTheBusRidesWithTheBus) {
  walker->StartMoving();
  fx.Seconds(1.0);
  bus->transform().SetPosition(Vec3(10, 0, 0));  // the bus moved on
  fx.Frames(1);
  // One frame after the bus jumps, the walker has the bus's x and has also taken its normal 0.1 m
  // step, from 2 m to 2.1 m along z.
  EXPECT_NEAR(at().x, 10.f, 1e-4f);
  EXPECT_NEAR(at().z, 2.1f, 0.05f);
}

TEST_F(PathFollowerTest, TurnsSmoothlyAtACorner) {
  GameObject& corner = fx.scene().CreateGameObject("Point", &walker->path->transform());
  corner.transform().SetLocalPosition(Vec3(4, 0, 8));  // a right turn at the end
  walker->turnSpeed = 180.f;
  walker->StartMoving();
  // Four seconds at 2 m/s are 8 m, which brings the walker to the former last waypoint, now the
  // corner, just before it has to turn.
  fx.Seconds(4.0);
  float previous = EulerAngles(walker->transform().rotation()).y;
  for (int i = 0; i < 20; ++i) {
    fx.Frames(1);
    const float yaw = EulerAngles(walker->transform().rotation()).y;
    // At 180 degrees a second a 0.05 s frame may turn the walker 9 degrees at most. The right
    // angle therefore takes about 10 of the 20 frames, and the rest show that the yaw settles at
    // 90.
    EXPECT_LE(std::abs(yaw - previous), 180.f * 0.05f + 0.01f) << "frame " << i;
    previous = yaw;
  }
  EXPECT_NEAR(previous, 90.f, 0.5f);
}

TEST_F(PathFollowerTest, KeepsToTheGroundNearThePath) {
  GameObject& kerb = fx.scene().CreateGameObject("Kerb");
  // The kerb is 0.15 m high and centred at half that height, so it rests on y = 0 with its top at
  // 0.15. It spans z from 4 to 8.
  kerb.transform().SetPosition(Vec3(0, 0.075f, 6));
  kerb.AddComponent<BoxCollider>().SetSize(Vec3(2, 0.15f, 4));
  GameObject& roof = fx.scene().CreateGameObject("Roof");
  // The roof covers z from 1 to 3 with its underside at 2.9 m. After 1 s the walker is at z = 2,
  // right beneath it, and a ray that began above the roof would lift the walker onto it.
  roof.transform().SetPosition(Vec3(0, 3, 2));
  roof.AddComponent<BoxCollider>().SetSize(Vec3(2, 0.2f, 2));
  // The walker supplies the start point and the reach of the ray. A miss returns false and leaves
  // groundY untouched, and trigger volumes do not count as ground.
  walker->ground = [](const Vec3& top, float depth, float& groundY) {
    RaycastHit hit;
    if (!Physics::Raycast(top, -Axis::up, hit, depth, Layers::kAll, QueryTriggers::Ignore)) return false;
    groundY = hit.point.y;
    return true;
  };
  walker->StartMoving();
  fx.Seconds(1.0);
  EXPECT_NEAR(at().y, 0.f, 1e-3f) << "the roof is out of reach";
  fx.Seconds(2.0);
  EXPECT_NEAR(at().y, 0.15f, 1e-3f) << "up on the kerb";
}

}  // namespace
}  // namespace kb
