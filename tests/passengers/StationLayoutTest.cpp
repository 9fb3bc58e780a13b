// Every level's stations, as the data lays them out, make a route that can be completed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/passengers/StationLayout.h"
#include "passengers/RouteTables.h"
#include "platform/core/ContentFault.h"
#include "platform/core/Resources.h"

namespace kb {
namespace {

TEST(StationLayout, EveryLevelBoardsEachBatchAndEndsAtALastStop) {
  const auto layout = Resources::LoadCopy<content::StationLayout>(content::kStationLayoutAsset);
  ASSERT_EQ(layout.levels.size(), 20u);
  for (int level = 1; level <= 20; ++level) {
    const auto& stations = layout.levels[static_cast<std::size_t>(level - 1)].stations;
    const route::Batches b = route::BatchesOf(level);
    std::multiset<std::string> tags;
    for (const auto& s : stations) tags.insert(s.tag);
    EXPECT_EQ(tags.count("Pickup"), 1u) << level;
    EXPECT_EQ(tags.count("Pick_2"), b.second > 0 ? 1u : 0u) << level;
    EXPECT_EQ(tags.count("Pick_3"), b.third > 0 ? 1u : 0u) << level;
    ASSERT_FALSE(stations.empty());
    EXPECT_EQ(stations.front().tag, "Pickup") << level;
    EXPECT_TRUE(stations.back().tag == "FinalDrop" || stations.back().tag == "Final") << level;
    EXPECT_EQ(tags.count("FinalDrop") + tags.count("Final"), 1u) << level;
    // Alighting needs the walkers it names: Drop_2 walkers 2 and 3, Drop_3 the last two.
    if (tags.count("Drop_2")) {
      EXPECT_GE(b.walkers, 4) << level;
    }
    if (tags.count("Drop_3")) {
      EXPECT_GE(b.walkers - 2, 4) << level << ": Drop_3 would repeat Drop_2's walkers";
    }
    // Stations follow one another along the way, none on top of another.
    for (std::size_t i = 1; i < stations.size(); ++i) {
      const auto& a = stations[i - 1].position;
      const auto& c = stations[i].position;
      EXPECT_GT(std::hypot(a[0] - c[0], a[2] - c[2]), 15.f) << level << " station " << i;
    }
  }
}

TEST(StationLayout, UnknownFieldsAreRefused) {
  EXPECT_THROW(Resources::Parse<content::StationLayout>("stations", R"({"levels":[{"stops":[]}]})"), ContentFault);
  EXPECT_THROW(Resources::Parse<content::StationLayout>(
                   "stations", R"({"levels":[{"stations":[{"tag":"Pickup","position":[0,0,0],"heading":0,"kerb":1}]}]})"),
               ContentFault);
}

}  // namespace
}  // namespace kb
