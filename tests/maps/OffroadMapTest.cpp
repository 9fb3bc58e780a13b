// The off-road ground as its layout describes it: heights and ground layers where the bus
// drives, the water it must not, and the shipped map's stations on open, level track.
#include <gtest/gtest.h>

#include "content/maps/OffroadMap.h"
#include "content/passengers/StationLayout.h"
#include "platform/core/ContentFault.h"
#include "platform/core/Resources.h"

namespace kb {
namespace {

using content::OffroadGround;
using content::OffroadMap;

// A 200 m square: a hill beside an east-west track, a mud patch on the track, a river
// crossing it north-south with a ford on the track, a station pad on the hill's far side.
OffroadMap SmallMap() {
  OffroadMap map;
  map.corner = {0.f, 0.f};
  map.size = {200.f, 200.f};
  map.rim = {20.f, 10.f};
  map.trackGrade = 0.4f;
  map.padRadius = 10.f;
  map.hills = {{{60.f, 120.f}, 20.f, 10.f}, {{60.f, 60.f}, 15.f, 8.f}, {{12.f, 170.f}, 15.f, 8.f}};
  map.tracks = {{"dirt", 8.f, {{0.f, 100.f}, {200.f, 100.f}}}};
  map.mud = {{{30.f, 100.f}, 6.f}};
  map.river.points = {{150.f, 20.f}, {150.f, 180.f}};
  map.river.fords = {{150.f, 100.f}};
  return map;
}

TEST(OffroadGround, HeightsFollowHillsTracksPadsRimAndWater) {
  const OffroadMap map = SmallMap();
  const OffroadGround ground(map, {{60.f, 60.f}});
  const float hillside = ground.Height(60.f, 112.f);
  struct Case {
    const char* where;
    float x, z, low, high;
  } cases[] = {
      {"hilltop", 60.f, 120.f, 9.f, 10.5f},
      // The track climbs part of the hill and is level across.
      {"track beside the hill", 60.f, 100.f, 0.4f * 3.6f, 0.4f * 4.2f},
      {"station pad on a hill", 60.f, 60.f, -0.01f, 0.01f},
      {"deep river", 150.f, 40.f, -map.river.depth - 0.01f, -map.river.depth + 0.5f},
      {"ford", 150.f, 100.f, -map.river.fordDepth - 0.01f, -map.river.fordDepth + 0.3f},
      {"east rim", 200.f, 40.f, 9.9f, 10.1f},
      {"west edge, the city's level", 0.f, 40.f, -0.01f, 0.01f},
      // The seam with the city stays at its level under a hill and where the rim begins.
      {"west edge under a hill", 0.f, 170.f, -0.01f, 0.01f},
      {"west end of the north rim", 0.f, 199.f, -0.01f, 0.01f},
      {"the hill past the seam", 30.f, 170.f, 1.5f, 8.f},
  };
  for (const Case& c : cases) {
    const float h = ground.Height(c.x, c.z);
    EXPECT_GE(h, c.low) << c.where;
    EXPECT_LE(h, c.high) << c.where;
  }
  EXPECT_NEAR(ground.Height(60.f, 98.f), ground.Height(60.f, 102.f), 0.05f);
  EXPECT_GT(hillside, ground.Height(60.f, 100.f) + 1.f);
}

TEST(OffroadGround, LayersGiveTheWheelsDirtMudAndGrass) {
  const OffroadMap map = SmallMap();
  const OffroadGround ground(map, {});
  struct Case {
    const char* where;
    float x, z;
    int layer;  // the one the ground table picks: weight above one half
  } cases[] = {
      {"track", 90.f, 100.f, content::kDirtLayer},
      {"mud on the track", 30.f, 101.f, content::kMudLayer},
      {"ford", 150.f, 100.f, content::kGravelLayer},
      {"river bank", 150.f, 60.f, content::kMudLayer},
      {"meadow", 100.f, 40.f, content::kGrassLayer},
      {"steep ground", 100.f, 40.f, content::kDirtLayer},
  };
  for (const Case& c : cases) {
    const float slope = std::string(c.where) == "steep ground" ? 1.2f : 0.f;
    const auto w = ground.Weights(c.x, c.z, slope);
    float sum = 0.f;
    for (float v : w) sum += v;
    EXPECT_NEAR(sum, 1.f, 1e-4f) << c.where;
    EXPECT_GT(w[static_cast<std::size_t>(c.layer)], 0.5f) << c.where;
  }
}

TEST(OffroadMapReading, RefusesTracksTheBuilderCannotLay) {
  const struct {
    const char* json;
    const char* fault;
  } cases[] = {
      {R"({"tracks": [{"surface": "tarmac", "points": [[0, 0], [1, 1]]}]})", "neither \"dirt\" nor \"gravel\""},
      {R"({"tracks": [{"points": [[0, 0]]}]})", "at least two points"},
      {R"({"size": [0, 10]})", "size must be positive"},
      {R"({"hills": [{"radius": 0}]})", "radius"},
  };
  for (const auto& c : cases) {
    try {
      Resources::Parse<OffroadMap>("maps/test", c.json);
      ADD_FAILURE() << c.json << " was read";
    } catch (const ContentFault& fault) {
      EXPECT_NE(std::string(fault.what()).find(c.fault), std::string::npos) << fault.what();
    }
  }
}

// Every station and start pose on the off-road map stands on a track, on level ground, clear
// of the water: where the bus stops, the boarding walkers wait and the level begins.
TEST(OffroadMapShipped, StationsAndStartsStandOnLevelTrackClearOfWater) {
  const auto map = Resources::LoadCopy<OffroadMap>(content::kOffroadMapAsset);
  const auto layout = Resources::LoadCopy<content::StationLayout>(content::kStationLayoutAsset);
  std::vector<content::MapPoint> points;
  const OffroadGround bounds(map, {});
  for (const auto& level : layout.levels)
    for (const auto& s : level.stations)
      if (bounds.Inside(s.position[0], s.position[2])) points.push_back({s.position[0], s.position[2]});
  ASSERT_GT(points.size(), 40u);
  const OffroadGround ground(map, points);
  for (const auto& p : points) {
    const std::string where = std::to_string(p[0]) + ", " + std::to_string(p[1]);
    EXPECT_LT(ground.TrackDistance(p[0], p[1]), 0.f) << where;
    EXPECT_GT(ground.WaterDistance(p[0], p[1]), 8.f) << where;
    EXPECT_NEAR(ground.Height(p[0], p[1]), 0.f, 0.05f) << where;
  }
}

}  // namespace
}  // namespace kb
