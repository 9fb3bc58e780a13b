#include "content/gameplay/Drawing.h"

#include <gtest/gtest.h>

#include "kb_testing/CacheDirOverride.h"
#include "platform/render/Texture.h"

namespace kb::content::drawing {
namespace {

// A picture is drawn once and read back from the bake cache after, the same to the byte and
// with the same sampling; a new version or size draws it again.
TEST(DrawingTest, KeepsPicturesInTheBakeCacheByNameSizeAndVersion) {
  testing::CacheDirOverride cache;
  int drawn = 0;
  const Shape halfCovered = [&drawn](glm::vec2 p) {
    ++drawn;
    return Step(p.x < 0.f);
  };
  const auto first = Sampled("TestPicture", 1, 8, 4, halfCovered);
  ASSERT_GT(drawn, 0);
  EXPECT_EQ(first->GetPixel(0, 0).a, 1.f);
  EXPECT_EQ(first->GetPixel(7, 0).a, 0.f);

  drawn = 0;
  const auto again = Sampled("TestPicture", 1, 8, 4, halfCovered);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(again->pixels(), first->pixels());
  EXPECT_EQ(again->filter, TextureFilter::Linear);
  EXPECT_EQ(again->wrap, TextureWrap::Clamp);

  Sampled("TestPicture", 2, 8, 4, halfCovered);
  EXPECT_GT(drawn, 0) << "a new version must draw again";
  drawn = 0;
  Sampled("TestPicture", 1, 8, 8, halfCovered);
  EXPECT_GT(drawn, 0) << "a new size must draw again";
}

}  // namespace
}  // namespace kb::content::drawing
