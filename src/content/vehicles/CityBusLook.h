#pragma once
// What the city bus looks like: its model from "models/city_bus" when that loads, else a body of
// boxes (tests and a damaged install still get a drivable bus). Either way the parts the bus
// works with come back by role, under the chassis; the wheels under `wheelModels`.
#include <array>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace kb::content {

inline constexpr const char* kCityBusModel = "models/city_bus";

struct CityBusLook {
  Transform* model = nullptr;             // the model's instance root; nullptr for the boxes
  std::array<GameObject*, 2> busParts{};  // the livery's paint, then the second paint
  GameObject* frontDoor = nullptr;
  GameObject* rearDoor = nullptr;
  GameObject* steeringWheel = nullptr;
  // Front left, front right, rear left, rear right, rear left inner, rear right inner.
  std::array<GameObject*, 6> wheels{};
};

// Names of the wheels' places, in the order of CityBusLook::wheels.
inline constexpr const char* kCityBusWheelNames[] = {"Front Left", "Front Right", "Rear Left",
                                                     "Rear Right", "Rear Left Inner", "Rear Right Inner"};

// The bus model alone (the menu's display buses), its primary paint in `paint`; nullptr when
// the model does not load (the fault is logged once).
GameObject* InstantiateCityBusModel(Scene& scene, Color paint, Transform* parent = nullptr);

// Something seated in the bus (a passenger on a seat node): whole only to an eye inside the
// cabin, its stand-in to every other view, and casting no shadow, like the furnishings. `bus`
// is the bus's root, in whose frame the cabin is laid out.
void SeatInCabin(GameObject& figure, const Transform& bus);

CityBusLook BuildCityBusLook(Scene& scene, Transform& chassis, Transform& wheelModels, Color paint, float wheelRadius);

}  // namespace kb::content
