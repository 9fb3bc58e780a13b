/*
 * Checks the bus's two mirrors as cameras: what their pictures show, when they are switched on and
 * how often they draw. Picture positions are computed from the camera matrices and drawing turns
 * are asked for by frame number, so no image is inspected. The remaining test puts a mirror on an
 * object without a vehicle, where its camera must be left alone.
 */
#include <gtest/gtest.h>

#include <utility>

#include "content/vehicles/CityBusMirrors.h"
#include "kb_testing/BusScene.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "vehicle_ui/Tolv_Mirror.h"

namespace kb::testing {
namespace {

// Where a world point lands across the camera's picture: -1 its left edge, +1 its right.
float PictureX(const Camera& camera, const Vec3& world) {
  // View first, then projection. Dividing by w turns the result into picture coordinates, which is
  // meaningful for points in front of the camera.
  const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(world, 1.f);
  return clip.x / clip.w;
}

std::vector<Tolv_Mirror*> Mirrors(BusScene& s) { return s.bus.root->GetComponentsInChildren<Tolv_Mirror>(true); }

TEST(Mirror, TheBusMirrorsShowTheRoadBehindFlippedLeftToRight) {
  BusScene s;
  s.Seconds(0.1);
  const auto mirrors = Mirrors(s);
  ASSERT_EQ(mirrors.size(), 2u);
  for (Tolv_Mirror* mirror : mirrors) {
    ASSERT_NE(mirror->mirrorCamera, nullptr);
    EXPECT_EQ(mirror->carController, &s.car());
    const Camera& camera = *mirror->mirrorCamera;
    ASSERT_NE(camera.targetTexture, nullptr);
    // Behind the bus and off to its left: a mirror puts it on the picture's left, where the
    // driver looking into the glass has the bus's left.
    const Vec3 behindLeft = s.frame().TransformPoint({-4.f, 1.5f, -30.f});
    // The two points differ only in their side, 4 units left and right of the bus. Without the
    // flip, a camera looking back would show the bus's left on the right.
    EXPECT_LT(PictureX(camera, behindLeft), PictureX(camera, s.frame().TransformPoint({4.f, 1.5f, -30.f})))
        << camera.name();
    // A forward z below -0.9 keeps the view within about 26 degrees of straight back.
    EXPECT_LT(camera.transform().forward().z, -0.9f) << camera.name() << " looks back";
  }
}

TEST(Mirror, MirrorsDrawOnlyWhileThePlayerHasControl) {
  BusScene s;
  s.Seconds(0.1);
  const auto mirrors = Mirrors(s);
  ASSERT_FALSE(mirrors.empty());
  s.car().canControl = false;
  s.Seconds(0.05);
  for (Tolv_Mirror* mirror : mirrors) EXPECT_FALSE(mirror->mirrorCamera->enabled());
  s.car().canControl = true;
  // Control is handed back as well, so a mirror that could only switch its camera off would fail.
  s.Seconds(0.05);
  for (Tolv_Mirror* mirror : mirrors) EXPECT_TRUE(mirror->mirrorCamera->enabled());
}

// Every third frame, and every sixth on the two lowest quality levels, never together.
TEST(Mirror, TheTwoMirrorsRefreshInTurnLessOftenOnTheLowestLevels) {
  BusScene s;
  const auto mirrors = Mirrors(s);
  ASSERT_EQ(mirrors.size(), 2u);
  // Divisible by both periods, so the counts come out whole: 60 / 3 = 20 and 60 / 6 = 10.
  constexpr long kFrames = 60;
  // Takes the highest level and level 1, the upper of the two lowest, where the slower rate must
  // still apply.
  for (const auto& [level, period] : {std::pair{QualitySettings::kLevelCount - 1, content::kMirrorRefreshFrames},
                                     std::pair{1, content::kMirrorRefreshFrames * 2}}) {
    QualitySettings::SetQualityLevel(level);
    int draws[2] = {0, 0};
    for (long frame = 0; frame < kFrames; ++frame) {
      const bool left = mirrors[0]->GetComponent<Camera>()->DrawsOnFrame(frame);
      const bool right = mirrors[1]->GetComponent<Camera>()->DrawsOnFrame(frame);
      EXPECT_FALSE(left && right) << "level " << level << ", frame " << frame;
      draws[0] += left;
      draws[1] += right;
    }
    EXPECT_EQ(draws[0], kFrames / period) << "level " << level;
    EXPECT_EQ(draws[1], kFrames / period) << "level " << level;
  }
  // The quality level is global, so it is put back to the highest for the tests that follow.
  QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
}

TEST(Mirror, AMirrorOnNoVehicleKeepsItsCameraAsSet) {
  EngineFixture fx{1.f / 60.f};
  Camera* camera = nullptr;
  fx.Load([&](Scene& scene) {
    GameObject& eye = scene.CreateGameObject("Shop Mirror");
    camera = &eye.AddComponent<Camera>();
    // Switched off beforehand, so a mirror that enabled its camera without a vehicle would be
    // noticed.
    camera->SetEnabled(false);
    eye.AddComponent<Tolv_Mirror>();
  });
  fx.Frames(3);
  EXPECT_FALSE(camera->enabled());
}

}  // namespace
}  // namespace kb::testing
