#include "content/maps/OffroadMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Json.h"

namespace kb::content {

KB_JSON_FIELDS(OffroadHill, at, radius, height)
KB_JSON_FIELDS(OffroadTrack, surface, width, points)
KB_JSON_FIELDS(OffroadPatch, at, radius)
KB_JSON_FIELDS(OffroadRiver, width, depth, fordDepth, fordLength, points, fords)
KB_JSON_FIELDS(OffroadRavine, from, to, width, depth)
KB_JSON_FIELDS(OffroadRim, width, height)
KB_JSON_FIELDS(OffroadScatter, seed, trees, rimTrees, rocks, bushes, clearance)
KB_JSON_FIELDS(OffroadField, min, max, spacing)
KB_JSON_FIELDS(OffroadBuilding, model, at, heading, wall)
KB_JSON_FIELDS(OffroadGarden, min, max)
KB_JSON_FIELDS(OffroadVillage, name, buildings, gardens)
void CheckRanges(const OffroadMap& map) {
  if (map.size[0] <= 0.f || map.size[1] <= 0.f || map.cell <= 0.f || map.size[0] / map.cell > 1024.f ||
      map.size[1] / map.cell > 1024.f)
    throw ContentFault("OffroadMap: size must be positive and at most 1024 cells a side");
  if (map.ceiling <= map.floor) throw ContentFault("OffroadMap: ceiling must lie above floor");
  for (const OffroadHill& hill : map.hills)
    if (hill.radius <= 0.f) throw ContentFault("OffroadMap: a hill's radius must be positive");
  for (const OffroadTrack& track : map.tracks) {
    if (track.points.size() < 2) throw ContentFault("OffroadMap: a track needs at least two points");
    if (track.surface != "dirt" && track.surface != "gravel")
      throw ContentFault(fmt::format("OffroadMap: track surface \"{}\" is neither \"dirt\" nor \"gravel\"", track.surface));
  }
  for (const OffroadVillage& village : map.villages)
    for (const OffroadGarden& garden : village.gardens)
      if (!(garden.max[0] > garden.min[0] && garden.max[1] > garden.min[1]))
        throw ContentFault(fmt::format("OffroadMap: a garden of {} needs min below max on both axes", village.name));
  if (map.river.points.size() == 1) throw ContentFault("OffroadMap: the river needs at least two points");
}

KB_JSON_FIELDS(OffroadMap, corner, size, cell, floor, ceiling, water, trackGrade, padRadius, colours, rim, hills, tracks,
               mud, river, lakes, ravines, scatter, fields, villages)

namespace {

struct Projection {
  float distance = std::numeric_limits<float>::infinity();
  MapPoint point{0.f, 0.f};
};

// The length of (dx, dz), the value std::hypot gives for finite floats (the sum of squares
// in double cannot overflow or lose the result), without its library call: the ground is
// sampled many thousands of times over for every build of the map.
float Length(float dx, float dz) {
  return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
}

Projection Project(const std::vector<MapPoint>& line, float x, float z) {
  Projection best;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const float ax = line[i][0], az = line[i][1], dx = line[i + 1][0] - ax, dz = line[i + 1][1] - az;
    const float length2 = dx * dx + dz * dz;
    const float t = length2 > 0.f ? std::clamp(((x - ax) * dx + (z - az) * dz) / length2, 0.f, 1.f) : 0.f;
    const MapPoint p{ax + t * dx, az + t * dz};
    const float d = Length(x - p[0], z - p[1]);
    if (d < best.distance) best = {d, p};
  }
  return best;
}

float Distance(MapPoint a, float x, float z) { return Length(x - a[0], z - a[1]); }

// 0 at `edge0`, 1 at `edge1`, smooth between (either order).
float Smooth(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

constexpr float kBank = 9.f;       // m over which a track's bed meets the hillside
constexpr float kSeamBand = 24.f;  // m east of the west edge over which hills and rim sink to the city's level
constexpr float kRiverBank = 7.f;  // m of sloping bank beside the water

}  // namespace

OffroadGround::OffroadGround(const OffroadMap& map, std::vector<MapPoint> stations)
    : map_(map), stations_(std::move(stations)) {}

bool OffroadGround::Inside(float x, float z) const {
  return x >= map_.corner[0] && z >= map_.corner[1] && x <= map_.corner[0] + map_.size[0] &&
         z <= map_.corner[1] + map_.size[1];
}

float OffroadGround::StationDistance(float x, float z) const {
  // The least square and one root: the same as the least of the lengths, the root being monotonic.
  double nearest = std::numeric_limits<double>::infinity();
  for (const MapPoint& s : stations_) {
    const double dx = x - s[0], dz = z - s[1];
    nearest = std::min(nearest, dx * dx + dz * dz);
  }
  return static_cast<float>(std::sqrt(nearest));
}

float OffroadGround::Hills(float x, float z) const {
  float h = 0.f;
  for (const OffroadHill& hill : map_.hills) {
    const float d = Distance(hill.at, x, z) / hill.radius;
    h += hill.height * std::exp(-d * d);
  }
  return h * Smooth(map_.padRadius, map_.padRadius * 2.f, StationDistance(x, z)) * SeamShare(x);
}

float OffroadGround::SeamShare(float x) const { return Smooth(0.f, kSeamBand, x - map_.corner[0]); }

float OffroadGround::TrackDistance(float x, float z) const {
  float nearest = std::numeric_limits<float>::infinity();
  for (const OffroadTrack& track : map_.tracks)
    nearest = std::min(nearest, Project(track.points, x, z).distance - track.width * 0.5f);
  return nearest;
}

float OffroadGround::WaterDistance(float x, float z) const {
  float nearest = std::numeric_limits<float>::infinity();
  if (map_.river.points.size() >= 2)
    nearest = Project(map_.river.points, x, z).distance - map_.river.width * 0.5f;
  for (const OffroadPatch& lake : map_.lakes) nearest = std::min(nearest, Distance(lake.at, x, z) - lake.radius);
  for (const OffroadRavine& ravine : map_.ravines)
    nearest = std::min(nearest, Project({ravine.from, ravine.to}, x, z).distance - ravine.width * 0.5f);
  return nearest;
}

float OffroadGround::Height(float x, float z) const {
  float h = Hills(x, z);
  // The rim rises on every side but the west, where the map meets the city at its own level:
  // there the ground comes down to it, so the city's ground runs on without a step or a slit.
  const float toEdge = std::min({map_.corner[0] + map_.size[0] - x, z - map_.corner[1], map_.corner[1] + map_.size[1] - z});
  h += map_.rim.height * Smooth(map_.rim.width, 0.f, toEdge) * SeamShare(x);

  // Tracks run on a bed that climbs only part of the hills, cut into or banked up from the
  // slope beside them; where two meet the nearer edge wins.
  const OffroadTrack* nearest = nullptr;
  Projection onTrack;
  for (const OffroadTrack& track : map_.tracks) {
    const Projection p = Project(track.points, x, z);
    if (p.distance - track.width * 0.5f < onTrack.distance - (nearest ? nearest->width * 0.5f : 0.f)) {
      nearest = &track;
      onTrack = p;
    }
  }
  if (nearest && onTrack.distance < nearest->width * 0.5f + kBank) {
    const float bed = map_.trackGrade * Hills(onTrack.point[0], onTrack.point[1]);
    const float half = nearest->width * 0.5f;
    h = Mix(bed, h, Smooth(half, half + kBank, onTrack.distance));
  }

  // Water cuts through everything: the river (shallow at its fords), the lakes, the ravine.
  if (map_.river.points.size() >= 2) {
    const float d = Project(map_.river.points, x, z).distance, half = map_.river.width * 0.5f;
    float ford = std::numeric_limits<float>::infinity();
    for (const MapPoint& f : map_.river.fords) ford = std::min(ford, Distance(f, x, z));
    const float fordHalf = map_.river.fordLength * 0.5f;
    const float depth = Mix(map_.river.fordDepth, map_.river.depth, Smooth(fordHalf, fordHalf + 6.f, ford));
    // A rounded bed: deepest in the middle, the bank's foot at the edge.
    const float across = std::clamp(d / half, 0.f, 1.f);
    const float bed = -depth * (1.f - 0.6f * across * across);
    h = Mix(bed, h, Smooth(half, half + kRiverBank, d));
  }
  for (const OffroadPatch& lake : map_.lakes) {
    const float d = Distance(lake.at, x, z);
    h = Mix(-map_.river.depth, h, Smooth(lake.radius, lake.radius + kRiverBank, d));
  }
  for (const OffroadRavine& ravine : map_.ravines) {
    const float d = Project({ravine.from, ravine.to}, x, z).distance, half = ravine.width * 0.5f;
    // Sheer walls: a drop over two metres.
    h = Mix(-ravine.depth, h, Smooth(half, half + 2.f, d));
  }
  return std::clamp(h, map_.floor, map_.ceiling);
}

std::array<float, kOffroadLayers> OffroadGround::Weights(float x, float z, float slope) const {
  std::array<float, kOffroadLayers> w{};
  w[kGrassLayer] = 1.f;
  auto paint = [&](int layer, float amount) {
    if (amount <= 0.f) return;
    for (float& v : w) v *= 1.f - amount;
    w[layer] += amount;
  };
  for (const OffroadTrack& track : map_.tracks) {
    const float d = Project(track.points, x, z).distance - track.width * 0.5f;
    paint(track.surface == "gravel" ? kGravelLayer : kDirtLayer, Smooth(1.5f, -0.5f, d));
  }
  // Bare dirt where the ground is steep (the cliff tops and banks).
  paint(kDirtLayer, Smooth(0.45f, 0.8f, slope));
  // Ploughed soil under the wheat.
  for (const OffroadField& f : map_.fields)
    if (x >= f.min[0] && x <= f.max[0] && z >= f.min[1] && z <= f.max[1]) paint(kDirtLayer, 0.8f);
  for (const OffroadPatch& patch : map_.mud) paint(kMudLayer, Smooth(patch.radius, patch.radius * 0.7f, Distance(patch.at, x, z)));
  // The river's banks and bed are mud; a ford has a firm gravel bed, or no bus would climb out.
  if (map_.river.points.size() >= 2) {
    paint(kMudLayer, Smooth(map_.river.width * 0.5f + 3.f, map_.river.width * 0.5f + 1.f,
                            Project(map_.river.points, x, z).distance));
    const float reach = map_.river.fordLength * 0.5f + map_.river.width * 0.5f;
    for (const MapPoint& f : map_.river.fords) paint(kGravelLayer, Smooth(reach + 2.f, reach, Distance(f, x, z)));
  }
  return w;
}

}  // namespace kb::content
