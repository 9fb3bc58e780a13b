#include "content/Autopilot.h"

#include "ai/Tolv_AIBrakeZone.h"
#include "ai/Tolv_AIBrakeZonesContainer.h"
#include "ai/Tolv_AICarController.h"
#include "ai/Tolv_AIWaypointsContainer.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"

namespace kb::content {
namespace {

// How far out from a station's centre the bus starts slowing, m, and to what, km/h.
constexpr float kBrakeZoneRadius = 30.f;
constexpr float kStationApproachSpeed = 12.f;
// A station counts as reached this near its centre, m: the station holds the bus first.
constexpr int kStationReachedRadius = 5;

}  // namespace

Tolv_AICarController& EngageAutopilot(Scene& scene, GameObject& bus, const std::vector<Vec3>& stations) {
  GameObject& route = scene.CreateGameObject("Autopilot Route");
  auto& waypoints = route.AddComponent<Tolv_AIWaypointsContainer>();
  auto& zones = route.AddComponent<Tolv_AIBrakeZonesContainer>();
  for (const Vec3& station : stations) {
    GameObject& point = scene.CreateGameObject("Station Waypoint", &route.transform());
    point.transform().SetPosition(station);
    waypoints.waypoints.push_back(&point);

    GameObject& zone = scene.CreateGameObject("Station Brake Zone", &route.transform());
    zone.transform().SetPosition(station);
    auto& volume = zone.AddComponent<BoxCollider>();
    volume.SetSize({2.f * kBrakeZoneRadius, 8.f, 2.f * kBrakeZoneRadius});
    volume.SetTrigger(true);
    zone.AddComponent<Tolv_AIBrakeZone>().targetSpeed = kStationApproachSpeed;
    zones.brakeZones.push_back(&zone);
  }
  auto& driver = bus.AddComponent<Tolv_AICarController>();
  driver.waypointsContainer = &waypoints;
  driver.nextWaypointPassRadius = kStationReachedRadius;
  return driver;
}

}  // namespace kb::content
