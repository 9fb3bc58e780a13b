// The off-road water covers only the cells the ground dips under, and grows darker and more
// opaque with the depth, so the bed shows through at the fords.
#include <gtest/gtest.h>

#include "content/maps/WaterSurface.h"
#include "platform/render/Mesh.h"

namespace kb {
namespace {

// A 5 × 5 grid, 1 m apart, dry but for a dip under the middle column (i = 2), `depth` under 0.
content::TerrainGrid Dipped(float depth) {
  content::TerrainGrid grid{5, {}, {}};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      grid.positions.push_back({float(i), i == 2 ? -depth : 1.f, float(j)});
      grid.colours.push_back(Vec4(1.f));
    }
  return grid;
}

TEST(WaterSurface, CoversOnlyTheCellsTheGroundDipsUnder) {
  const auto wet = content::WaterSurface(Dipped(1.f), 0, 0, 4, 1, 0.f);
  ASSERT_NE(wet, nullptr);
  EXPECT_EQ(wet->triangles().size(), 3u * 2u * 4u * 2u);  // the two columns of cells either side of i = 2
  for (const Vec3& p : wet->vertices()) EXPECT_EQ(p.y, 0.f);
  // At every second point the dip falls inside the coarse cells, not on their corners.
  const auto coarse = content::WaterSurface(Dipped(1.f), 1, 0, 3, 2, 0.f);
  ASSERT_NE(coarse, nullptr);
  EXPECT_FALSE(coarse->triangles().empty());
  EXPECT_EQ(content::WaterSurface(Dipped(-0.5f), 0, 0, 4, 1, 0.f), nullptr);  // all above the water
}

TEST(WaterSurface, DeeperWaterIsDarkerAndMoreOpaque) {
  float alpha = -1.f, brightness = 10.f;
  for (float depth : {0.f, 0.4f, 0.8f, 1.5f, content::kWaterClearDepth, 5.f}) {
    const Vec4 tint = content::WaterTint(depth);
    EXPECT_GE(tint.a, alpha) << depth;
    EXPECT_LE(tint.r + tint.g + tint.b, brightness) << depth;
    alpha = tint.a;
    brightness = tint.r + tint.g + tint.b;
  }
  EXPECT_LT(content::WaterTint(0.8f).a, 0.75f);  // a ford's depth still shows its bed
  EXPECT_GE(content::WaterTint(3.f).a, 0.85f);   // the river's channel does not
}

}  // namespace
}  // namespace kb
