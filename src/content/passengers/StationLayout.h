#pragma once
// Where each level's stations are: assets/levels/Stations.json, one entry per level in level
// order, each a list of stations in the order they are driven to. A station's position is
// where the bus's nose meets its trigger volume, on the bus's lane; its heading is the
// bus's heading there (degrees about y), and the bay, shelter and waiting walkers are on
// the right of it.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace kb {
class Scene;
}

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
};
KB_JSON_READER(LevelStations);

struct StationLayout {
  std::vector<LevelStations> levels;
};
KB_JSON_READER(StationLayout);

inline constexpr const char* kStationLayoutAsset = "levels/Stations";

// The middle of the station's trigger volume: 3 m on from where the bus's nose meets it,
// 1.5 m up.
Vec3 StationVolumeCentre(const StationPlace& place);

// The stations of `level` in driving order; none (with the reason logged) when the layout
// cannot be read or has no entry for the level.
std::vector<StationPlace> StationsOf(int level);

// How many of `level`'s stations in `scene` have started their sequence: the route
// controller hides a station's trigger as it starts it.
int StationsServed(const Scene& scene, int level);

}  // namespace kb::content
