#include "content/Autopilot.h"

#include "ai/Tolv_AIBrakeZone.h"
#include "ai/Tolv_AIBrakeZonesContainer.h"
#include "ai/Tolv_AICarController.h"
#include "ai/Tolv_AIWaypointsContainer.h"
#include "content/PhysicsLayers.h"
#include "content/passengers/StationLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"

namespace kb::content {
namespace {

// A point counts as passed this near, m: a station holds the bus before its centre.
constexpr int kPointPassedRadius = 5;
// How tall a brake zone's volume is, m: the bus is inside it on any hill the route climbs.
constexpr float kBrakeZoneHeight = 60.f;
// How high over the ground a road point sits, m: where a station's volume centre would.
constexpr float kPointOverGround = 1.5f;

// Puts the road points on the ground under them once the map's colliders are in place.
class GroundedPoints final : public Component {
 public:
  std::vector<Ref<GameObject>> points;

  void Start() override {
    for (const Ref<GameObject>& point : points) {
      Transform& t = point->transform();
      const Vec3 at = t.position();
      RaycastHit hit;
      if (Physics::Raycast({at.x, 200.f, at.z}, {0.f, -1.f, 0.f}, hit, 400.f, Layers::kAll, QueryTriggers::Ignore))
        t.SetPosition({at.x, hit.point.y + kPointOverGround, at.z});
    }
  }
};

}  // namespace

AutopilotRoute LevelRoute(int level) {
  AutopilotRoute route;
  const LevelPlan* plan = PlanOf(level);
  const std::vector<StationPlace> stations = StationsOf(level);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    if (plan && i < plan->via.size())
      for (const auto& p : plan->via[i]) route.points.push_back({{p[0], 0.f, p[1]}, true});
    route.points.push_back({StationVolumeCentre(stations[i]), false});
  }
  if (plan) route.brakeZones = plan->brakeZones;
  return route;
}

Tolv_AICarController& EngageAutopilot(Scene& scene, GameObject& bus, const AutopilotRoute& route) {
  GameObject& root = scene.CreateGameObject("Autopilot Route");
  auto& waypoints = root.AddComponent<Tolv_AIWaypointsContainer>();
  auto& zones = root.AddComponent<Tolv_AIBrakeZonesContainer>();
  auto& grounded = root.AddComponent<GroundedPoints>();
  for (const AutopilotRoute::Point& p : route.points) {
    GameObject& point = scene.CreateGameObject("Route Point", &root.transform());
    point.transform().SetPosition(p.at);
    waypoints.waypoints.push_back(&point);
    if (p.grounded) grounded.points.push_back(&point);
  }
  for (const BrakeZone& z : route.brakeZones) {
    GameObject& zone = scene.CreateGameObject("Brake Zone", &root.transform());
    zone.SetLayer(kRouteVolumeLayer);
    zone.transform().SetPosition({z.position[0], 0.f, z.position[1]});
    auto& volume = zone.AddComponent<BoxCollider>();
    volume.SetSize({2.f * z.radius, kBrakeZoneHeight, 2.f * z.radius});
    volume.SetTrigger(true);
    zone.AddComponent<Tolv_AIBrakeZone>().targetSpeed = z.speed;
    zones.brakeZones.push_back(&zone);
  }
  auto& driver = bus.AddComponent<Tolv_AICarController>();
  driver.waypointsContainer = &waypoints;
  driver.nextWaypointPassRadius = kPointPassedRadius;
  return driver;
}

}  // namespace kb::content
