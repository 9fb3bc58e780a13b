// Both shipped maps end nowhere a player sees a void: every city road ends in a junction,
// on another road, at a barrier across it, or (Main Avenue) runs on as the link road into
// the countryside; every off-road track ends on another track, in a turning space or at the
// link road's seam with the city.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "content/maps/MapData.h"
#include "content/maps/OffroadMap.h"
#include "platform/core/Resources.h"

namespace kb {
namespace {

using content::MapData;
using content::OffroadMap;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

TEST(MapEdges, EveryCityRoadEndsInAJunctionABarrierOrTheLinkRoad) {
  const auto map = Resources::LoadCopy<MapData>("maps/city");
  int ends = 0;
  for (const content::MapRoad& road : map.roads) {
    if (road.loop) continue;
    for (const auto* end : {&road.points.front(), &road.points.back()}) {
      ++ends;
      const Vec2 p{(*end)[0], (*end)[2]};
      bool closed = p.x >= map.bounds[2] - 0.5f;  // the link road runs on east of the city
      for (const auto& j : map.junctions)
        closed = closed || glm::length(p - Vec2(j.position[0], j.position[1])) <= j.radius + 12.f;
      for (const auto& w : map.walls)
        closed = closed || DistanceToSegment(p, {w.from[0], w.from[1]}, {w.to[0], w.to[1]}) < 6.f;
      for (const auto& other : map.roads)
        if (&other != &road)
          for (std::size_t i = 0; i + 1 < other.points.size(); ++i)
            closed = closed || DistanceToSegment(p, {other.points[i][0], other.points[i][2]},
                                                 {other.points[i + 1][0], other.points[i + 1][2]}) < other.width * 0.5f;
      EXPECT_TRUE(closed) << road.name << " ends open at " << p.x << ", " << p.y;
    }
  }
  EXPECT_GT(ends, 10);
}

TEST(MapEdges, EveryOffroadTrackEndsOnATrackInATurningSpaceOrAtTheSeam) {
  const auto map = Resources::LoadCopy<OffroadMap>(content::kOffroadMapAsset);
  for (std::size_t k = 0; k < map.tracks.size(); ++k) {
    const content::OffroadTrack& track = map.tracks[k];
    if (track.points.front() == track.points.back()) continue;  // a turning space itself
    for (const auto* end : {&track.points.front(), &track.points.back()}) {
      const Vec2 p{(*end)[0], (*end)[1]};
      bool closed = p.x <= map.corner[0] + 0.5f;  // where the city's roads take over
      for (std::size_t other = 0; other < map.tracks.size(); ++other) {
        if (other == k) continue;
        const auto& o = map.tracks[other];
        for (std::size_t i = 0; i + 1 < o.points.size(); ++i)
          closed = closed || DistanceToSegment(p, {o.points[i][0], o.points[i][1]}, {o.points[i + 1][0], o.points[i + 1][1]}) <=
                                 o.width * 0.5f + 0.5f;
      }
      EXPECT_TRUE(closed) << "track " << k << " ends open at " << p.x << ", " << p.y;
    }
  }
}

}  // namespace
}  // namespace kb
