#pragma once
// What the passenger route needs on the player's bus: the kneeling body and door leaves
// driven by animators, nine seat volumes, the seated figure of every character at its seat
// with its drop-off volume, and the camera spots of the station cut-scenes and the interior
// view posed to show the doors and the aisle.
//
// Bus-relative places (root frame, +x the door side): walkers board by the front door and
// take the window seat of their character, door-side seats for the first half of the table.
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
  std::vector<Ref<Animator>> body;   // the kneeling body, the front axle's extra drop
  std::vector<Ref<GameObject>> sittingCubes;
  std::vector<Ref<GameObject>> seatedFigures;  // by character
};

BusPassengerParts BuildBusPassengerParts(Scene& scene, const CityBus& bus);

// The way from outside the front door, up its step and along the aisle to the character's
// seat, in the bus's frame.
std::vector<Vec3> WayToSeat(const CityBus& bus, int character);

}  // namespace kb::content
