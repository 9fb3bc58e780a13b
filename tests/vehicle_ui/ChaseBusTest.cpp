/*
 * Tests the chase camera against the full city bus instead of the plain sled. One test drives the
 * bus through a long curve with the gameplay rig and checks that the camera settles behind it,
 * moves smoothly and keeps it in view. The other checks that the distance and height measured from
 * the bus do not depend on its heading and reach a newly built rig.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kb_testing/BusScene.h"
#include "content/gameplay/CameraRig.h"
#include "platform/render/Camera.h"
#include "vehicle_ui/Tolv_Camera.h"
#include "vehicle_ui/Tolv_CameraConfig.h"

namespace kb::testing {
namespace {

// The gameplay scene's own rig behind the real city bus.
TEST(ChaseView, SettlesBehindTheDrivingBusWithoutJitterAndKeepsItInView) {
  BusScene s;
  Tolv_Camera& rig = *content::BuildCameraRig(s.fx.scene(), *s.bus.root).GetComponent<Tolv_Camera>();
  s.Seconds(0.5);
  s.Drive(1.f, 0.f, 0.15f);  // a gentle left-hand curve
  s.Seconds(8.0);
  // At a crawl the smoothness checks would pass too easily, so the test stops unless the bus has
  // really picked up speed.
  ASSERT_GT(s.speed(), 20.f);

  const Transform& bus = s.frame();
  const Transform& rigRoot = rig.transform();
  const Transform& view = rig.viewCamera->transform();
  float largestStep = 0.f;
  // Positions are taken in the bus's own axes, which cancels out its travel; what remains from
  // frame to frame is the camera's movement relative to the bus.
  Vec3 lastOffset = bus.InverseTransformPoint(view.position());
  for (int i = 0; i < 60; ++i) {
    s.fx.Frames(1);
    const Vec3 offset = bus.InverseTransformPoint(view.position());
    largestStep = std::max(largestStep, glm::distance(offset, lastOffset));
    lastOffset = offset;
  }
  // Seen from the bus the camera only drifts as the curve and speed change.
  EXPECT_LT(largestStep, 0.05f);

  const Vec3 fromBus = rigRoot.position() - bus.position();
  const Vec3 flat{fromBus.x, 0.f, fromBus.z};
  EXPECT_NEAR(glm::length(flat), rig.TPSDistance, 0.2f);
  // A dot product below -0.9 allows about 26 degrees to either side of straight behind.
  EXPECT_LT(glm::dot(glm::normalize(flat), bus.forward()), -0.9f) << "behind the bus, lagging a little in the curve";
  EXPECT_NEAR(fromBus.y, rig.TPSHeight, 0.3f);
  // The aim point lies 1 m above the bus's origin, and 0.99 means the camera looks within about 8
  // degrees of it.
  const Vec3 toBus = glm::normalize(bus.position() + Vec3(0.f, 1.f, 0.f) - view.position());
  EXPECT_GT(glm::dot(view.forward(), toBus), 0.99f);
  EXPECT_GT(rig.viewCamera->fieldOfView, 55.f) << "the view widens with speed";
}

}  // namespace
}  // namespace kb::testing

namespace kb::testing {
namespace {

TEST(CameraConfig, MeasuresTheBusUnturnedAndTheRigTakesItsDistanceOnBinding) {
  BusScene s;
  // Turned sideways, the bus has its length along the world's x axis, so a size taken without
  // undoing the heading would confuse length and width.
  s.frame().SetRotation(Euler(0.f, 90.f, 0.f));
  auto& config = s.bus.root->AddComponent<Tolv_CameraConfig>();
  // The 12 m bus: half its length, give or take the bumpers and the exhaust.
  EXPECT_NEAR(config.distance, 6.f * 1.2f, 0.4f);
  // Read with no frame in between, so the measuring must be done by the time AddComponent returns.
  EXPECT_NEAR(config.height, 3.f, 0.15f);
  EXPECT_NEAR(s.frame().eulerAngles().y, 90.f, 1e-3f) << "the bus keeps its heading";

  GameObject& root = s.fx.scene().CreateGameObject("Rig");
  GameObject& pivot = s.fx.scene().CreateGameObject("Pivot", &root.transform());
  s.fx.scene().CreateGameObject("View", &pivot.transform()).AddComponent<Camera>();
  auto& rig = root.AddComponent<Tolv_Camera>();
  rig.pivot = &pivot;
  s.fx.Frames(1);
  // Exact equality is right here: the rig takes the measured values over as they are, within its
  // first frame.
  EXPECT_EQ(rig.TPSDistance, config.distance);
  EXPECT_EQ(rig.TPSHeight, config.height);
}

}  // namespace
}  // namespace kb::testing
