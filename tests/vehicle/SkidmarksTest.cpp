#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "vehicle/Tolv_Skidmarks.h"

namespace kb {
namespace {

struct Skidmarks : ::testing::Test {
  testing::EngineFixture fx;
  Tolv_Skidmarks* marks = nullptr;

  void SetUp() override {
    fx.DrawFrames();
    fx.Load([&](Scene& s) {
      auto& object = s.CreateGameObject("Skidmarks");
      object.transform().SetPosition({5.f, 0.f, 3.f});
      marks = &object.AddComponent<Tolv_Skidmarks>();
    });
    fx.Frames(1);
  }
  // A straight trail of `count` sections along +z, one metre apart.
  int Trail(int count, float x = 0.f, float intensity = 0.5f) {
    int last = -1;
    for (int i = 0; i < count; ++i) last = marks->AddSkidMark({x, 0.f, static_cast<float>(i)}, {0, 1, 0}, intensity, last);
    return last;
  }
};

TEST_F(Skidmarks, ATrailIsARibbonOfQuadsJustAboveTheGround) {
  EXPECT_EQ(marks->transform().position(), Vec3(0.f));  // sections are world positions
  ASSERT_EQ(marks->sections.size(), 1024u);
  Trail(3);
  fx.Frames(1);
  const Mesh& mesh = marks->mesh();
  ASSERT_EQ(mesh.vertices().size(), 8u);  // two quads join three sections
  ASSERT_EQ(mesh.triangles().size(), 12u);
  // The trail's first section takes its edges from the second; left is -x moving along +z.
  EXPECT_EQ(mesh.vertices()[0], Vec3(-0.1375f, 0.02f, 0.f));
  EXPECT_EQ(mesh.vertices()[1], Vec3(0.1375f, 0.02f, 0.f));
  EXPECT_EQ(mesh.vertices()[3], Vec3(0.1375f, 0.02f, 1.f));
  EXPECT_EQ(mesh.tangents()[0], Vec4(-1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(mesh.colors()[2], Vec4(0.f, 0.f, 0.f, 0.5f));
  EXPECT_EQ(std::vector<std::uint32_t>(mesh.triangles().begin(), mesh.triangles().begin() + 6),
            (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}));
  EXPECT_FALSE(marks->updated);
}

// Where nothing draws the frames the ring fills as ever and the mesh waits, made in the first
// drawn frame.
TEST(SkidmarksUndrawn, TheMeshIsMadeOnlyOnceFramesAreDrawn) {
  testing::EngineFixture fx;
  Tolv_Skidmarks* marks = nullptr;
  fx.Load([&](Scene& s) { marks = &s.CreateGameObject("Skidmarks").AddComponent<Tolv_Skidmarks>(); });
  marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 0.5f, marks->AddSkidMark({0, 0, 1}, {0, 1, 0}, 0.5f, -1));
  fx.Frames(2);
  EXPECT_TRUE(marks->mesh().vertices().empty());
  EXPECT_TRUE(marks->updated);
  fx.DrawFrames();
  fx.Frames(1);
  EXPECT_EQ(marks->mesh().vertices().size(), 4u);
  EXPECT_FALSE(marks->updated);
}

TEST_F(Skidmarks, IntensityIsCappedAndNegativeOnesAreRefused) {
  EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, -0.1f, -1), -1);
  EXPECT_EQ(marks->markIndex, 0);
  EXPECT_FALSE(marks->updated);
  EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 3.f, -1), 0);
  EXPECT_FLOAT_EQ(marks->sections[0].intensity, 1.f);
}

TEST_F(Skidmarks, TheRingOverwritesTheOldestAndDropsQuadsThatLostTheirStart) {
  const int last = Trail(1024);
  EXPECT_EQ(last, 1023);
  const int overwriting = marks->AddSkidMark({9.f, 0.f, 0.f}, {0, 1, 0}, 0.5f, -1);
  EXPECT_EQ(overwriting, 1024);
  EXPECT_EQ(marks->sections[0].pos, Vec3(9.f, 0.02f, 0.f));  // the 1025th section is slot 0
  fx.Frames(1);
  // Of the trail's 1023 quads, those whose predecessor is maxMarks or more behind the newest
  // section are dropped: the one into slot 1 (slot 0 was overwritten) and the one into slot 2,
  // whose start is the next to go.
  EXPECT_EQ(marks->mesh().vertices().size(), 4u * 1021u);
  marks->AddSkidMark({9.f, 0.f, 1.f}, {0, 1, 0}, 0.5f, overwriting);
  fx.Frames(1);
  EXPECT_EQ(marks->mesh().vertices().size(), 4u * 1021u);  // the new quad came in, another went stale
}

}  // namespace
}  // namespace kb
