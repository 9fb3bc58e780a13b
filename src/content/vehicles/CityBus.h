#pragma once
// The player's 12 m city bus: a heavy, low, rear-driven vehicle on dual rear tyres, its
// tuning read from "vehicles/CityBus" (assets/vehicles/CityBus.json).
//
// Hierarchy (root at the ground between the axles, +z forward):
//   City Bus          tag "Player": Rigidbody, the body's BoxCollider, Tolv_CarControllerV3
//     Chassis         the body that leans
//       city_bus      the model (CityBusLook.h): body, glass, interior, lamp lenses; its
//                     "Body Primary" and "Body Secondary" are the two paintable parts, its
//                     "Front Door" and "Rear Door" hold the door leaves, and its
//                     "Steering Wheel" turns with the steering
//       Front Bumper, Rear Bumper  their colliders
//       Lights        head, brake, reversing and indicator lamps (Tolv_Light) glowing
//                     through the model's lenses
//       Exhaust       smoke (Tolv_Exhaust)
//       Mirror Camera Left, Mirror Camera Right   Tolv_Mirror: their pictures on the model's
//                     mirror glass (CityBusMirrors.h)
//     Shadow          the shadow projector above the roof (Tolv_ShadowRotConst)
//     COM             centre-of-mass marker, low in the chassis
//     Wheel Colliders one object per wheel (WheelCollider, Tolv_WheelCollider)
//     Wheel Models    the model's wheels, which the wheel components place
//     CamPos_1, CamPos_2, InteriorView   camera spots for the station cut-scenes
#include <array>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace kb {
class GameObject;
class Tolv_CarControllerV3;
}  // namespace kb

namespace kb::content {

struct CityBus {
  GameObject* root = nullptr;
  Tolv_CarControllerV3* controller = nullptr;
  std::array<GameObject*, 2> busParts{};  // the two body parts passengers' colours are painted on
  GameObject* frontDoor = nullptr;
  GameObject* rearDoor = nullptr;
};

inline constexpr const char* kCityBusAsset = "vehicles/CityBus";

// Builds the bus standing on its wheels with its root at `position`, heading `heading` deg,
// its lower body in `paint`.
CityBus BuildCityBus(Scene& scene, const Vec3& position, float heading = 0.f,
                     Color paint = {1.f, 0.74f, 0.05f, 1.f});

}  // namespace kb::content
