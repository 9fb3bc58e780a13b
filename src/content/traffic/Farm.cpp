#include "content/traffic/Farm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "ai/Tolv_AICarController.h"
#include "ai/Tolv_AIWaypointsContainer.h"
#include "content/traffic/CropFields.h"
#include "content/traffic/GroundHeight.h"
#include "content/traffic/TrafficData.h"
#include "content/vehicles/Harvester.h"
#include "platform/core/Scene.h"

namespace kb::content {
namespace {

constexpr float kRowSpacing = 9.f;     // m between the harvester's passes: its header is 5.6 m wide,
                                       // the rows between are cut on the way back
constexpr float kHeadland = 9.f;       // m past the field's end where it turns for the next row
constexpr float kWorkingSpeed = 10.f;  // km/h through the wheat
constexpr int kPassRadius = 6;         // m: a turning point this near counts as passed

Color Rgb(const std::array<float, 3>& c) { return {c[0], c[1], c[2], 1.f}; }

// There and back along the field's length, one pass after the other across it, on the ground;
// the route ends where it began, so driving it again starts the next round at the first row.
std::vector<Vec3> Passes(const CropFieldData& field, const Terrain* terrain) {
  const float x0 = std::min(field.rect[0], field.rect[2]), x1 = std::max(field.rect[0], field.rect[2]);
  const float z0 = std::min(field.rect[1], field.rect[3]), z1 = std::max(field.rect[1], field.rect[3]);
  std::vector<Vec3> points;
  bool east = true;
  for (float z = z0 + kRowSpacing * 0.5f; z < z1; z += kRowSpacing, east = !east) {
    for (const float x : {east ? x0 - kHeadland : x1 + kHeadland, east ? x1 + kHeadland : x0 - kHeadland})
      points.push_back({x, GroundHeight(terrain, x, z), z});
  }
  return points;
}

void BuildHarvesterAtWork(Scene& scene, const CropFieldData& field, Color paint, const Terrain* terrain) {
  const std::vector<Vec3> route = Passes(field, terrain);
  if (route.size() < 2) return;
  const Vec3 along = route[1] - route[0];
  const float heading = std::atan2(along.x, along.z) * Mathf::Rad2Deg;
  // It starts on the headland, a little short of the first pass, with its wheels on the ground
  // there: built under a rise, the body would be thrown out of the hill.
  Vec3 start = route[0] - glm::normalize(Vec3(along.x, 0.f, along.z)) * 6.f;
  start.y = GroundHeight(terrain, start.x, start.z);
  const Harvester harvester = BuildHarvester(scene, start, heading, paint);
  if (!harvester.root) return;

  GameObject& plan = scene.CreateGameObject("Harvester Route");
  auto& waypoints = plan.AddComponent<Tolv_AIWaypointsContainer>();
  for (const Vec3& point : route) {
    GameObject& waypoint = scene.CreateGameObject("Turn", &plan.transform());
    waypoint.transform().SetPosition(point);
    waypoints.waypoints.push_back(&waypoint);
  }
  auto& driver = harvester.root->AddComponent<Tolv_AICarController>();
  driver.waypointsContainer = &waypoints;
  driver.nextWaypointPassRadius = kPassRadius;
  driver.limitSpeed = true;
  driver.maximumSpeed = kWorkingSpeed;
}

}  // namespace

void BuildFarm(Scene& scene, int level, const Terrain* terrain) {
  const auto data = Resources::Load<TrafficData>(kTrafficAsset);
  const MapTrafficData* map = MapOfLevel(*data, level);
  if (!map || map->fields.empty()) return;
  BuildCropFields(scene, map->fields, terrain);
  BuildHarvesterAtWork(scene, map->fields.front(), Rgb(map->harvesterPaint), terrain);
}

}  // namespace kb::content
