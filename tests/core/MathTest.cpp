/*
 * Fixes the rotation conventions and the way transforms pass movement down their tree. The Euler
 * tests turn known axes and convert angles to a rotation and back; the Transform tests build small
 * parent chains in a fixture scene, move the ancestors and read the descendants without running a
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {

void ExpectVec(const Vec3& got, const Vec3& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(Euler, AxesTurnTheWayTheGameExpects) {
  ExpectVec(Euler(0, 90, 0) * Axis::forward, Axis::right);  // a right turn
  ExpectVec(Euler(90, 0, 0) * Axis::forward, -Axis::up);    // pitch down
  ExpectVec(Euler(0, 0, 90) * Axis::right, Axis::up);       // roll left
}

TEST(Euler, RoundTripsWithAnglesInZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 10, 0}, {45, 270, 180}, {300, 359, 1}, {0, 180, 0}};
  for (const Vec3& e : cases) {
    const Vec3 back = EulerAngles(Euler(e));
    // Negative input comes back wrapped: 360 itself is not allowed, only angles from 0 up to just
    // below it.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    // Different triples can name one rotation; the rotation itself must survive.
    const Quat a = Euler(e), b = Euler(back);
    // A quaternion and its negation are the same rotation, so a dot product of 1 or -1 both count
    // as equal.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectVec(EulerAngles(Euler(-10, -90, 0)), {350, 270, 0}, 1e-3f);
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  testing::EngineFixture fx;
  Transform* parent = nullptr;
  Transform* child = nullptr;
  fx.Load([&](Scene& s) {
    parent = &s.CreateGameObject("Bus").transform();
    child = &s.CreateGameObject("Door", parent).transform();
  });
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Euler(0, 90, 0));
  child->SetLocalPosition({0, 1, 2});
  // The parent's quarter turn carries the local z of 2 onto world x, giving an offset of (2, 1,
  // 0); added to the parent's (10, 0, 0) this is (12, 1, 0).
  ExpectVec(child->position(), {12, 1, 0});
  ExpectVec(child->forward(), Axis::right);
  ExpectVec(parent->InverseTransformPoint(child->position()), {0, 1, 2});

  child->SetParent(nullptr);
  ExpectVec(child->position(), {12, 1, 0});
  // Moving the former parent proves that the link is cut: the child keeps its world position.
  parent->SetPosition({0, 0, 0});
  ExpectVec(child->position(), {12, 1, 0});
  EXPECT_EQ(parent->Find("Door"), nullptr);
}

// Moves of an ancestor reach a descendant nobody read in between: its version changes each
// time, its pose follows, and a listener is told again once the pose has been read.
TEST(Transform, UnreadDescendantFollowsEveryMoveOfItsAncestors) {
  struct Counter final : TransformListener {
    int told = 0;
    void OnTransformMoved() override { ++told; }
  } listener;
  testing::EngineFixture fx;
  Transform* root = nullptr;
  Transform* leaf = nullptr;
  fx.Load([&](Scene& s) {
    root = &s.CreateGameObject("Bus").transform();
    Transform& body = s.CreateGameObject("Body", root).transform();
    leaf = &s.CreateGameObject("Seat", &body).transform();
  });
  leaf->AddListener(listener);
  ExpectVec(leaf->position(), {0, 0, 0});
  const std::uint64_t v0 = leaf->version();
  root->SetPosition({1, 0, 0});
  const std::uint64_t v1 = leaf->version();
  root->SetPosition({2, 0, 0});
  EXPECT_NE(v1, v0);
  EXPECT_NE(leaf->version(), v1);
  // Two moves give one notice, because the pose was not read in between. Reading the version does
  // not count as reading the pose.
  EXPECT_EQ(listener.told, 1);
  ExpectVec(leaf->position(), {2, 0, 0});
  root->SetPosition({3, 0, 0});
  // The position read above made the listener due again, so this third move brings the second
  // notice.
  EXPECT_EQ(listener.told, 2);
  ExpectVec(leaf->position(), {3, 0, 0});
  leaf->RemoveListener(listener);
}

}  // namespace
}  // namespace kb
