#pragma once
// The off-road map's layout: assets/maps/offroad.json, read field by field (see docs/maps.md).
// The terrain is described, not stored: hills, tracks, a river with its fords, lakes and a
// ravine shape a heightfield, and the same features paint its four ground layers, so the
// wheels find dirt on the tracks and mud in the patches and fords through the texture weights.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace kb::content {

using MapPoint = std::array<float, 2>;  // world x, z in m

// The terrain's layers, in the order of its texture weights (the ground table's
// terrainSplatMapIndex maps them to grass, dirt, mud and the hard gravel of the link road).
enum OffroadLayer : int { kGrassLayer = 0, kDirtLayer = 1, kMudLayer = 2, kGravelLayer = 3, kOffroadLayers = 4 };

struct OffroadHill {
  MapPoint at{0.f, 0.f};
  float radius = 40.f;  // m where the bump has fallen to 1/e
  float height = 5.f;
};
KB_JSON_READER(OffroadHill);

struct OffroadTrack {
  std::string surface = "dirt";  // "dirt" or "gravel"
  float width = 9.f;
  std::vector<MapPoint> points;
};
KB_JSON_READER(OffroadTrack);

struct OffroadPatch {
  MapPoint at{0.f, 0.f};
  float radius = 8.f;
};
KB_JSON_READER(OffroadPatch);

struct OffroadRiver {
  float width = 14.f;
  float depth = 3.f;         // bed below the map's base level
  float fordDepth = 0.9f;    // bed at a ford
  float fordLength = 12.f;   // m of shallow bed along the river at each ford
  std::vector<MapPoint> points;
  std::vector<MapPoint> fords;
};
KB_JSON_READER(OffroadRiver);

struct OffroadRavine {
  MapPoint from{0.f, 0.f}, to{0.f, 0.f};
  float width = 16.f;
  float depth = 7.f;
};
KB_JSON_READER(OffroadRavine);

struct OffroadRim {
  float width = 30.f;   // m over which the ground rises toward the rim
  float height = 12.f;  // at the very edge
};
KB_JSON_READER(OffroadRim);

struct OffroadScatter {
  int seed = 1;
  int trees = 200;
  int rimTrees = 300;   // in the rim band, where they close the view
  int rocks = 40;
  int bushes = 80;
  float clearance = 9.f;  // m kept free beside tracks, water and stations
};
KB_JSON_READER(OffroadScatter);

struct OffroadField {
  MapPoint min{0.f, 0.f}, max{0.f, 0.f};
  float spacing = 2.5f;  // m between wheat tufts
};
KB_JSON_READER(OffroadField);

// A country building: one of the farm models, set on the ground at `at`, its front facing
// `heading`.
struct OffroadBuilding {
  std::string model = "farm/farmhouse";  // under assets/models/, without .glb
  MapPoint at{0.f, 0.f};
  float heading = 0.f;
  std::array<float, 3> wall{0.9f, 0.86f, 0.76f};  // tint of its rendered walls ("Wall Paint")
};
KB_JSON_READER(OffroadBuilding);

// A fenced garden with shrubs and a tree; its gate is in the side facing its village's
// first building.
struct OffroadGarden {
  MapPoint min{0.f, 0.f}, max{0.f, 0.f};
};
KB_JSON_READER(OffroadGarden);

// The houses and farm buildings around a station, drawn as one merged mesh.
struct OffroadVillage {
  std::string name;
  std::vector<OffroadBuilding> buildings;
  std::vector<OffroadGarden> gardens;
};
KB_JSON_READER(OffroadVillage);

struct OffroadMap {
  MapPoint corner{200.f, -230.f};  // the grid's lowest x, z
  MapPoint size{440.f, 460.f};
  float cell = 2.f;                // m between height samples
  float floor = -8.f;              // the lowest ground the grid can hold
  float ceiling = 30.f;
  float water = -0.6f;             // the water surface of river, lakes and ravine
  float trackGrade = 0.4f;         // how much of the hills a track climbs
  float padRadius = 18.f;          // flat ground around a station
  std::array<std::array<float, 3>, kOffroadLayers> colours{};
  OffroadRim rim;
  std::vector<OffroadHill> hills;
  std::vector<OffroadTrack> tracks;
  std::vector<OffroadPatch> mud;
  OffroadRiver river;
  std::vector<OffroadPatch> lakes;
  std::vector<OffroadRavine> ravines;
  OffroadScatter scatter;
  std::vector<OffroadField> fields;
  std::vector<OffroadVillage> villages;
};
KB_JSON_READER(OffroadMap);

inline constexpr const char* kOffroadMapAsset = "maps/offroad";

// The ground the layout describes, sampled anywhere on the map. `stations` are the points
// kept flat for the stations (world x, z).
class OffroadGround {
 public:
  OffroadGround(const OffroadMap& map, std::vector<MapPoint> stations);

  float Height(float x, float z) const;
  // The layer weights (summing to 1) where the ground rises `slope` m per m.
  std::array<float, kOffroadLayers> Weights(float x, float z, float slope) const;
  // Distance to the nearest track's edge (negative on it).
  float TrackDistance(float x, float z) const;
  // Distance to the nearest water or ravine edge (negative in it).
  float WaterDistance(float x, float z) const;
  float StationDistance(float x, float z) const;
  bool Inside(float x, float z) const;

 private:
  float Hills(float x, float z) const;
  float SeamShare(float x) const;  // 0 at the west edge (the seam with the city), 1 a band east of it
  const OffroadMap& map_;
  std::vector<MapPoint> stations_;
};

}  // namespace kb::content
