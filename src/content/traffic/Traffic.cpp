#include "content/traffic/Traffic.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "ai/NewTraffic.h"
#include "ai/SignalStop.h"
#include "content/PhysicsLayers.h"
#include "content/Sounds.h"
#include "content/traffic/GroundHeight.h"
#include "content/traffic/LaneLoop.h"
#include "content/vehicles/Repaint.h"
#include "content/traffic/RollingWheels.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentFault.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/paths/PathFollower.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace kb::content {
namespace {

constexpr float kVolumeLength = 6.f;  // m of road ahead of the bumper a vehicle keeps clear
constexpr float kVolumeHeight = 2.f;
// The body box and the volume start this high: clear of the road and the kerbs, so driving
// over them makes and breaks no contacts, yet low enough for every car's and the bus's body.
constexpr float kClearance = 0.25f;
constexpr float kQueueGap = kVolumeLength + 1.5f;  // m between vehicles waiting to set off
constexpr float kRoadTop = 0.04f;                  // the paths' height: the roads' surface
constexpr float kGroundStep = 4.f;                 // m between waypoints that follow the hills
constexpr float kTurnSpeed = 90.f;                 // deg/s: a car's pace through a corner
constexpr int kPathsNeeded = 2;                    // the route controller starts two

// Horns carry down a street, not across the map.
constexpr float kHornNear = 8.f, kHornFar = 120.f;

Color Rgb(const std::array<float, 3>& c) { return {c[0], c[1], c[2], 1.f}; }

void AddModel(Scene& scene, GameObject& root, const std::string& model, Color paint) {
  const auto loaded = Models::TryLoad("models/" + model);
  if (!loaded) return;  // logged by the loader; the vehicle still drives and stops, unseen
  GameObject& look = loaded->Build(scene);
  look.transform().SetParent(&root.transform(), false);
  Repaint(look, "Paint", paint);
  auto& wheels = root.AddComponent<RollingWheels>();
  for (const ModelNode& node : loaded->nodes)
    if (node.name.starts_with("Wheel"))
      if (Transform* wheel = FindInChildren(look.transform(), node.name)) wheels.Add(wheel->gameObject());
}

void AddVolume(Scene& scene, GameObject& root, const Vec3& size) {
  GameObject& volume = scene.CreateGameObject("Traffic Volume", &root.transform());
  volume.SetLayer(kTrafficVolumeLayer);
  volume.transform().SetLocalPosition({0.f, kClearance + kVolumeHeight * 0.5f, size.z * 0.5f + kVolumeLength * 0.5f});
  auto& box = volume.AddComponent<BoxCollider>();
  box.SetSize({size.x, kVolumeHeight, kVolumeLength});
  box.SetTrigger(true);
  auto& horn = volume.AddComponent<AudioSource>();
  horn.clip = Sound("horn_car");
  horn.playOnAwake = false;
  horn.spatialBlend = 1.f;
  horn.minDistance = kHornNear;
  horn.maxDistance = kHornFar;
  volume.AddComponent<NewTraffic>().hornSound = &horn;
}

std::vector<Vec2> Corners(const std::vector<std::array<float, 2>>& points) {
  std::vector<Vec2> corners;
  for (const auto& p : points) corners.emplace_back(p[0], p[1]);
  return corners;
}

std::vector<Vec2> Lane(const MapTrafficData& map, std::size_t path) {
  return LaneLoop(Corners(map.paths[path]), {map.laneOffset, map.cornerRadius, 6});
}

Vec3 OnGround(const Vec2& point, const Terrain* ground) {
  return {point.x, GroundHeight(ground, point.x, point.y) + kRoadTop, point.y};
}

// The loop's waypoints: its corners on the flat roads, or on hilly ground the corners and
// points in between, so a straight stretch rides over a rise instead of cutting through it.
std::vector<Vec3> Waypoints(const std::vector<Vec2>& lane, const Terrain* ground) {
  std::vector<Vec3> points;
  for (std::size_t i = 0; i < lane.size(); ++i) {
    const Vec2 from = lane[i], to = lane[(i + 1) % lane.size()];
    const int pieces = ground ? std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / kGroundStep))) : 1;
    for (int k = 0; k < pieces; ++k)
      points.push_back(OnGround(from + (to - from) * (static_cast<float>(k) / static_cast<float>(pieces)), ground));
  }
  return points;
}

const TrafficKind& KindOf(const TrafficData& data, const std::string& kind) {
  const auto found = data.kinds.find(kind);
  if (found == data.kinds.end()) throw ContentFault(fmt::format("{}: no traffic kind '{}'", kTrafficAsset, kind));
  return found->second;
}

}  // namespace

GameObject& BuildTrafficVehicle(Scene& scene, const TrafficKind& kind, Color paint, const Vec3& position,
                                float heading) {
  Scene::BuildScope build(scene);
  const Vec3 size{kind.size[0], kind.size[1], kind.size[2]};
  GameObject& root = scene.CreateGameObject("Traffic Vehicle");
  root.SetTag("Traffic");
  root.SetLayer(kTrafficLayer);
  root.transform().SetPositionAndRotation(position, Euler(0.f, heading, 0.f));
  root.AddComponent<Rigidbody>().SetKinematic(true);
  auto& body = root.AddComponent<BoxCollider>();
  body.SetSize({size.x, size.y - kClearance, size.z});
  body.SetCenter({0.f, (size.y + kClearance) * 0.5f, 0.f});
  auto& follower = root.AddComponent<PathFollower>();
  follower.speed = kind.speed;
  follower.loop = true;
  follower.approachPath = true;  // from its place in the queue up to the path's start
  follower.turnSpeed = kTurnSpeed;
  root.AddComponent<SignalStop>().frontOffset = size.z * 0.5f;
  AddModel(scene, root, kind.model, paint);
  AddVolume(scene, root, size);
  return root;
}

GameObject& BuildPathManager(Scene& scene, const MapTrafficData& map, Transform* parent, const Terrain* ground) {
  GameObject& manager = scene.CreateGameObject("PathManager", parent);
  manager.SetTag("PathManager");
  for (std::size_t i = 0; i < map.paths.size(); ++i) {
    GameObject& path = scene.CreateGameObject(fmt::format("Traffic Path {}", i + 1), &manager.transform());
    path.AddComponent<WaypointPath>();  // its children, in order, are its waypoints
    for (const Vec3& point : Waypoints(Lane(map, i), ground))
      scene.CreateGameObject("Waypoint", &path.transform()).transform().SetPosition(point);
  }
  return manager;
}

std::vector<Ref<GameObject>> BuildTraffic(Scene& scene, int level, Transform* pathParent, const Terrain* ground) {
  std::vector<Ref<GameObject>> vehicles;
  try {
    const auto data = Resources::Load<TrafficData>(kTrafficAsset);
    const MapTrafficData* map = MapOfLevel(*data, level);
    if (!map || map->vehicles.empty()) return vehicles;
    if (map->paths.size() != kPathsNeeded)
      throw ContentFault(fmt::format("{}: a map with traffic needs {} paths, not {}", kTrafficAsset, kPathsNeeded,
                                     map->paths.size()));
    std::vector<std::vector<Vec2>> lanes;
    for (std::size_t i = 0; i < map->paths.size(); ++i) {
      lanes.push_back(Lane(*map, i));
      if (lanes.back().empty())
        throw ContentFault(fmt::format("{}: traffic path {} needs at least 3 corners", kTrafficAsset, i + 1));
    }
    std::vector<const TrafficKind*> kinds;  // all known before anything is built
    for (const TrafficVehicleData& vehicle : map->vehicles) kinds.push_back(&KindOf(*data, vehicle.kind));
    BuildPathManager(scene, *map, pathParent, ground);
    // Each queue waits on its loop's last stretch, the way into the start of the path.
    float queued[kPathsNeeded] = {0.f, 0.f};
    for (std::size_t i = 0; i < map->vehicles.size(); ++i) {
      const TrafficVehicleData& vehicle = map->vehicles[i];
      const TrafficKind& kind = *kinds[i];
      const std::size_t path = i < 4 ? 0 : 1;
      const std::vector<Vec2>& lane = lanes[path];
      const Vec2 start = lane.front(), towardStart = glm::normalize(lane.front() - lane.back());
      const float length = kind.size[2];
      const Vec2 at = start - towardStart * (queued[path] + length * 0.5f);
      queued[path] += length + kQueueGap;
      const float heading = std::atan2(towardStart.x, towardStart.y) * Mathf::Rad2Deg;
      vehicles.emplace_back(&BuildTrafficVehicle(scene, kind, Rgb(vehicle.paint), OnGround(at, ground), heading));
    }
  } catch (const ContentFault& fault) {
    Log::Error("no traffic in level {}: {}", level, fault.what());
  }
  return vehicles;
}

}  // namespace kb::content
