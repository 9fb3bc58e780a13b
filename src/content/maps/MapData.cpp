/*
 * Keeps map values within the limits the scene builders and road queries count on, lists each
 * struct's fields for JSON, and answers geometric questions about a loaded map. The CheckRanges
 * overloads take one struct at a time and do no cross-checks between roads, junctions and
 * buildings. The queries work on the ground plane and hold no state: OnOpenRoad starts from
 * NearestRoad's hit, then lets junctions, blocks, buildings and parked cars overrule it.
 */
#include "content/maps/MapData.h"

#include <cmath>

#include "platform/core/Json.h"

namespace kb::content {

void CheckRanges(const MapRoad& road) {
  json_detail::RequireRange("MapRoad", "width", road.width, 2.f, 40.f);
  json_detail::RequireRange("MapRoad", "lanes", road.lanes, 1, 6);
  json_detail::RequireRange("MapRoad", "pavement", road.pavement, 0.f, 12.f);
  // Two points make the first segment: NearestRoad counts n - 1 of them in unsigned arithmetic,
  // which would wrap for an empty list.
  if (road.points.size() < 2) throw ContentFault("MapRoad '" + road.name + "' needs at least two points");
  if (road.markings != "dashed" && road.markings != "solid" && road.markings != "none")
    throw ContentFault("MapRoad '" + road.name + "': markings must be dashed, solid or none, not '" + road.markings +
                       "'");
}
void CheckRanges(const MapJunction& j) {
  json_detail::RequireRange("MapJunction", "radius", j.radius, 1.f, 60.f);
  // Leaves a ring at least 4 m wide around an island: radius 7 allows one up to 3. Below radius 4
  // the limit stays at 0 instead of going negative.
  json_detail::RequireRange("MapJunction", "island", j.island, 0.f, j.radius - 4.f < 0.f ? 0.f : j.radius - 4.f);
}
void CheckRanges(const MapBuilding& b) {
  json_detail::RequireRange("MapBuilding", "bays", b.bays, 1, 20);
  json_detail::RequireRange("MapBuilding", "depth", b.depth, 1, 20);
  json_detail::RequireRange("MapBuilding", "floors", b.floors, 1, 30);
  if (b.style != "plaster" && b.style != "brick" && b.style != "glass")
    throw ContentFault("MapBuilding: style must be plaster, brick or glass, not '" + b.style + "'");
  if (b.roof != "flat" && b.roof != "plant" && !(b.roof == "pitched" && b.depth == 2))
    throw ContentFault("MapBuilding: roof must be flat, plant, or pitched on a building 2 bays deep, not '" + b.roof +
                       "'");
}
void CheckRanges(const MapBlock& b) {
  if (b.kind != "pavement" && b.kind != "park")
    throw ContentFault("MapBlock: kind must be pavement or park, not '" + b.kind + "'");
  // Strict comparisons refuse a rect of zero width or depth as well as swapped corners.
  if (!(b.rect[2] > b.rect[0] && b.rect[3] > b.rect[1])) throw ContentFault("MapBlock: rect needs x0 < x1 and z0 < z1");
}
void CheckRanges(const MapSignalCycle& c) {
  json_detail::RequireRange("MapSignalCycle", "green", c.green, 1.f, 600.f);
  json_detail::RequireRange("MapSignalCycle", "amber", c.amber, 0.f, 60.f);
  json_detail::RequireRange("MapSignalCycle", "allRed", c.allRed, 0.f, 60.f);
}
void CheckRanges(const MapTrafficLight& l) { json_detail::RequireRange("MapTrafficLight", "phase", l.phase, 0, 1); }
void CheckRanges(const MapProp& p) { json_detail::RequireRange("MapProp", "scale", p.scale, 0.05f, 20.f); }

KB_JSON_FIELDS(MapRoad, name, points, width, lanes, markings, kerbs, pavement, barriers, loop)
KB_JSON_FIELDS(MapJunction, position, radius, island, lights, cycleOffset, crossings)
KB_JSON_FIELDS(MapBuilding, position, heading, bays, depth, floors, style, roof, shops, color)
KB_JSON_FIELDS(MapProp, model, position, heading, scale)
KB_JSON_FIELDS(MapBlock, rect, kind)
KB_JSON_FIELDS(MapParkedCar, model, position, heading, paint)
KB_JSON_FIELDS(MapWater, rect, level)
KB_JSON_FIELDS(MapBridge, from, to, width)
KB_JSON_FIELDS(MapWall, from, to)
KB_JSON_FIELDS(MapSignalCycle, green, amber, allRed)
KB_JSON_FIELDS(MapTrafficLight, model, position, heading, stopLine, phase)
KB_JSON_FIELDS(MapData, name, bounds, ground, roads, junctions, buildings, props, blocks, parkedCars, water, bridges, walls,
               streetLights, trafficLights, signalCycle)

namespace maps {

Vec3 At(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }
// The pair is x and z, so its second number lands in the third component.
Vec3 AtGround(const std::array<float, 2>& p, float y) { return {p[0], y, p[1]}; }

// Heading 0 has the lamps facing +z, so the result is -z.
Vec3 StoppedTrafficDirection(const MapTrafficLight& light) {
  return Euler(0.f, light.heading + 180.f, 0.f) * Vec3(0.f, 0.f, 1.f);
}

// Heights are ignored, and on a tie the earlier road stays. Without any usable segment the hit
// keeps a null road. The road pointer refers into `map`, so it lasts only as long as that list is
// left alone.
RoadHit NearestRoad(const MapData& map, float x, float z) {
  RoadHit best;
  const Vec3 q{x, 0.f, z};
  for (const MapRoad& road : map.roads) {
    const std::size_t n = road.points.size();
    // A loop has one more segment, from the last point back to the first; the modulo below wraps
    // the index for it.
    const std::size_t segments = road.loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      Vec3 a = At(road.points[i]), b = At(road.points[(i + 1) % n]);
      a.y = b.y = 0.f;
      const Vec3 ab = b - a;
      const float len2 = glm::dot(ab, ab);
      // A repeated point gives no direction and would divide by zero below.
      if (len2 <= 0.f) continue;
      // Clamping measures to the segment's end when the point lies past it: from (0, 0) to (0,
      // 10), the point (3, 14) gives 1.4, cut to 1, and a distance of 5.
      const float t = std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f);
      const float d = glm::length(q - (a + ab * t));
      if (d < best.across) best = {&road, d, ab / std::sqrt(len2)};
    }
  }
  return best;
}

namespace {
// Inside a footprint turned by `heading` about its middle, grown by `margin`.
bool InFootprint(std::array<float, 2> middle, float heading, float halfWidth, float halfDepth, float x, float z,
                 float margin) {
  // Turning the offset back by the heading lines the footprint up with the axes, so two plain
  // comparisons are enough.
  const Vec3 local = glm::inverse(Euler(0.f, heading, 0.f)) * Vec3{x - middle[0], 0.f, z - middle[1]};
  return std::abs(local.x) <= halfWidth + margin && std::abs(local.z) <= halfDepth + margin;
}
}  // namespace

bool OnOpenRoad(const MapData& map, float x, float z) {
  const RoadHit hit = NearestRoad(map, x, z);
  bool paved = hit.road && hit.across <= hit.road->width * 0.5f;
  for (const MapJunction& j : map.junctions) {
    const float d = std::hypot(x - j.position[0], z - j.position[1]);
    if (d <= j.radius && d >= j.island) paved = true;
    // An island rules the point out even where a road's width covers it. With island 0 this never
    // holds, and the whole disc counts as paved.
    if (d < j.island) return false;
  }
  if (!paved) return false;
  for (const MapBlock& b : map.blocks)
    if (x > b.rect[0] && x < b.rect[2] && z > b.rect[1] && z < b.rect[3]) return false;
  // Half of a 3 m bay is 1.5: 4 bays reach 6 m from the middle, 7 m with the margin.
  for (const MapBuilding& b : map.buildings)
    if (InFootprint(b.position, b.heading, b.bays * 1.5f, b.depth * 1.5f, x, z, 1.f)) return false;
  for (const MapParkedCar& car : map.parkedCars)
    if (InFootprint(car.position, car.heading, 1.f, 2.3f, x, z, 0.5f)) return false;
  return true;
}

}  // namespace maps
}  // namespace kb::content
