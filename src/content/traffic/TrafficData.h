#pragma once
// The traffic and the farm work of each map: assets/levels/Traffic.json, read as TrafficData.
//
//   kinds     the traffic vehicles' kinds: model, body size, scene speed
//   maps      per map: the levels it serves, the lane shape, the two traffic paths as
//             centre-line corners round a block (driven clockwise, so every turn is to the
//             right), the vehicles (0-3 start on the first path, the rest on the second),
//             the crop fields and the harvester's paint
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace kb::content {

struct TrafficKind {
  std::string model;                         // under assets/models/, without .glb
  std::array<float, 3> size{1.8f, 1.5f, 4.5f};  // m: width, height, length of the body
  float speed = 7.f;                         // m/s until its first stop
};
KB_JSON_READER(TrafficKind);

struct TrafficVehicleData {
  std::string kind;                        // a key of `kinds`
  std::array<float, 3> paint{1.f, 1.f, 1.f};  // linear RGB for the model's "Paint"
};
KB_JSON_READER(TrafficVehicleData);

struct CropFieldData {
  std::array<float, 4> rect{0.f, 0.f, 0.f, 0.f};  // [x0, z0, x1, z1], world m
  float spacing = 2.f;                             // m between tufts
};
KB_JSON_READER(CropFieldData);

struct MapTrafficData {
  std::array<int, 2> levels{1, 1};  // first and last level played on the map
  float laneOffset = 3.5f;
  float cornerRadius = 6.f;
  std::vector<std::vector<std::array<float, 2>>> paths;  // two loops of [x, z] corners
  std::vector<TrafficVehicleData> vehicles;
  std::vector<CropFieldData> fields;
  std::array<float, 3> harvesterPaint{0.2f, 0.5f, 0.15f};
};
KB_JSON_READER(MapTrafficData);

struct TrafficData {
  std::map<std::string, TrafficKind> kinds;
  std::map<std::string, MapTrafficData> maps;
};
KB_JSON_READER(TrafficData);

inline constexpr const char* kTrafficAsset = "levels/Traffic";

// The map `level` is played on; none (nullptr) for a level no map lists.
const MapTrafficData* MapOfLevel(const TrafficData& data, int level);

}  // namespace kb::content
