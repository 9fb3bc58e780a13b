#include <gtest/gtest.h>

#include <algorithm>

#include "../vehicle/BusScene.h"
#include "content/gameplay/CameraRig.h"
#include "platform/render/Camera.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb::testing {
namespace {

// The gameplay scene's own rig behind the real city bus.
TEST(ChaseView, SettlesBehindTheDrivingBusWithoutJitterAndKeepsItInView) {
  BusScene s;
  Tolv_Camera& rig = *content::BuildCameraRig(s.fx.scene(), *s.bus.root).GetComponent<Tolv_Camera>();
  s.Seconds(0.5);
  s.Drive(1.f, 0.f, 0.15f);  // a gentle left-hand curve
  s.Seconds(8.0);
  ASSERT_GT(s.speed(), 20.f);

  const Transform& bus = s.frame();
  const Transform& rigRoot = rig.transform();
  const Transform& view = rig.viewCamera->transform();
  float largestStep = 0.f;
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
  EXPECT_LT(glm::dot(glm::normalize(flat), bus.forward()), -0.9f) << "behind the bus, lagging a little in the curve";
  EXPECT_NEAR(fromBus.y, rig.TPSHeight, 0.3f);
  const Vec3 toBus = glm::normalize(bus.position() + Vec3(0.f, 1.f, 0.f) - view.position());
  EXPECT_GT(glm::dot(view.forward(), toBus), 0.99f);
  EXPECT_GT(rig.viewCamera->fieldOfView, 55.f) << "the view widens with speed";
}

}  // namespace
}  // namespace kb::testing
