#pragma once
// What stands round the menu's turntable: the depot's forecourt, its kerbs and the street
// behind (buildings from the kit and street furniture), read from assets/menu/stage.json so
// the staging is tuned without a rebuild.
#include <array>
#include <vector>

#include "content/maps/MapData.h"
#include "platform/core/Resources.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

struct MenuBackdrop {
  std::array<float, 3> forecourt{0.33f, 0.34f, 0.36f};  // the apron's colour
  std::array<float, 3> paving{0.62f, 0.61f, 0.58f};     // the pavements' colour
  std::vector<std::array<float, 4>> pavements;          // x0, z0, x1, z1: slabs a kerb high
  std::vector<std::array<float, 4>> markings;           // x0, z0, x1, z1: white lines on the apron
  std::vector<MapBuilding> buildings;
  std::vector<MapProp> props;
};
KB_JSON_READER(MenuBackdrop);

inline constexpr const char* kMenuBackdropAsset = "menu/stage";

// Builds the backdrop under `parent`; an unreadable asset has been logged and leaves the
// forecourt bare.
void BuildMenuBackdrop(Scene& scene, Transform& parent, const MenuBackdrop& backdrop);

}  // namespace kb::content
