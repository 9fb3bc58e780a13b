// Far objects draw their lighter stand-in, swapping with a band either side of the
// distance so an object near it does not flick between the two.
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LevelOfDetail.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"

namespace kb {
namespace {

TEST(StandIn, SwapsPastItsDistanceWithABandEitherSide) {
  struct Case {
    bool showing;
    float distance;
    bool shows;
  } cases[] = {
      {false, 50, false}, {false, 104, false},  // swaps at 100 m; not until 10 % past
      {false, 111, true}, {true, 95, true},     // and back only 10 % inside
      {true, 89, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowsStandIn(c.showing, c.distance, 10.f, 10.f), c.shows) << c.distance;
}

TEST(StandIn, TheRenderServiceDrawsItFarAwayAndNothingWhenItHasNoMesh) {
  testing::EngineFixture fixture;
  QualitySettings::SetQualityLevel(1);
  auto full = Meshes::Cube(), far = Meshes::Cube();
  auto paint = std::make_shared<Material>("Paint");
  Scene& scene = fixture.Load([&](Scene& s) {
    for (bool hasMesh : {true, false}) {
      GameObject& o = s.CreateGameObject(hasMesh ? "Tree" : "Twig");
      o.AddComponent<MeshFilter>().sharedMesh = full;
      auto& r = o.AddComponent<MeshRenderer>();
      r.SetMaterial(paint);
      r.standIn = hasMesh ? MeshRenderer::StandIn{far, {paint}} : MeshRenderer::StandIn{};
    }
    GameObject& eye = s.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
  });
  Camera& camera = *Camera::main();
  const float swap = glm::length(full->bounds().extents) * QualitySettings::StandInDistancePerRadius();
  SceneFrame frame;
  const auto drawnFrom = [&](float distance) {
    camera.transform().SetPosition({0, 0, -distance});
    scene.Service<RenderService>().BuildFrame(frame, &camera);
    std::vector<const Mesh*> meshes;
    for (const DrawItem& item : frame.items) meshes.push_back(item.mesh);
    return meshes;
  };
  EXPECT_EQ(drawnFrom(swap * 0.5f), (std::vector<const Mesh*>{full.get(), full.get()}));
  EXPECT_EQ(drawnFrom(swap * 1.2f), (std::vector<const Mesh*>{far.get()}));
  EXPECT_EQ(drawnFrom(swap * 0.95f), (std::vector<const Mesh*>{far.get()}));  // inside the band: as it was
  EXPECT_EQ(drawnFrom(swap * 0.8f), (std::vector<const Mesh*>{full.get(), full.get()}));
  QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
}

}  // namespace
}  // namespace kb
