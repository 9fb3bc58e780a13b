#pragma once
// The combine harvester of the farms: a slow, heavy vehicle on big front and small rear
// wheels, its tuning read from "vehicles/Harvester" (assets/vehicles/Harvester.json), the
// scripted model on it with its reel turning. An AI driver gives it its route.
//
// Hierarchy (root at the ground, +z forward):
//   Harvester        tag "Harvester": Rigidbody, the body's BoxCollider, Tolv_CarControllerV3
//     Chassis        the body that leans, holding the model
//     Header         the cutter bar across the front, low: its box cuts the crops (CropCutter)
//     COM            centre-of-mass marker
//     Wheel Colliders one per model wheel, at the model's wheel centres
#include "platform/core/Math.h"
#include "platform/render/Color.h"

namespace kb {
class GameObject;
class Scene;
class Tolv_CarControllerV3;
}  // namespace kb

namespace kb::content {

struct Harvester {
  GameObject* root = nullptr;  // none when the model is missing (logged by the loader)
  Tolv_CarControllerV3* controller = nullptr;
};

inline constexpr const char* kHarvesterAsset = "vehicles/Harvester";

Harvester BuildHarvester(Scene& scene, const Vec3& position, float heading, Color paint);

}  // namespace kb::content
