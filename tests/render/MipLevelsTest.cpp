/*
 * Checks the halving step behind mip levels twice: as plain arithmetic on small images, through a
 * helper that widens red values to RGBA and strips them again, and as a picture, by drawing a
 * heavily minified checkerboard and reading back the centre pixel. Only the second check needs a
 * GL context.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlContext.h"
#include "platform/render/MipLevels.h"
#include "platform/render/ScreenCapture.h"

namespace kb {
namespace {

// One-channel images in, the red channel out (every channel is averaged alike).
std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& red, int width, int height) {
  std::vector<std::uint8_t> rgba;
  // Alpha is 255 throughout, so whatever texels a mean takes in, it must come out as exactly 255
  // again.
  for (const std::uint8_t r : red) rgba.insert(rgba.end(), {r, 0, 0, 255});
  std::vector<std::uint8_t> out;
  HalveImage(rgba.data(), width, height, out);
  std::vector<std::uint8_t> reds;
  for (std::size_t i = 0; i < out.size(); i += 4) {
    EXPECT_EQ(out[i + 3], 255);
    reds.push_back(out[i]);
  }
  return reds;
}

TEST(MipLevels, EachTexelIsTheRoundedMeanOfTheTexelsItOverlaps) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> in;
    int width, height;
    std::vector<std::uint8_t> out;
  };
  // With width 5 the output is 2 wide and the middle texel enters both means at full weight: (0 +
  // 0 + 90) / 3 = 30 and (90 + 60 + 60) / 3 = 70.
  const Case cases[] = {
      {"2x2 blocks", {0, 10, 100, 200, 20, 30, 50, 50}, 4, 2, {15, 100}},
      {"rounds to nearest", {0, 1, 0, 0}, 2, 2, {0}},
      {"rounds half up", {0, 2, 0, 0}, 2, 2, {1}},
      {"a row keeps its height of 1", {10, 20, 30, 40}, 4, 1, {15, 35}},
      {"a column keeps its width of 1", {10, 20, 30, 40}, 1, 4, {15, 35}},
      {"an odd side averages all three", {0, 30, 90}, 3, 1, {40}},
      {"an odd side's middle texel counts for both", {0, 0, 90, 60, 60}, 5, 1, {30, 70}},
      {"1x1 stays 1x1", {77}, 1, 1, {77}},
  };
  for (const Case& c : cases) EXPECT_EQ(Halve(c.in, c.width, c.height), c.out) << c.what;
}

// A texture seen from far off samples its smallest levels: every one of them must be there
// (an incomplete chain samples black) and hold the image's mean.
TEST(MipLevels, AFarTexturedFaceShowsTheMeanOfItsPicture) {
  testing::GlContext gl;
  ASSERT_TRUE(gl.ok());
  auto checker = std::make_shared<Texture>("Checker", 64, 32);
  // Each 2x2 block holds two black and two white texels, so the first halving gives 127.5, rounded
  // to 128, and smaller levels keep that grey, about 0.502.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) checker->SetPixel(x, y, (x + y) % 2 ? Color::White() : Color::Black());
  Material material("Checker", ShaderKind::Unlit);
  material.mainTexture = checker;
  material.textureScale = {64.f, 64.f};  // so even a near face minifies it heavily
  auto cube = Meshes::Cube();
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 3}), glm::vec3(2.f));
  SceneFrame frame;
  frame.items.push_back({cube.get(), &material, model, cube->bounds().Transformed(model), false});
  const glm::ivec2 size = gl.window->drawableSize();
  ViewData view;
  view.clear = ClearFlags::SolidColor;
  // Red, so a cube that is not drawn fails the checks just as a black sample does.
  view.background = {1.f, 0.f, 0.f, 1.f};
  view.projection = PerspectiveProjection(60.0f, float(size.x) / float(size.y), 0.1f, 100.0f);
  gl.renderer->BeginFrame(size);
  gl.renderer->Render(view, frame);
  const Color centre = CaptureFramebuffer(size).At(size.x / 2, size.y / 2);
  EXPECT_NEAR(centre.r, 0.5f, 0.1f);
  EXPECT_NEAR(centre.g, 0.5f, 0.1f);
  EXPECT_NEAR(centre.b, 0.5f, 0.1f);
}

}  // namespace
}  // namespace kb
