#pragma once
// A map's layout as data: assets/maps/<name>.json, read with the game's field names (see
// docs/maps.md for the format). Positions are in the map's own frame (x right, y up,
// z forward, metres), headings in degrees about y (0 faces +z). The scene builders read it;
// the level validator asks it whether a pose is on open road.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace kb::content {

// A road: its centre line through `points` ([x, y, z], y lifts it, e.g. over a bridge).
struct MapRoad {
  std::string name;
  std::vector<std::array<float, 3>> points;
  float width = 7.f;             // m, kerb to kerb
  int lanes = 2;                 // lanes across the whole width
  std::string markings = "dashed";  // centre line: "dashed", "solid" or "none"
  bool kerbs = true;             // raised kerbs and pavements along both edges
  float pavement = 3.f;          // m, each side
  bool barriers = false;         // crash barriers instead of pavements (bridges, the link road)
  bool loop = false;             // the last point joins the first (a roundabout's ring)
};

// Where roads meet: a paved disc (or a ring around an island) without kerbs across it.
struct MapJunction {
  std::array<float, 2> position{0.f, 0.f};  // x, z
  float radius = 7.f;
  float island = 0.f;          // > 0: a roundabout's planted centre of this radius
  bool lights = false;         // traffic lights on its corners (see MapTrafficLight)
  float cycleOffset = 0.f;     // s into the lights' cycle at the level's start
  bool crossings = true;       // zebra crossings on each arm
};

// A building on a 3 m grid: `bays` along its front, `depth` bays back, `floors` storeys.
struct MapBuilding {
  std::array<float, 2> position{0.f, 0.f};  // the middle of its footprint
  float heading = 0.f;                      // its front faces this way
  int bays = 4, depth = 4, floors = 3;
  std::string style = "plaster";  // "plaster", "brick" or "glass"
  std::string roof = "flat";      // "flat", "pitched" (depth 2 only) or "plant"
  bool shops = false;             // shopfronts along the ground floor of the front
  std::array<float, 3> color{0.8f, 0.76f, 0.68f};  // the render's paint (plaster only)
};

// A model placed as it is: "street/bench", "street/tree_broadleaf", ...
struct MapProp {
  std::string model;
  std::array<float, 3> position{0.f, 0.f, 0.f};
  float heading = 0.f;
  float scale = 1.f;
};

// A city block between roads: a raised slab whose edge is the kerb. "pavement" is paved,
// "park" is grass inside a paved rim (its trees and benches are props).
struct MapBlock {
  std::array<float, 4> rect{0.f, 0.f, 10.f, 10.f};  // x0, z0, x1, z1
  std::string kind = "pavement";
};

// A traffic vehicle standing at the kerb, tinted.
struct MapParkedCar {
  std::string model = "traffic/car";
  std::array<float, 2> position{0.f, 0.f};
  float heading = 0.f;
  std::array<float, 3> paint{0.6f, 0.1f, 0.1f};
};

// Water, drawn at `level` over the rectangle; the ground is cut away under it.
struct MapWater {
  std::array<float, 4> rect{0.f, 0.f, 10.f, 10.f};
  float level = -1.2f;  // m; nothing holds a bus under it: it sinks into the fail volume
};

// A deck carrying a road over water: parapets along both sides from `from` to `to`.
struct MapBridge {
  std::array<float, 2> from{0.f, 0.f}, to{0.f, 10.f};  // x, z of the deck's ends on its centre line
  float width = 14.f;                                  // m between the parapets
};

// A crash barrier from `from` to `to` (road ends, the rim): solid to the bus.
struct MapWall {
  std::array<float, 2> from{0.f, 0.f}, to{10.f, 0.f};
};

// The cycle every lit junction runs: each of its two groups of approaches in turn shows
// green, then amber, then both are red for `allRed` before the other group's green.
struct MapSignalCycle {
  float green = 12.f, amber = 3.f, allRed = 2.f;  // s
};

// A traffic light on a junction's corner, facing the traffic it stops; that traffic waits
// at `stopLine`. It belongs to the lit junction nearest its stop line.
struct MapTrafficLight {
  std::string model = "street/traffic_light";
  std::array<float, 3> position{0.f, 0.f, 0.f};
  float heading = 0.f;                     // the way the lamps face; the traffic drives the other way
  std::array<float, 2> stopLine{0.f, 0.f};  // [x, z]: the middle of that traffic's lane at the line
  int phase = 0;                           // 0 or 1: approaches of one phase share their green
};

struct MapData {
  std::string name;
  std::array<float, 4> bounds{-200.f, -200.f, 200.f, 200.f};  // x0, z0, x1, z1 of the playable ground
  std::array<float, 3> ground{0.38f, 0.5f, 0.31f};             // its colour
  std::vector<MapRoad> roads;
  std::vector<MapJunction> junctions;
  std::vector<MapBuilding> buildings;
  std::vector<MapProp> props;
  std::vector<MapBlock> blocks;
  std::vector<MapParkedCar> parkedCars;
  std::vector<MapWater> water;
  std::vector<MapBridge> bridges;
  std::vector<MapWall> walls;
  std::vector<MapProp> streetLights;   // lit at dusk
  std::vector<MapTrafficLight> trafficLights;
  MapSignalCycle signalCycle;
};
KB_JSON_READER(MapRoad);
KB_JSON_READER(MapJunction);
KB_JSON_READER(MapBuilding);
KB_JSON_READER(MapProp);
KB_JSON_READER(MapBlock);
KB_JSON_READER(MapParkedCar);
KB_JSON_READER(MapWater);
KB_JSON_READER(MapBridge);
KB_JSON_READER(MapWall);
KB_JSON_READER(MapSignalCycle);
KB_JSON_READER(MapTrafficLight);
KB_JSON_READER(MapData);

// Placement helpers shared by both maps' builders and the validator.
namespace maps {

Vec3 At(const std::array<float, 3>& p);
Vec3 AtGround(const std::array<float, 2>& p, float y = 0.f);

// The nearest point of a road's centre line to (x, z), its distance across and the line's
// direction there.
struct RoadHit {
  const MapRoad* road = nullptr;
  float across = 1e9f;  // m from the centre line
  Vec3 direction{0.f, 0.f, 1.f};
};
RoadHit NearestRoad(const MapData& map, float x, float z);

// The way the traffic a light stops drives (on the ground, unit length): toward its lamps.
Vec3 StoppedTrafficDirection(const MapTrafficLight& light);
inline constexpr float kStopLineHalfWidth = 3.3f;  // m: a stop line spans its lane

inline constexpr float kKerbHeight = 0.16f;  // m, blocks and pavements above the road

// On a road's carriageway (or a junction's disc), clear of every building and parked car.
bool OnOpenRoad(const MapData& map, float x, float z);

}  // namespace maps
}  // namespace kb::content
