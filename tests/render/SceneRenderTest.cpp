#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Sky.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace kb {
namespace {

GameObject& AddMesh(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, Color color) {
  GameObject& object = scene.CreateGameObject(name);
  object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  auto material = std::make_shared<Material>(name);
  material->color = color;
  object.AddComponent<MeshRenderer>().SetMaterial(material);
  return object;
}

// A box lit from the right on a plane under the city sky, seen from front-left-above,
// with an orange button at the bottom left and a white label at the top right.
void BuildTestScene(Scene& scene) {
  RenderSettings::SetSkybox(Skies::City());
  AddMesh(scene, "Ground", Meshes::Plane(40.0f), {0.35f, 0.45f, 0.35f, 1.0f});
  AddMesh(scene, "Box", Meshes::Cube(), {0.8f, 0.8f, 0.8f, 1.0f}).transform().SetPosition({0, 0.5f, 0});

  GameObject& sun = scene.CreateGameObject("Sun");
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = 1.2f;
  light.shadows = LightShadows::Soft;
  // Shines toward -x (onto the box's +x face) and down; the -z face gets none of it.
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3(-1.0f, -0.6f, 0.25f))));

  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  cameraObject.transform().SetPosition({2.2f, 1.8f, -3.0f});
  cameraObject.transform().LookAt({0.0f, 0.5f, 0.0f});

  GameObject& canvas = ui::CreateCanvas(scene);
  ui::CreateButton(canvas, "Play", "Play", {.anchor = {0, 0}, .position = {60, 60}, .size = {400, 160}, .pivot = {0, 0}},
                   {1.0f, 0.5f, 0.0f, 1.0f});
  ui::CreateText(canvas, "Title", "Kerbside", {.anchor = {1, 1}, .position = {-60, -60}, .size = {500, 120}, .pivot = {1, 1}},
                 96.0f, TextAnchor::MiddleCenter, Color::White());
}

// The mean colour of a square of pixels around a screen point (origin bottom-left).
Color MeanAround(const RgbaImage& image, glm::vec2 screen, int radius = 3) {
  Color sum{0, 0, 0, 0};
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const Color c = image.At(int(screen.x) + dx, image.height - 1 - (int(screen.y) + dy));
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
      ++n;
    }
  }
  return {sum.r / n, sum.g / n, sum.b / n, 1};
}

// Each of the game's quality buttons: Low draws without a depth pre-pass, Medium below the
// window's size and filters it up, High at full size through the edge filter. Each must put
// the same scene in the same place.
TEST(SceneRender, SkyLitBoxButtonAndLabel) {
  testing::SceneFixture f;
  ASSERT_NE(f.display, nullptr) << "no GL context";
  f.Load(BuildTestScene);
  for (const int quality : {1, 3, 5}) {
    SCOPED_TRACE(quality);
    QualitySettings::SetQualityLevel(quality);
    const RgbaImage image = f.Capture("scene_render_q" + std::to_string(quality) + ".png");
    ASSERT_EQ(image.width, 640);

    // Sky: blue above, brighter toward the horizon.
    const Color top = MeanAround(image, {320, 350});
    EXPECT_GT(top.b, top.r + 0.2f);
    EXPECT_GT(top.b, 0.6f);

    // The box's +x face takes the sun full on, its -z face at a glancing angle (lit per
    // vertex on Low, whose highlights narrow the gap).
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vec3 lit = camera->WorldToScreenPoint({0.5f, 0.5f, 0.0f});
    const Vec3 shaded = camera->WorldToScreenPoint({0.0f, 0.5f, -0.5f});
    EXPECT_GT(testing::Luma(MeanAround(image, lit)), testing::Luma(MeanAround(image, shaded)) + 0.15f);

    // UI at 640 × 360 is the reference layout scaled by a third.
    const float s = 640.0f / 1920.0f;
    const Color button = MeanAround(image, glm::vec2(60 + 20, 60 + 20) * s, 2);  // inside, clear of the label
    EXPECT_NEAR(button.r, 1.0f, 0.05f);
    EXPECT_NEAR(button.g, 0.5f, 0.05f);
    EXPECT_NEAR(button.b, 0.0f, 0.05f);

    // The title's white letters are inside its rectangle and nowhere beside it.
    const auto whiteIn = [&](glm::vec2 lo, glm::vec2 hi) {
      int white = 0;
      for (int y = int(lo.y); y < int(hi.y); ++y)
        for (int x = int(lo.x); x < int(hi.x); ++x)
          if (testing::Luma(image.At(x, image.height - 1 - y)) > 0.95f) ++white;
      return white;
    };
    const glm::vec2 titleHi = glm::vec2(1920 - 60, 1080 - 60) * s, titleLo = titleHi - glm::vec2(500, 120) * s;
    EXPECT_GT(whiteIn(titleLo, titleHi), 150);
    EXPECT_EQ(whiteIn(titleLo - glm::vec2(0, 60 * s), {titleHi.x, titleLo.y}), 0);
  }
  QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
}

}  // namespace
}  // namespace kb
