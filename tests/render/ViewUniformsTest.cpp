#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ViewUniforms.h"

namespace kb {
namespace {

// A view with a sun, a lamp and a spot, the lights chosen as the planning would.
struct LitView {
  std::vector<LightData> lights{{.direction = {0.3f, -1.0f, 0.4f}},
                                {.type = LightType::Point, .position = {2, 1, 5}, .range = 7.0f},
                                {.type = LightType::Spot, .position = {-1, 4, 3}, .direction = {0.2f, -1, 0.1f}, .range = 9.0f}};
  ViewUniforms world;
  LitView() {
    ViewData view;
    view.position = {0.5f, 1.8f, -2.0f};
    view.view = glm::lookAtLH(view.position, glm::vec3(0, 0, 6), glm::vec3(0, 1, 0));
    view.projection = glm::perspectiveLH_NO(1.0f, 16.0f / 9.0f, 0.1f, 100.0f);
    FramePlan plan;
    for (const LightData& l : lights) plan.lights.push_back(&l);
    Environment env;
    env.fog = true;
    env.fogStart = 2.0f;
    env.fogEnd = 30.0f;
    world = MakeViewUniforms(view, env, plan, 512);
  }
};

// What the shadings compute from a surface point and its normal, in whichever space the
// uniforms are given: every value must come out the same in the world and in the object's frame.
struct Shaded {
  glm::vec4 clip;
  float fogShare, towardEye, skyward, sun, lampReach, towardLamp, spotCone;
};
Shaded Shade(const ViewUniforms& u, glm::vec3 p, glm::vec3 n) {
  const glm::vec3 toLamp = glm::vec3(u.lightPos[1]) - p, toSpot = glm::vec3(u.lightPos[2]) - p;
  return {u.viewProj * glm::vec4(p, 1.0f),
          glm::length(glm::vec3(u.cameraPos) - p) * u.fogDistance.x + u.fogDistance.y,
          glm::dot(n, glm::normalize(u.cameraPos - p)),
          glm::dot(n, u.up),
          glm::dot(n, glm::vec3(u.lightPos[0])),
          glm::length(toLamp) / u.lightColor[1].w,
          glm::dot(n, glm::normalize(toLamp)),
          glm::dot(-glm::normalize(toSpot), glm::normalize(glm::vec3(u.lightSpot[2])))};
}

TEST(ViewUniforms, AnObjectSeesTheViewItsWorldPlacementShows) {
  const LitView view;
  const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1.0f), {1.5f, 0.2f, 6.0f}), 0.8f, glm::vec3(0.3f, 1, 0.2f));
  const struct {
    const char* what;
    glm::mat4 model;
  } cases[] = {{"turned and moved", placed},
               {"scaled up alike", glm::scale(placed, glm::vec3(2.5f))},
               {"scaled down and mirrored", glm::scale(placed, {-0.4f, 0.4f, 0.4f})}};
  const glm::vec3 points[] = {{0, 0, 0}, {0.5f, -0.3f, 0.2f}, {-1, 2, 0.5f}};
  const glm::vec3 normal = glm::normalize(glm::vec3(0.2f, 0.9f, -0.4f));
  for (const auto& c : cases) {
    const std::optional<ViewUniforms> own = InObjectFrame(view.world, c.model);
    ASSERT_TRUE(own.has_value()) << c.what;
    EXPECT_EQ(own->lightCount, 3);
    for (const glm::vec3& p : points) {
      const glm::vec3 worldNormal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(c.model))) * normal);
      const Shaded inWorld = Shade(view.world, glm::vec3(c.model * glm::vec4(p, 1.0f)), worldNormal);
      const Shaded inObject = Shade(*own, p, normal);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(inObject.clip[i], inWorld.clip[i], 1e-4f) << c.what;
      EXPECT_NEAR(inObject.fogShare, inWorld.fogShare, 1e-5f) << c.what;
      EXPECT_NEAR(inObject.towardEye, inWorld.towardEye, 1e-5f) << c.what;
      EXPECT_NEAR(inObject.skyward, inWorld.skyward, 1e-5f) << c.what;
      EXPECT_NEAR(inObject.sun, inWorld.sun, 1e-5f) << c.what;
      EXPECT_NEAR(inObject.lampReach, inWorld.lampReach, 1e-5f) << c.what;
      EXPECT_NEAR(inObject.towardLamp, inWorld.towardLamp, 1e-5f) << c.what;
      EXPECT_NEAR(inObject.spotCone, inWorld.spotCone, 1e-5f) << c.what;
    }
  }
}

// Stretched or sheared, a model bends normals in ways an own frame cannot carry: such an
// object is drawn through its matrix as any instance is.
TEST(ViewUniforms, AStretchedOrShearedObjectHasNoOwnFrame) {
  const LitView view;
  glm::mat4 sheared(1.0f);
  sheared[1][0] = 0.3f;
  glm::mat4 projective(1.0f);
  projective[0][3] = 0.1f;
  for (const glm::mat4& model : {glm::scale(glm::mat4(1.0f), {1, 2, 1}), sheared, projective, glm::mat4(0.0f)})
    EXPECT_FALSE(InObjectFrame(view.world, model).has_value());
}

}  // namespace
}  // namespace kb
