#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"

namespace kb {
namespace {

// 3,000 blocks over a 1 km square in six shared materials, seen from street level.
void BuildBlocks(Scene& scene) {
  RenderSettings::SetSkybox(Skies::Offroad());
  auto cube = Meshes::Cube();
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 6; ++i) {
    materials.push_back(std::make_shared<Material>("Block"));
    materials.back()->color = {0.4f + 0.1f * float(i), 0.5f, 0.7f - 0.08f * float(i), 1.0f};
  }
  for (int i = 0; i < 3000; ++i) {
    GameObject& o = scene.CreateGameObject("Block");
    const float x = float(i % 60) * 16.0f - 480.0f, z = float(i / 60) * 20.0f - 500.0f;
    o.transform().SetPosition({x, 4.0f, z});
    o.transform().SetLocalScale({10.0f, 8.0f + float(i % 7) * 3.0f, 12.0f});
    o.AddComponent<MeshFilter>().sharedMesh = cube;
    o.AddComponent<MeshRenderer>().SetMaterial(materials[std::size_t(i) % materials.size()]);
  }
  GameObject& sun = scene.CreateGameObject("Sun");
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.shadows = LightShadows::Hard;
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3(0.5f, -0.7f, 0.5f))));
  GameObject& eye = scene.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>().farClipPlane = 400.0f;
  eye.transform().SetPosition({-472.0f, 3.0f, -520.0f});
  eye.transform().LookAt({-300.0f, 3.0f, -300.0f});
}

TEST(Batching, ThousandsOfObjectsInAFewDozenDrawCalls) {
  testing::SceneFixture f;
  ASSERT_NE(f.display, nullptr) << "no GL context";
  f.Load(BuildBlocks);
  const RgbaImage image = f.Capture("batching_city.png");
  const RenderStats& stats = f.display->stats();
  EXPECT_EQ(stats.visibleItems + stats.culledItems, 3000);
  EXPECT_GT(stats.culledItems, 1500);  // most of the city is behind or beside the camera
  // Per view: one draw per material for depth, one for colour, one for shadows; the sky
  // and the edge-smoothing pass.
  EXPECT_LE(stats.drawCalls, 6 * 3 + 2);
  EXPECT_GT(stats.triangles, 0);
  EXPECT_NE(testing::Luma(image.At(320, 300)), testing::Luma(image.At(320, 20)));  // blocks below, sky above
}

}  // namespace
}  // namespace kb
