#pragma once
// Where each level's stations are: assets/levels/Stations.json, one entry per level in level
// order, each a list of stations in the order they are driven to. A station's position is
// where the bus's nose meets its trigger volume, on the bus's lane; its heading is the
// bus's heading there (degrees about y), and the bay, shelter and waiting walkers are on
// the right of it.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace kb::content {

struct StationPlace {
  std::string tag;   // the route's station tag: "Pickup", "Pick_2", ..., "FinalDrop", "Final"
  std::string name;  // shown on the HUD
  std::array<float, 3> position{0.f, 0.f, 0.f};
  float heading = 0.f;
};
KB_JSON_READER(StationPlace);

struct LevelStations {
  std::vector<StationPlace> stations;
  // Who waits, in boarding order: each a name of the seating's character table.
  std::vector<std::string> walkers;
};
KB_JSON_READER(LevelStations);

struct StationLayout {
  std::vector<LevelStations> levels;
};
KB_JSON_READER(StationLayout);

inline constexpr const char* kStationLayoutAsset = "levels/Stations";

}  // namespace kb::content
