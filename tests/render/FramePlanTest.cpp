#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/FramePlan.h"
#include "platform/render/Renderer.h"

namespace kb {
namespace {

// A camera at the origin looking down +z.
ViewData Forward() {
  ViewData view;
  view.projection = PerspectiveProjection(60.0f, 16.0f / 9.0f, 0.3f, 200.0f);
  return view;
}

DrawItem Box(const Mesh& mesh, const Material& material, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
  return {&mesh, &material, model, mesh.bounds().Transformed(model)};
}

TEST(FramePlan, LightsLeadWithTheShadowingSunThenTheNearestLampsInView) {
  std::vector<LightData> lights(6);
  lights[0] = {.type = LightType::Point, .position = {0, 0, 30}, .range = 5};
  lights[1] = {.type = LightType::Directional};
  lights[2] = {.type = LightType::Directional, .castsShadows = true};
  lights[3] = {.type = LightType::Point, .position = {0, 0, 8}, .range = 5};
  lights[4] = {.type = LightType::Point, .position = {0, 0, -40}, .range = 5};  // behind the camera
  lights[5] = {.type = LightType::Spot, .position = {0, 0, 10}, .intensity = 0.0f};  // off
  const ViewData view = Forward();
  const Frustum frustum(view.projection * view.view);
  const auto chosen = SelectLights(lights, frustum, view.position, 8);
  ASSERT_EQ(chosen.size(), 4u);
  EXPECT_EQ(chosen[0], &lights[2]);
  EXPECT_EQ(chosen[1], &lights[1]);
  EXPECT_EQ(chosen[2], &lights[3]);
  EXPECT_EQ(chosen[3], &lights[0]);
  EXPECT_EQ(SelectLights(lights, frustum, view.position, 2).size(), 2u);

  EXPECT_TRUE(LitBySunAlone({}));
  EXPECT_TRUE(LitBySunAlone({&lights[2]}));
  EXPECT_FALSE(LitBySunAlone({&lights[3]}));  // a lamp alone is no sun
  EXPECT_FALSE(LitBySunAlone({&lights[2], &lights[3]}));
  EXPECT_FALSE(LitBySunAlone({&lights[2], &lights[1]}));
}

TEST(FramePlan, OnlyOpaqueStandingThingsThatAskToCastShadows) {
  auto cube = Meshes::Cube();
  Material stone("Stone"), glass("Glass");
  glass.blend = BlendMode::Alpha;
  DrawItem declines = Box(*cube, stone, {0, 1, 5});
  declines.castShadows = false;
  EXPECT_TRUE(CastsShadow(Box(*cube, stone, {0, 1, 5})));
  EXPECT_TRUE(CastsShadow(Box(*cube, stone, {0, 0.25f, 5}, {1, 0.5f, 1})));     // a step stands up
  EXPECT_FALSE(CastsShadow(Box(*cube, stone, {0, 0, 5}, {14, 0.04f, 400})));    // a road lies flat
  EXPECT_FALSE(CastsShadow(Box(*cube, stone, {0, 0.08f, 5}, {60, 0.16f, 60})));  // so does a pavement
  EXPECT_FALSE(CastsShadow(Box(*cube, stone, {0, -0.5f, 5}, {80, 1, 60})));      // and the ground's thick slab
  EXPECT_TRUE(CastsShadow(Box(*cube, stone, {0, 10, 5}, {30, 20, 30})));         // a block stands up
  EXPECT_TRUE(CastsShadow(Box(*cube, stone, {0, 0.5f, 5}, {40, 1, 0.3f})));      // so does a long low wall
  EXPECT_FALSE(CastsShadow(Box(*cube, glass, {0, 1, 5})));
  EXPECT_FALSE(CastsShadow(declines));
}

TEST(FramePlan, NothingThatWouldCoverAPixelOrLieInFullFog) {
  const Bounds bench{{0, 0, 0}, {1, 0.5f, 0.5f}};     // 1.2 m from its middle to a corner
  const Bounds block{{0, 10, 0}, {30, 10, 30}};       // a big building, 44 m to a corner
  const float none = std::numeric_limits<float>::infinity();
  struct Case {
    const Bounds& box;
    float distance, farthest;
    bool drawn;
  } cases[] = {
      {bench, 20, none, true},
      {bench, 250, none, true},   // still a few pixels across
      {bench, 400, none, false},  // under three
      {block, 440, 420, true},    // its near side is inside the fog's end
      {block, 470, 420, false},   // all of it beyond
      {block, 470, none, true},   // no fog
  };
  const float screenShare = SmallestShare(Forward(), 3.0f);
  for (const Case& c : cases) {
    EXPECT_EQ(WorthDrawing(c.box, {0, 0, -c.distance}, c.farthest, screenShare), c.drawn)
        << c.distance << " " << c.farthest;
  }
  // A level that drops specks twice as wide drops the bench at half the distance.
  EXPECT_FALSE(WorthDrawing(bench, {0, 0, -180}, none, SmallestShare(Forward(), 6.0f)));
  EXPECT_TRUE(WorthDrawing(bench, {0, 0, -140}, none, SmallestShare(Forward(), 6.0f)));
}

TEST(FramePlan, ASmallPictureDropsSpecksTheScreenWouldDraw) {
  const Bounds bench{{0, 0, 0}, {1, 0.5f, 0.5f}};
  const float none = std::numeric_limits<float>::infinity();
  const Texture glass("Mirror", 128, 216);
  ViewData mirror = Forward();
  mirror.target = &glass;
  EXPECT_TRUE(WorthDrawing(bench, {0, 0, -80}, none, SmallestShare(mirror, 3.0f)));
  EXPECT_FALSE(WorthDrawing(bench, {0, 0, -120}, none, SmallestShare(mirror, 3.0f)));
  EXPECT_TRUE(WorthDrawing(bench, {0, 0, -120}, none, SmallestShare(Forward(), 3.0f)));

  mirror.viewport.w = 0.0f;  // an empty viewport keeps the screen's rule rather than dividing by it
  EXPECT_EQ(SmallestShare(mirror, 3.0f), SmallestShare(Forward(), 3.0f));
  const Texture big("Big", 2048, 2048);
  mirror.target = &big;
  mirror.viewport.w = 1.0f;  // a picture taller than the screen is held to the screen's rule
  EXPECT_EQ(SmallestShare(mirror, 3.0f), SmallestShare(Forward(), 3.0f));
}

// A block 20 m wide, 10 m tall and 4 m deep standing 20 m ahead of the eye.
Occluder Block() {
  const glm::mat4 boxToWorld = glm::translate(glm::mat4(1.0f), {0, 5, 20});
  return {glm::inverse(boxToWorld), {10, 5, 2}, {{0, 5, 20}, {10, 5, 2}}};
}

TEST(FramePlan, WhatABlockHidesWhollyIsNotDrawn) {
  const Occluder block = Block();
  const glm::vec3 eye{0, 2, 0};
  struct Case {
    Bounds box;
    bool hidden;
    const char* what;
  } cases[] = {
      {{{0, 2, 40}, {3, 2, 3}}, true, "a van behind it"},
      {{{0, 1, 20}, {1, 1, 1}}, true, "a crate inside it"},
      {{{0, 2, 10}, {1, 1, 1}}, false, "a car in front of it"},
      {{{24, 2, 40}, {3, 2, 3}}, false, "a van peeking past its end"},
      {{{0, 14, 40}, {3, 8, 3}}, false, "a tower rising over it"},
      {{{0, 2, 40}, {40, 2, 3}}, false, "a row wider than it"},
  };
  for (const Case& c : cases) EXPECT_EQ(HiddenBehind(c.box, eye, block), c.hidden) << c.what;

  auto cube = Meshes::Cube();
  Material stone("Stone");
  SceneFrame frame;
  frame.occluders = {block};
  DrawItem shell = Box(*cube, stone, {0, 5, 20}, {20, 10, 4});
  shell.occluder = 0;
  frame.items = {shell, Box(*cube, stone, {0, 2, 40}, {6, 4, 6}), Box(*cube, stone, {24, 2, 40}, {6, 4, 6})};
  ViewData view = Forward();
  view.view = glm::lookAtLH(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  view.position = eye;
  FramePlan plan;
  PlanFrame(view, frame, false, 1024, 8, plan);
  EXPECT_EQ(plan.visibleItems, 2);  // the block itself and the van peeking out
  EXPECT_EQ(plan.culledItems, 1);
}

TEST(FramePlan, SharedMeshesBatchButEachSkinnedPaletteDrawsAlone) {
  auto cube = Meshes::Cube();
  Material red("Red"), blue("Blue"), smoke("Smoke");
  smoke.blend = BlendMode::Alpha;
  SceneFrame frame;
  frame.items = {Box(*cube, red, {0, 0, 20}), Box(*cube, red, {1, 0, 6}),    Box(*cube, blue, {0, 0, 4}),
                 Box(*cube, red, {0, 0, -10}), Box(*cube, smoke, {0, 0, 5}), Box(*cube, smoke, {0, 0, 15})};
  for (int palette : {0, 2}) {
    DrawItem walker = Box(*cube, blue, {2, 0, 9});
    walker.firstJoint = palette;
    walker.jointCount = 2;
    frame.items.push_back(walker);
  }
  FramePlan plan;
  PlanFrame(Forward(), frame, false, 1024, 8, plan);
  EXPECT_EQ(plan.culledItems, 1);  // the one behind
  EXPECT_EQ(plan.visibleItems, 7);
  ASSERT_EQ(plan.opaqueBatches.size(), 4u);
  // Batches by their nearest instance: blue at 4, red from 6, then the two walkers.
  EXPECT_EQ(plan.opaqueBatches[0].material, &blue);
  EXPECT_EQ(plan.opaqueBatches[1].material, &red);
  EXPECT_EQ(plan.opaqueBatches[1].count, 2);
  EXPECT_EQ(plan.instances[static_cast<std::size_t>(plan.opaqueBatches[1].first)][3].z, 6.0f);  // nearer first
  EXPECT_FLOAT_EQ(plan.opaqueBatches[0].nearest, 4.0f);
  EXPECT_FLOAT_EQ(plan.opaqueBatches[1].nearest, std::sqrt(37.0f));
  EXPECT_EQ(plan.opaqueBatches[2].firstJoint, 0);
  EXPECT_EQ(plan.opaqueBatches[3].firstJoint, 2);
  ASSERT_EQ(plan.transparentBatches.size(), 2u);
  EXPECT_EQ(plan.instances[static_cast<std::size_t>(plan.transparentBatches[0].first)][3].z, 15.0f);  // far first
  EXPECT_FALSE(plan.shadows);
  EXPECT_TRUE(plan.shadowBatches.empty());
}

// Only what is near and can hide much behind it goes through the depth pre-pass.
TEST(FramePlan, TheDepthPrepassTakesTheNearThingsThatHideMuch) {
  auto cube = Meshes::Cube();
  Material stone("Stone");
  struct Case {
    const char* what;
    glm::vec3 at, size;
    bool prepassed;
  };
  const Case cases[] = {
      {"a block beside the street", {0, 10, 30}, {20, 20, 20}, true},
      {"the same block past the reach", {0, 10, 90}, {20, 20, 20}, false},
      {"a lamp post, tall but thin", {1, 4, 8}, {0.2f, 8, 0.2f}, false},
      {"a seat", {0, 0.5f, 6}, {0.5f, 1, 0.5f}, false},
      {"the ground, which hides what is drawn under it", {0, -0.5f, 20}, {200, 1, 200}, true},
  };
  for (const Case& c : cases) {
    SceneFrame frame;
    frame.items = {Box(*cube, stone, c.at, c.size)};
    FramePlan plan;
    PlanFrame(Forward(), frame, false, 1024, 8, plan);
    ASSERT_EQ(plan.opaqueBatches.size(), 1u) << c.what;
    EXPECT_EQ(EarnsDepthPrepass(plan.opaqueBatches[0]), c.prepassed) << c.what;
  }
}

TEST(FramePlan, TheShadowMapCoversTheViewAheadAndMovesInWholeTexels) {
  constexpr int kMap = 1024;
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, -0.8f, 0.4f));
  const glm::vec3 ground{3.0f, 0.0f, 20.0f};
  const auto texelOf = [&](glm::vec3 eye) {
    const glm::vec4 clip = FitShadow(eye, {0, 0, 1}, sun, 60.0f, kMap) * glm::vec4(ground, 1.0f);
    return glm::vec2(clip) * (kMap * 0.5f);
  };
  const glm::vec4 clip = FitShadow({0, 2, 0}, {0, 0, 1}, sun, 60.0f, kMap) * glm::vec4(ground, 1.0f);
  EXPECT_LT(std::abs(clip.x), 1.0f);
  EXPECT_LT(std::abs(clip.y), 1.0f);
  EXPECT_GT(clip.z, -1.0f);
  EXPECT_LT(clip.z, 1.0f);
  const glm::vec2 moved = texelOf({0.013f, 2.0f, 0.37f}) - texelOf({0, 2, 0});
  EXPECT_NEAR(moved.x, std::round(moved.x), 1e-2f);
  EXPECT_NEAR(moved.y, std::round(moved.y), 1e-2f);
}

TEST(FramePlan, AViewIntoATextureIsDrawnPlainlyWithoutShadows) {
  auto cube = Meshes::Cube();
  Material stone("Stone");
  SceneFrame frame;
  frame.items = {Box(*cube, stone, {0, 1, 10})};
  frame.lights = {{.type = LightType::Directional, .direction = {0.3f, -0.8f, 0.4f}, .castsShadows = true}};
  FramePlan plan;
  ViewData screen = Forward();
  PlanFrame(screen, frame, true, 1024, 8, plan);
  EXPECT_TRUE(plan.shadows);

  const Texture glass("Mirror", 128, 64);
  ViewData mirror = Forward();
  mirror.target = &glass;
  PlanFrame(mirror, frame, true, 1024, 8, plan);
  EXPECT_FALSE(plan.shadows);
  EXPECT_TRUE(plan.shadowBatches.empty());
  EXPECT_EQ(plan.opaqueBatches.size(), 1u);

  const RenderQuality high{.pixelLighting = true, .softShadows = true, .antialias = true, .renderScale = 0.75f};
  const RenderQuality plain = QualityFor(mirror, high);
  EXPECT_FALSE(plain.pixelLighting);
  EXPECT_FALSE(plain.antialias);
  EXPECT_FALSE(plain.depthPrepass);
  EXPECT_EQ(plain.renderScale, 1.0f);
  EXPECT_TRUE(QualityFor(screen, high).antialias);  // the screen's views keep the level's quality
}

// The sun's map covers the first stretch ahead: what lies wholly past it is drawn without
// reading the map (every pixel of it would read lit); a batch with one instance on it reads it.
TEST(FramePlan, OnlyBatchesReachingIntoTheShadowMapReadIt) {
  auto cube = Meshes::Cube();
  Material near("Near"), far("Far"), both("Both");
  SceneFrame frame;
  frame.environment.shadowDistance = 30.0f;
  frame.items = {Box(*cube, near, {0, 1, 10}), Box(*cube, far, {0, 1, 150}), Box(*cube, both, {2, 1, 12}),
                 Box(*cube, both, {2, 1, 140})};
  frame.lights = {{.type = LightType::Directional, .direction = {0.3f, -0.8f, 0.4f}, .castsShadows = true}};
  FramePlan plan;
  PlanFrame(Forward(), frame, true, 512, 8, plan);
  ASSERT_TRUE(plan.shadows);
  ASSERT_EQ(plan.opaqueBatches.size(), 3u);
  for (const RenderBatch& b : plan.opaqueBatches) EXPECT_EQ(b.shadowed, b.material != &far) << b.material->name;

  PlanFrame(Forward(), frame, false, 512, 8, plan);  // no map at all: nothing reads one
  for (const RenderBatch& b : plan.opaqueBatches) EXPECT_FALSE(b.shadowed) << b.material->name;
}

TEST(FramePlan, AFlippedProjectionIsAMirroredView) {
  ViewData view = Forward();
  view.view = glm::rotate(glm::translate(glm::mat4(1.0f), {3, 1, 2}), 2.0f, glm::vec3(0, 1, 0));
  EXPECT_FALSE(MirroredView(view));
  view.projection = view.projection * glm::scale(glm::mat4(1.0f), {-1, 1, 1});
  EXPECT_TRUE(MirroredView(view));
}

}  // namespace
}  // namespace kb
