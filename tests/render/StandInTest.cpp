// Far objects draw their lighter stand-in, swapping with a band either side of the
// distance so an object near it does not flick between the two.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LevelOfDetail.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb {
namespace {

void AddMainCamera(Scene& scene) {
  GameObject& eye = scene.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
}

// What the main camera hands the renderer from an eye at `eye`.
const SceneFrame& FrameSeenFrom(glm::vec3 eye) {
  static SceneFrame frame;
  Camera& camera = *Camera::main();
  camera.transform().SetPosition(eye);
  Engine::current().activeScene().Service<RenderService>().BuildFrame(frame, &camera);
  return frame;
}

using Drawn = std::vector<const Mesh*>;

Drawn MeshesSeenFrom(glm::vec3 eye) {
  Drawn meshes;
  for (const DrawItem& item : FrameSeenFrom(eye).items) meshes.push_back(item.mesh);
  return meshes;
}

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

TEST(StandIn, SmallOnScreenSwapsBelowItsShareWithABandEitherSide) {
  struct Case {
    bool showing;
    float share;
    bool shows;
  } cases[] = {
      {false, 0.05f, false}, {false, 0.009f, false},  // swaps below 0.01, not until 20 % under it
      {false, 0.0079f, true}, {true, 0.0115f, true},  // and back only 20 % over it
      {true, 0.0121f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SmallOnScreen(c.showing, c.share, 0.01f), c.shows) << c.share;
}

TEST(StandIn, ScreenShareIsTheBoxOutlineUncutAndWholeWhenBehindTheEye) {
  // 90 degrees up and across: at 1 m ahead the screen spans 2 x 2 m.
  const glm::mat4 viewProjection = glm::perspective(glm::radians(90.f), 1.f, 0.1f, 100.f);
  const Bounds ahead{{0, 0, -10}, {2, 2, 0}};      // 4 x 4 m at 10 m: a fifth of each way
  const Bounds aside{{12, 0, -10}, {4, 1, 0}};     // 8 x 2 m, mostly off the screen's edge
  const Bounds behind{{0, 0, 0}, {1, 1, 1}};       // round the eye
  EXPECT_NEAR(ScreenShare(viewProjection, ahead), 0.04f, 1e-4f);
  EXPECT_NEAR(ScreenShare(viewProjection, aside), 0.04f, 1e-4f);
  EXPECT_EQ(ScreenShare(viewProjection, behind), 1.0f);
}

TEST(StandIn, TheRenderServiceDrawsItFarAwayAndNothingWhenItHasNoMesh) {
  testing::EngineFixture fixture;
  QualitySettings::SetQualityLevel(1);
  auto full = Meshes::Cube(), far = Meshes::Cube();
  auto paint = std::make_shared<Material>("Paint");
  fixture.Load([&](Scene& s) {
    for (bool hasMesh : {true, false}) {
      GameObject& o = s.CreateGameObject(hasMesh ? "Tree" : "Twig");
      o.AddComponent<MeshFilter>().sharedMesh = full;
      auto& r = o.AddComponent<MeshRenderer>();
      r.SetMaterial(paint);
      r.standIn = hasMesh ? MeshRenderer::StandIn{far, {paint}} : MeshRenderer::StandIn{};
    }
    AddMainCamera(s);
  });
  const float swap = glm::length(full->bounds().extents) * QualitySettings::StandInDistancePerRadius();
  const auto drawnFrom = [](float distance) { return MeshesSeenFrom({0, 0, -distance}); };
  EXPECT_EQ(drawnFrom(swap * 0.5f), (Drawn{full.get(), full.get()}));
  EXPECT_EQ(drawnFrom(swap * 1.2f), (Drawn{far.get()}));
  EXPECT_EQ(drawnFrom(swap * 0.95f), (Drawn{far.get()}));  // inside the band: as it was
  EXPECT_EQ(drawnFrom(swap * 0.8f), (Drawn{full.get(), full.get()}));
  QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
}

TEST(StandIn, FartherStandInsTakeOverInTurnEachWithItsOwnBand) {
  testing::EngineFixture fixture;
  QualitySettings::SetQualityLevel(1);
  auto full = Meshes::Cube(), mid = Meshes::Cube(), far = Meshes::Cube();
  auto paint = std::make_shared<Material>("Paint");
  const float radius = glm::length(full->bounds().extents);
  fixture.Load([&](Scene& s) {
    for (bool farMesh : {true, false}) {
      GameObject& o = s.CreateGameObject(farMesh ? "Ground" : "Wheat");
      o.AddComponent<MeshFilter>().sharedMesh = full;
      auto& r = o.AddComponent<MeshRenderer>();
      r.SetMaterial(paint);
      r.standIn = MeshRenderer::StandIn{mid, {paint}, radius};
      r.standIn->farther = std::make_shared<MeshRenderer::StandIn>(
          farMesh ? MeshRenderer::StandIn{far, {paint}, 3.f * radius} : MeshRenderer::StandIn{nullptr, {}, 3.f * radius});
    }
    AddMainCamera(s);
  });
  const float swap = radius * QualitySettings::StandInDistancePerRadius();
  const auto drawnFrom = [](float distance) { return MeshesSeenFrom({0, 0, -distance}); };
  EXPECT_EQ(drawnFrom(swap * 0.5f), (Drawn{full.get(), full.get()}));
  EXPECT_EQ(drawnFrom(swap * 2.f), (Drawn{mid.get(), mid.get()}));
  EXPECT_EQ(drawnFrom(swap * 3.5f), (Drawn{far.get()}));     // the wheat's farthest draws nothing
  EXPECT_EQ(drawnFrom(swap * 2.9f), (Drawn{far.get()}));     // inside the farther band: as it was
  EXPECT_EQ(drawnFrom(swap * 2.5f), (Drawn{mid.get(), mid.get()}));
  EXPECT_EQ(drawnFrom(swap * 5.f), (Drawn{far.get()}));
  EXPECT_EQ(drawnFrom(swap * 0.8f), (Drawn{full.get(), full.get()}));  // straight back from the farthest
  QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
}

// A cabin's furnishings: whole to an eye inside their box however far, plain to one outside
// however near; the plain mesh, made in the same materials, wears the renderer's own.
TEST(StandIn, AFullWithinBoxKeepsTheWholeMeshForAnEyeInsideAndTheRendererDressesIt) {
  testing::EngineFixture fixture;
  auto full = Meshes::Cube(), plain = Meshes::Cube();
  auto livery = std::make_shared<Material>("Livery");
  MeshRenderer* seats = nullptr;
  fixture.Load([&](Scene& s) {
    GameObject& o = s.CreateGameObject("Seats");
    o.AddComponent<MeshFilter>().sharedMesh = full;
    seats = &o.AddComponent<MeshRenderer>();
    seats->SetMaterial(std::make_shared<Material>("Paint"));
    seats->standIn = MeshRenderer::StandIn{plain, {}, 40.f};
    seats->standIn->fullWithin = Bounds{{0, 0, 0}, {2, 2, 6}};
    AddMainCamera(s);
  });
  seats->SetMaterial(livery);
  const auto drawnFrom = [&](glm::vec3 eye) {
    const SceneFrame& frame = FrameSeenFrom(eye);
    EXPECT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items.at(0).material, livery.get());
    return frame.items.at(0).mesh;
  };
  EXPECT_EQ(drawnFrom({0, 1.5f, 5.5f}), full.get()) << "at the front of the cabin, looking back";
  EXPECT_EQ(drawnFrom({0, 1.5f, -7.f}), plain.get()) << "just behind it";
  EXPECT_EQ(drawnFrom({0, 1.5f, 0.f}), full.get());
}

// A skinned figure far away draws its stand-in on the same bones, and nothing once it is
// too small on screen to make out.
TEST(StandIn, ASkinnedStandInFollowsTheBonesAndATinyFigureIsNotDrawn) {
  testing::EngineFixture fixture;
  QualitySettings::SetQualityLevel(1);
  auto full = Meshes::Cube(), far = Meshes::Cube();
  SkinnedMeshRenderer* body = nullptr;
  fixture.Load([&](Scene& s) {
    GameObject& hips = s.CreateGameObject("Hips");
    hips.transform().SetPosition({0, 1, 0});
    body = &s.CreateGameObject("Body").AddComponent<SkinnedMeshRenderer>();
    body->sharedMesh = full;
    body->SetMaterial(std::make_shared<Material>("Skin"));
    body->bones.emplace_back(&hips);
    body->bindPoses.push_back(glm::mat4(1.0f));
    body->standIn = MeshRenderer::StandIn{far, {}};
    body->standIn->hiddenShare = 1e-4f;
    AddMainCamera(s);
  });
  const float swap = glm::length(full->bounds().extents) * QualitySettings::StandInDistancePerRadius();
  const auto drawnFrom = [](float distance) -> const Mesh* {
    const SceneFrame& frame = FrameSeenFrom({0, 1, -distance});
    if (frame.items.empty()) return nullptr;
    EXPECT_EQ(frame.items[0].model, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0))) << "carried by its bone";
    return frame.items[0].mesh;
  };
  EXPECT_EQ(drawnFrom(swap * 0.5f), full.get());
  EXPECT_EQ(drawnFrom(swap * 1.2f), far.get());
  EXPECT_EQ(drawnFrom(200.f), nullptr);  // a metre's box at 200 m: about 2e-5 of the screen
  QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
}

}  // namespace
}  // namespace kb
