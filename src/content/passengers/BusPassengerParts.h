#pragma once
// What the passenger route needs on the player's bus: kneeling body, door leaves and a
// boarding ramp driven by animators, an interior (seats, poles, floor), nine seat volumes,
// the seated figure of every character with its drop-off volume, and the camera spots of
// the station cut-scenes and the interior view posed to show the doors and the aisle.
//
// Bus-relative places (root frame, +x the door side): walkers board by the front door and
// take row `row` on their character's side.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {
class Animator;
class GameObject;
class Scene;
}  // namespace kb

namespace kb::content {

struct CityBus;

inline constexpr int kSeatRows = 9;

struct BusPassengerParts {
  std::vector<Ref<Animator>> doors;  // front, rear
  std::vector<Ref<Animator>> body;   // the kneeling body, the boarding ramp
  std::vector<Ref<GameObject>> sittingCubes;
  std::vector<Ref<GameObject>> seatedFigures;  // by character
};

BusPassengerParts BuildBusPassengerParts(Scene& scene, const CityBus& bus);

// Where a character sits (row and side follow from the character), and the way to it from
// outside the front door, in the bus's frame.
Vec3 SeatOf(int character);
std::vector<Vec3> WayToSeat(int character);

}  // namespace kb::content
