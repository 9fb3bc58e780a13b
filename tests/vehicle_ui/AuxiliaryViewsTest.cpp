/*
 * Checks the views and helpers around the chase camera: the guard that pulls the camera in front
 * of walls, the roadside camera that jumps ahead of the vehicle, and the cinematic camera that
 * hangs in front of it. Each test builds a fresh CameraScene, places walls or cameras, switches
 * the rig's mode where needed and lets simulated time pass before reading positions. The vehicle
 * stands still throughout, so distances can be worked out by hand from the z coordinates.
 */
#include <gtest/gtest.h>

#include "CameraScene.h"
#include "platform/physics/Colliders.h"
#include "vehicle_ui/Tolv_CinematicCamera.h"
#include "vehicle_ui/Tolv_FixedCamera.h"

namespace kb::testing {
namespace {

using Mode = Tolv_Camera::CameraMode;

// The box is 0.5 m thick and centred on z, so its faces lie 0.25 m to either side. A wall with a
// body is kinematic, so it stays where it was put.
GameObject& Wall(Scene& scene, float z, const char* tag = nullptr, bool body = false, bool trigger = false) {
  GameObject& wall = scene.CreateGameObject("Wall");
  wall.transform().SetPosition({0.f, 0.f, z});
  auto& box = wall.AddComponent<BoxCollider>();
  box.SetSize({40.f, 40.f, 0.5f});
  box.SetTrigger(trigger);
  if (body) wall.AddComponent<Rigidbody>().SetKinematic(true);
  if (tag) wall.SetTag(tag);
  return wall;
}

// The chase rig sits 6 m behind the vehicle's origin and its camera 6 m further back; a
// wall 9 m behind lies between the pivot and the camera.
struct ClipCase {
  const char* what;
  float wallZ;
  const char* tag;
  bool body, trigger;
  // Copied to the guard's closestDistance. Zero also selects the check against the wall's face
  // instead of an exact distance.
  float closest;
  bool pulled;
};

class WallClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(WallClip, OnlyStaticOrForeignObstaclesPullTheCameraInFrontOfThem) {
  const ClipCase& c = GetParam();
  CameraScene s({.wallClipGuard = true,
                 .drawn = true,
                 .cameraBehindPivot = 6.f,
                 .extra = [&](Scene& scene) { Wall(scene, c.wallZ, c.tag, c.body, c.trigger); }});
  s.guard->closestDistance = c.closest;
  s.Seconds(1.0);
  // The camera sits on the pivot's negative z axis, so the negated local z is its distance behind
  // the pivot.
  const float distance = -s.viewTransform().localPosition().z;
  EXPECT_EQ(s.guard->protecting(), c.pulled) << c.what;
  if (!c.pulled) {
    EXPECT_FLOAT_EQ(distance, 6.f) << c.what;
  } else if (c.closest > 0.f) {
    // This wall spans z -7.05 to -6.55, little more than half a metre from the pivot at about -6.
    // The 2 m minimum wins over the wall there, so the distance is exactly 2.
    EXPECT_FLOAT_EQ(distance, c.closest) << c.what;
  } else {
    // For the wall at -9 the near face is at -8.75, so the camera has to end between -8.75 and
    // -8.5.
    EXPECT_GT(s.viewTransform().position().z, c.wallZ + 0.25f) << c.what << ": in front of the wall";
    EXPECT_LT(s.viewTransform().position().z, c.wallZ + 0.5f) << c.what << ": right up against it";
  }
}

// The two cases with a body differ only in their tag, which shows that it is the "Player" tag that
// exempts an obstacle and not the body itself.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, WallClip,
    ::testing::Values(ClipCase{"static wall", -9.f, nullptr, false, false, 0.f, true},
                      ClipCase{"static wall at the pivot", -6.8f, nullptr, false, false, 2.f, true},
                      ClipCase{"another body", -9.f, "Untagged", true, false, 0.f, true},
                      ClipCase{"the player's own body", -9.f, "Player", true, false, 0.f, false},
                      ClipCase{"trigger volume", -9.f, nullptr, false, true, 0.f, false}),
    [](const auto& p) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "the player's
      // own body" becomes "theplayersownbody".
      std::string name = p.param.what;
      std::erase(name, ' ');
      std::erase(name, '\'');
      return name;
    });

// Only the picture needs the camera clear of walls: undrawn, a wall leaves it where it is.
TEST(WallClip, WhereNothingIsDrawnTheCameraStaysBehindAWall) {
  // The wall matches the first obstacle case; only the drawn option is left off.
  CameraScene s({.wallClipGuard = true,
                 .cameraBehindPivot = 6.f,
                 .extra = [](Scene& scene) { Wall(scene, -9.f, nullptr, false, false); }});
  s.Seconds(1.0);
  EXPECT_FALSE(s.guard->protecting());
  EXPECT_FLOAT_EQ(-s.viewTransform().localPosition().z, 6.f);
}

TEST(WallClip, TheRidingViewsKeepTheCameraOnTheRig) {
  CameraScene s({.wallClipGuard = true, .drawn = true, .cameraBehindPivot = 6.f});
  s.rig->ChangeCamera(Mode::FPS);
  s.Frames(1);
  EXPECT_EQ(s.viewTransform().localPosition(), Vec3(0.f));
  s.rig->ChangeCamera(Mode::TPS);
  s.Seconds(0.5);
  EXPECT_FLOAT_EQ(s.viewTransform().localPosition().z, -6.f) << "and the chase view moves it back out";
}

// Dereferences the search result unchecked, so the scene must have been built with the roadside
// option, which is on by default.
Tolv_FixedCamera& Roadside(CameraScene& s) { return *s.fx.scene().FindObjectOfType<Tolv_FixedCamera>(); }

// Puts the roadside camera `behind` m behind the vehicle and hands it the view.
Tolv_FixedCamera& WatchFrom(CameraScene& s, float behind) {
  Tolv_FixedCamera& roadside = Roadside(s);
  // A fixed seed makes the camera's random choices the same on every run.
  roadside.SeedRandom(7);
  roadside.transform().SetPosition({0.f, 1.f, -behind});
  s.rig->ChangeCamera(Mode::FIXED);
  return roadside;
}

// Signed distance along the vehicle's forward axis: positive is ahead, and a camera 20 m behind
// gives -20.
float AheadOfVehicle(CameraScene& s, const Tolv_FixedCamera& roadside) {
  return glm::dot(roadside.transform().position() - s.sled->transform().position(), s.sled->transform().forward());
}

TEST(RoadsideCamera, JumpsAheadWhenTooFarBehindOrCutOffByAWall) {
  struct Case {
    const char* what;
    float behind, wallZ;
    bool trigger, jumps;
  };
  // A wallZ of zero means no wall. The two 20 m cases without a jump show that this distance alone
  // is not enough, so the jump behind the solid wall is due to the wall.
  for (const Case& c : {Case{"60 m behind in the open", 60.f, 0.f, false, true},
                        Case{"behind a wall", 20.f, -10.f, false, true},
                        Case{"behind a trigger volume", 20.f, -10.f, true, false},
                        Case{"close by in the open", 20.f, 0.f, false, false}}) {
    CameraScene s({.extra = [&](Scene& scene) {
      if (c.wallZ != 0.f) Wall(scene, c.wallZ, nullptr, false, c.trigger);
    }});
    Tolv_FixedCamera& roadside = WatchFrom(s, c.behind);
    s.Seconds(0.15);  // past the first two checks
    if (c.jumps) {
      EXPECT_GT(AheadOfVehicle(s, roadside), 10.f) << c.what;
    } else {
      EXPECT_NEAR(AheadOfVehicle(s, roadside), -c.behind, 0.1f) << c.what;
    }
  }
}

TEST(RoadsideCamera, ZoomsInWithDistance) {
  // At 4 m behind, the distance is 4.12, which is under 5, so the zoom starts at 70 and gives 70 -
  // 50 * 0.124, about 64. At 20 m it starts at 60 and gives about 36. At 40 m the factor is 1.2
  // and is clamped, which leaves 20.
  for (const auto& [behind, fov] : {std::pair{4.f, 64.f}, {20.f, 36.f}, {40.f, 20.f}}) {
    CameraScene s;
    WatchFrom(s, behind);
    s.Frames(2);
    // The camera stands 1 m above the vehicle's origin.
    const float distance = std::hypot(behind, 1.f);
    const float expected = Mathf::Lerp(distance > 5.f ? 60.f : 70.f, 20.f, distance * 1.5f / 50.f);
    EXPECT_NEAR(s.rig->targetFieldOfView, expected, 1e-3f) << behind << " m";
    // Compares with numbers written out by hand, so a mistake in the formula above cannot hide by
    // matching itself.
    EXPECT_NEAR(s.rig->targetFieldOfView, fov, 0.5f) << behind << " m";
  }
}

}  // namespace
}  // namespace kb::testing

namespace kb::testing {
namespace {

TEST(CinematicCamera, HangsTenMetresAheadFacingTheVehicleAndSetsTheViewsZoom) {
  CameraScene s;
  // With the vehicle turned by 60 degrees, a camera placed along the world axes would fail the
  // checks on direction.
  s.sled->transform().SetRotation(Euler(0.f, 60.f, 0.f));
  s.rig->ChangeCamera(Tolv_Camera::CameraMode::CINEMATIC);
  s.Seconds(5.0);
  auto& rig = *s.fx.scene().FindObjectOfType<Tolv_CinematicCamera>();
  const Transform& sled = s.sled->transform();
  const Vec3 offset = rig.transform().position() - sled.position();
  EXPECT_NEAR(glm::length(offset), 10.f, 1e-3f);
  EXPECT_GT(glm::dot(offset / 10.f, sled.forward()), 0.999f) << "ahead of the vehicle";
  EXPECT_LT(glm::dot(rig.transform().forward(), sled.forward()), -0.999f) << "looking back at it";
  EXPECT_EQ(s.rigRoot().parent(), &rig.pivot->transform());
  EXPECT_FLOAT_EQ(s.rig->targetFieldOfView, rig.targetFOV);
}

}  // namespace
}  // namespace kb::testing
