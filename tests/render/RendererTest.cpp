#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "GlContext.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlResources.h"
#include "platform/render/ScreenCapture.h"

namespace kb {
namespace {

// A camera at the origin looking down +z at a 320 × 180 frame.
ViewData FrontView(glm::ivec2 size) {
  ViewData view;
  view.clear = ClearFlags::SolidColor;
  view.background = Color::Black();
  view.projection = PerspectiveProjection(60.0f, float(size.x) / float(size.y), 0.1f, 100.0f);
  return view;
}

// An unlit red cube 3 m in front of FrontView's camera.
struct RedCubeAhead {
  std::shared_ptr<Mesh> cube = Meshes::Cube();
  Material red{"Red", ShaderKind::Unlit};
  SceneFrame frame;
  RedCubeAhead() {
    red.color = {1, 0, 0, 1};
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), {0, 0, 3});
    frame.items.push_back({cube.get(), &red, model, cube->bounds().Transformed(model), false});
  }
  RedCubeAhead(const RedCubeAhead&) = delete;
  RedCubeAhead& operator=(const RedCubeAhead&) = delete;
};

TEST(Renderer, DynamicMeshIsRewrittenInPlace) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  // A skid-mark strip: an unlit quad facing the camera, edited every frame, with room for
  // four quads.
  Mesh strip("Skidmarks");
  strip.MarkDynamic(16, 24);
  const auto place = [&](float x) {
    strip.SetVertices({{x - 0.5f, -0.5f, 3}, {x - 0.5f, 0.5f, 3}, {x + 0.5f, 0.5f, 3}, {x + 0.5f, -0.5f, 3}});
    strip.SetTriangles({0, 1, 2, 0, 2, 3});
  };
  Material mark("Skid", ShaderKind::Unlit);
  const glm::ivec2 size = gl.window->drawableSize();
  const ViewData view = FrontView(size);
  const auto centre = [&] {
    SceneFrame frame;
    frame.items.push_back({&strip, &mark, glm::mat4(1.0f), strip.bounds(), false});
    gl.renderer->BeginFrame(size);
    gl.renderer->Render(view, frame);
    return CaptureFramebuffer(size).At(size.x / 2, size.y / 2);
  };

  place(0.0f);
  EXPECT_EQ(centre().r, 1.0f);
  const auto* first = dynamic_cast<const GlMesh*>(strip.gpu().get());
  ASSERT_NE(first, nullptr);
  const unsigned buffer = first->vbo;

  place(3.0f);  // moved out of the middle of the view
  EXPECT_EQ(centre().r, 0.0f);
  const auto* second = dynamic_cast<const GlMesh*>(strip.gpu().get());
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->vbo, buffer);
  EXPECT_EQ(second->vertexCapacity, 16u);  // made at the reserved size on the first upload
  EXPECT_EQ(second->indexCapacity, 24u);
}

TEST(Renderer, CamerasDrawInDepthOrderIntoTheirRects) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  const RedCubeAhead scene;
  const SceneFrame& frame = scene.frame;
  const glm::ivec2 size = gl.window->drawableSize();

  gl.renderer->BeginFrame(size);
  ViewData main = FrontView(size);
  main.background = {0, 0, 1, 1};
  gl.renderer->Render(main, frame);
  ViewData mirror = FrontView(size);  // a rear-view inset over the top-right quarter, nothing in it
  mirror.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
  mirror.view = glm::translate(glm::mat4(1.0f), {0, 0, 10});
  mirror.background = {0, 1, 0, 1};
  gl.renderer->Render(mirror, frame);
  const RgbaImage image = CaptureFramebuffer(size);
  EXPECT_EQ(image.At(size.x / 2 - 2, size.y / 2 + 2).r, 1.0f);  // the box under the inset's corner
  EXPECT_EQ(image.At(size.x - 5, 5).g, 1.0f);                   // the inset, drawn last
  EXPECT_EQ(image.At(5, size.y - 5).b, 1.0f);                   // the main view around it
}

// The window is not cleared at the start of a frame: whatever the frame draws, no pixel of
// the last one shows through.
TEST(Renderer, NoPixelOfTheLastFrameShowsThrough) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  const glm::ivec2 size = gl.window->drawableSize();
  Material sky("Sky", ShaderKind::Sky);
  const DrawList2D noOverlay;
  const auto draw = [&](ClearFlags clear, Color background, float renderScale) {
    SceneFrame frame;
    frame.environment.sky = &sky;
    frame.environment.quality.renderScale = renderScale;
    ViewData view = FrontView(size);
    view.clear = clear;
    view.background = background;
    gl.renderer->BeginFrame(size);
    gl.renderer->Render(view, frame);
    gl.renderer->DrawOverlay(noOverlay);
  };
  const Color red{1, 0, 0, 1};
  struct Case {
    const char* frame;
    std::function<void()> drawSecond;
  };
  const Case cases[] = {
      {"nothing drawn", [&] {
         gl.renderer->BeginFrame(size);
         gl.renderer->DrawOverlay(noOverlay);
       }},
      {"drawn small and filtered up", [&] { draw(ClearFlags::SolidColor, {0, 0, 1, 1}, 0.5f); }},
      {"under a sky", [&] { draw(ClearFlags::Skybox, red, 0.5f); }},
  };
  for (const Case& c : cases) {
    for (const float scale : {1.0f, 0.5f}) {
      draw(ClearFlags::SolidColor, red, scale);
      c.drawSecond();
      const RgbaImage image = CaptureFramebuffer(size);
      for (const glm::ivec2 at : {glm::ivec2(1, 1), size / 2, size - 2}) {
        const auto pixel = image.At(at.x, at.y);
        EXPECT_FALSE(pixel.r == 1.0f && pixel.g == 0.0f) << c.frame << " after a red frame at " << scale << ", pixel "
                                                         << at.x << "," << at.y;
      }
    }
  }
}

// Warming the programs up between frames draws nothing on screen and leaves no state behind
// that changes the next frame.
TEST(Renderer, WarmingUpEveryProgramLeavesTheNextFrameAsDrawn) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  const RedCubeAhead scene;
  const SceneFrame& frame = scene.frame;
  const glm::ivec2 size = gl.window->drawableSize();
  const auto draw = [&] {
    gl.renderer->BeginFrame(size);
    gl.renderer->Render(FrontView(size), frame);
    return CaptureFramebuffer(size).rgba;
  };

  const std::vector<std::uint8_t> before = draw();
  int programs = 1;
  while (gl.renderer->WarmUpNextProgram()) ASSERT_LT(++programs, 100);
  EXPECT_GT(programs, 1);
  EXPECT_FALSE(gl.renderer->WarmUpNextProgram());
  EXPECT_EQ(draw(), before);
}

// The depth pre-pass takes only the near batches; what it leaves out is still drawn, in
// front of what lies further and hidden behind what is nearer.
TEST(Renderer, FarBatchesLeftOutOfTheDepthPrepassStillDrawAndHide) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  RedCubeAhead scene;
  Material green{"Green", ShaderKind::Unlit}, blue{"Blue", ShaderKind::Unlit};
  green.color = {0, 1, 0, 1};
  blue.color = {0, 0, 1, 1};
  const auto wall = [&](const Material& m, float z, float size) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, z}), {size, size, 1});
    scene.frame.items.push_back({scene.cube.get(), &m, model, scene.cube->bounds().Transformed(model), false});
  };
  wall(blue, 95, 400);  // far behind everything
  wall(green, 70, 60);  // far, before the blue and behind the red
  const glm::ivec2 size = gl.window->drawableSize();
  ASSERT_TRUE(scene.frame.environment.quality.depthPrepass);
  gl.renderer->BeginFrame(size);
  gl.renderer->Render(FrontView(size), scene.frame);
  const RgbaImage image = CaptureFramebuffer(size);
  EXPECT_EQ(image.At(size.x / 2, size.y / 2).r, 1.0f);
  EXPECT_EQ(image.At(size.x / 2, size.y / 2 + size.y / 3).g, 1.0f);
  EXPECT_EQ(image.At(2, 2).b, 1.0f);
}

// A lamp in view lights what it reaches beside the sun, per pixel and per vertex alike
// (a view lit by the sun alone takes a shading that has no lamps).
TEST(Renderer, ALampBesideTheSunLightsTheFaceItReaches) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  RedCubeAhead scene;
  Material white{"White"};
  scene.frame.items[0].material = &white;
  scene.frame.environment.ambientSky = scene.frame.environment.ambientGround = Color::Black();
  scene.frame.lights.push_back({.direction = {0, 0, -1}});  // a sun behind the cube: its face stays dark
  const glm::ivec2 size = gl.window->drawableSize();
  for (const bool pixelLighting : {true, false}) {
    scene.frame.environment.quality.pixelLighting = pixelLighting;
    scene.frame.lights.resize(1);
    const auto centre = [&] {
      gl.renderer->BeginFrame(size);
      gl.renderer->Render(FrontView(size), scene.frame);
      return CaptureFramebuffer(size).At(size.x / 2, size.y / 2).r;
    };
    EXPECT_LT(centre(), 0.05f) << pixelLighting;
    scene.frame.lights.push_back({.type = LightType::Point, .position = {0, 0, 1}, .intensity = 2.0f, .range = 6.0f});
    EXPECT_GT(centre(), 0.3f) << pixelLighting;
  }
}

// Lit per vertex, an object drawn alone is lit and fogged in its own frame; it must look as
// it does drawn as one of two instances, which are lit in the world.
TEST(Renderer, AnObjectDrawnAloneLooksAsItsInstanceDoes) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  const auto ball = Meshes::Sphere();
  Material white{"White"};
  white.smoothness = 0.6f;
  const glm::mat4 model = glm::scale(
      glm::rotate(glm::translate(glm::mat4(1.0f), {-1.2f, 0.0f, 4.5f}), 0.9f, glm::vec3(0.4f, 1.0f, 0.3f)),
      glm::vec3(1.7f));
  const glm::mat4 twin = glm::translate(glm::mat4(1.0f), {3.5f, 0.0f, 8.0f});
  SceneFrame frame;
  frame.environment.fog = true;
  frame.environment.fogStart = 2.0f;
  frame.environment.fogEnd = 9.0f;
  const glm::ivec2 size = gl.window->drawableSize();
  const auto draw = [&](bool withTwin) {
    frame.items.clear();
    for (const glm::mat4& m : withTwin ? std::vector{model, twin} : std::vector{model})
      frame.items.push_back({ball.get(), &white, m, ball->bounds().Transformed(m), false});
    gl.renderer->BeginFrame(size);
    gl.renderer->Render(FrontView(size), frame);
    return CaptureFramebuffer(size);
  };
  frame.environment.quality.pixelLighting = false;
  frame.environment.quality.depthPrepass = false;  // as on Low: what the pre-pass draws stays instanced
  for (const bool lamp : {false, true}) {
    frame.lights = {{.direction = {0.4f, -0.8f, 0.6f}}};
    if (lamp) frame.lights.push_back({.type = LightType::Point, .position = {-0.5f, 1.0f, 2.5f}, .intensity = 3.0f, .range = 4.0f});
    const RgbaImage alone = draw(false), together = draw(true);
    float largest = 0.0f, brightest = 0.0f;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x / 2; ++x) {  // the twin stands in the right half
        const Color a = alone.At(x, y), b = together.At(x, y);
        largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        brightest = std::max(brightest, a.r);
      }
    }
    EXPECT_GT(brightest, 0.3f) << lamp;
    EXPECT_LE(largest, 2.5f / 255.0f) << lamp;
  }
}

// The sun's shadow falls where a wall stands in its way, and nowhere past the ground its
// map covers.
TEST(Renderer, AWallShadowsTheGroundBesideItAndNothingPastTheMap) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  const auto cube = Meshes::Cube();
  const auto ground = Meshes::Plane(80.0f);
  Material matte{"Matte"};
  matte.smoothness = 0.0f;
  SceneFrame frame;
  const glm::mat4 wall = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.5f, 6}), {0.6f, 3.0f, 3.0f});
  const glm::mat4 floor = glm::translate(glm::mat4(1.0f), {0, -1, 20});
  frame.items.push_back({cube.get(), &matte, wall, cube->bounds().Transformed(wall), true});
  frame.items.push_back({ground.get(), &matte, floor, ground->bounds().Transformed(floor), true});
  frame.lights = {{.direction = glm::normalize(glm::vec3(1, -1, 0)), .castsShadows = true}};
  frame.environment.shadowDistance = 12.0f;
  frame.environment.shadowStrength = 1.0f;
  const glm::ivec2 size = gl.window->drawableSize();
  const ViewData view = FrontView(size);
  gl.renderer->BeginFrame(size);
  gl.renderer->Render(view, frame);
  const RgbaImage image = CaptureFramebuffer(size);
  const auto groundAt = [&](float x, float z) {
    const glm::vec4 clip = view.projection * view.view * glm::vec4(x, -1, z, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return image.At(static_cast<int>((ndc.x * 0.5f + 0.5f) * size.x), static_cast<int>((0.5f - ndc.y * 0.5f) * size.y)).r;
  };
  const float lit = groundAt(-4.0f, 6), shaded = groundAt(1.5f, 6), pastTheMap = groundAt(-4.0f, 25);
  EXPECT_GT(lit, 0.3f);
  EXPECT_LT(shaded, lit * 0.7f);
  EXPECT_NEAR(pastTheMap, lit, 0.05f);
}

// A unit quad facing a camera that looks down +z, centred at (x, 0, z), with its texture
// across it from left to right.
std::shared_ptr<Mesh> Quad(float x, float z, glm::vec2 size) {
  auto quad = std::make_shared<Mesh>("Quad");
  const glm::vec2 h = size * 0.5f;
  quad->SetVertices({{x - h.x, -h.y, z}, {x - h.x, h.y, z}, {x + h.x, h.y, z}, {x + h.x, -h.y, z}});
  quad->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad->SetTriangles({0, 1, 2, 0, 2, 3});
  return quad;
}

TEST(Renderer, AFlippedViewDrawsIntoItsTextureWithItsFacesKept) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  const glm::ivec2 size = gl.window->drawableSize();
  auto mirrorTexture = std::make_shared<Texture>("Mirror", 64, 32, Color::Black());
  mirrorTexture->filter = TextureFilter::Nearest;
  mirrorTexture->wrap = TextureWrap::Clamp;

  // What the mirror sees: a red card left of its centre, which the flip puts on the right.
  const auto card = Quad(-1.5f, 3.0f, {1.0f, 1.0f});
  Material red("Red", ShaderKind::Unlit);
  red.color = {1, 0, 0, 1};
  SceneFrame seen;
  seen.items.push_back({card.get(), &red, glm::mat4(1.0f), card->bounds(), false});
  ViewData mirror = FrontView({64, 32});
  mirror.projection = mirror.projection * glm::scale(glm::mat4(1.0f), {-1, 1, 1});
  mirror.target = mirrorTexture.get();

  // The screen shows the mirror's texture on a pane filling the view.
  const auto pane = Quad(0.0f, 1.0f, {2.2f, 1.2f});
  Material glass("Mirror Glass", ShaderKind::Unlit);
  glass.mainTexture = mirrorTexture;
  SceneFrame screen;
  screen.items.push_back({pane.get(), &glass, glm::mat4(1.0f), pane->bounds(), false});

  gl.renderer->BeginFrame(size);
  gl.renderer->Render(mirror, seen);
  gl.renderer->Render(FrontView(size), screen);
  const RgbaImage image = CaptureFramebuffer(size);
  EXPECT_EQ(image.At(size.x * 3 / 4, size.y / 2).r, 1.0f);  // the card, flipped to the right
  EXPECT_EQ(image.At(size.x / 4, size.y / 2).r, 0.0f);      // and not left where it stands
}

}  // namespace
}  // namespace kb
