#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlContext.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Sky.h"

namespace kb {
namespace {

TEST(Renderer, DrawsLitBoxOnPlaneUnderSky) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  auto cube = Meshes::Cube();
  auto plane = Meshes::Plane(20.0f);
  Material boxMat("Box");
  boxMat.color = {0.8f, 0.2f, 0.2f, 1.0f};
  Material ground("Ground");
  ground.color = {0.4f, 0.5f, 0.4f, 1.0f};
  auto sky = Skies::City();

  SceneFrame frame;
  frame.environment.sky = sky.get();
  frame.lights.push_back({LightType::Directional, {}, glm::normalize(glm::vec3(-0.5f, -1.0f, 0.8f)),
                          Color::White(), 1.0f, 0.0f, 0.0f, true});
  const glm::mat4 boxModel = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f});
  frame.items.push_back({cube.get(), &boxMat, boxModel, cube->bounds().Transformed(boxModel), true});
  frame.items.push_back({plane.get(), &ground, glm::mat4(1.0f), plane->bounds(), false});

  ViewData view;
  view.position = {2.5f, 2.0f, -3.5f};
  glm::mat4 cameraWorld = glm::inverse(glm::lookAtLH(view.position, glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0)));
  view.view = glm::inverse(cameraWorld);
  const glm::ivec2 size = gl.window->drawableSize();
  view.projection = PerspectiveProjection(60.0f, float(size.x) / float(size.y), 0.1f, 200.0f);

  gl.renderer->BeginFrame(size);
  gl.renderer->Render(view, frame);
  const RgbaImage image = CaptureFramebuffer(size);
  WritePng("renderer_box.png", image);
  EXPECT_GT(gl.renderer->stats().drawCalls, 0);
}

}  // namespace
}  // namespace kb
