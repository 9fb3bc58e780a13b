#include "content/passengers/PassengerRoute.h"

#include <fmt/format.h>

#include <string>

#include "content/BusModel.h"
#include "content/PhysicsLayers.h"
#include "content/Shapes.h"
#include "content/Sounds.h"
#include "content/UiStyle.h"
#include "content/passengers/BusPassengerParts.h"
#include "content/passengers/People.h"
#include "content/passengers/StationLayout.h"
#include "content/vehicles/CityBus.h"
#include "content/vehicles/Repaint.h"
#include "game_flow/LevelProgress.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "passengers/PassengerSitting.h"
#include "passengers/PassengersController.h"
#include "passengers/RouteGuide.h"
#include "passengers/RouteTables.h"
#include "passengers/WalkerStride.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "services/Implementation.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb::content {
namespace {

constexpr float kPavement = 0.16f;  // the city's raised pavements; the countryside has none
constexpr float kWalkingSpeed = 1.3f;  // m/s

struct Frame {
  Vec3 at, forward, right;
};

Frame FrameOf(const StationPlace& s) {
  const Quat q = Euler(0.f, s.heading, 0.f);
  return {{s.position[0], s.position[1], s.position[2]}, q * Axis::forward, q * Axis::right};
}

float KerbHeight() { return MenuManager::levelNumber <= ProgressKeys::kLastCityLevel ? kPavement : 0.f; }

// The bus's front door stops this far behind the trigger's near edge.
constexpr float kDoorBehindNose = 1.1f;

// A piece of street furniture from the models, at a place in the stop's frame, its front
// (the model's +z) toward the road. A model that does not load is left out (logged once).
void Furniture(Scene& scene, Transform& stop, const char* model, const Vec3& at) {
  const auto loaded = Models::TryLoad(std::string("models/street/") + model);
  if (!loaded) return;
  Transform& piece = loaded->Build(scene).transform();
  piece.SetParent(&stop, false);
  piece.SetLocalPosition(at);
  piece.SetLocalRotation(Euler(0.f, -90.f, 0.f));
}

// The shelter with its stop sign, a bench and a street light on the pavement, and the yellow
// bay marking on the road, on the right of the stop.
void BuildStop(Scene& scene, Transform& parent, const StationPlace& place) {
  const Frame f = FrameOf(place);
  GameObject& stop = scene.CreateGameObject(fmt::format("Stop {}", place.name), &parent);
  stop.transform().SetPositionAndRotation(f.at - f.forward * kDoorBehindNose, Euler(0.f, place.heading, 0.f));
  Transform& t = stop.transform();
  const auto cube = Meshes::Cube();
  const auto bay = Paint("Bay Marking", Rgba8(250, 200, 30), 0.1f);
  // The bay: a yellow box outline on the road beside the kerb.
  for (float z : {-7.f, 7.f}) Solid(scene, "Bay End", cube, bay, {2.f, 0.05f, z}, {2.6f, 0.01f, 0.2f}, &t);
  Solid(scene, "Bay Line", cube, bay, {0.75f, 0.05f, 0.f}, {0.2f, 0.01f, 14.f}, &t);
  Solid(scene, "Bay Text", cube, bay, {2.f, 0.05f, 0.f}, {1.4f, 0.01f, 3.f}, &t);
  const float kerb = KerbHeight();
  Furniture(scene, t, "bus_shelter", {5.6f, kerb, 0.f});
  Furniture(scene, t, "bench", {5.9f, kerb, 4.6f});
  Furniture(scene, t, "street_light", {4.4f, kerb, 9.f});
}

GameObject& BuildTrigger(Scene& scene, Transform& parent, const StationPlace& place) {
  GameObject& trigger = scene.CreateGameObject(fmt::format("Station {} ({})", place.name, place.tag), &parent);
  trigger.SetTag(place.tag);
  trigger.SetLayer(kRouteVolumeLayer);
  trigger.transform().SetPositionAndRotation(StationVolumeCentre(place), Euler(0.f, place.heading, 0.f));
  auto& volume = trigger.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize({3.f, 3.f, 6.f});
  return trigger;
}

// Which character walker `i` of a level is: odd levels seat them on the door side, even
// levels across the aisle, so the levels show different people.
int CharacterOf(int level, int walker) {
  const int across = walker + kCharacterCount / 2 + 1;
  return level % 2 == 1 || across >= kCharacterCount ? walker : across;
}

// A walker waiting at its station, with its path on the bus from the kerb to its seat.
// `name` picks the character from the seating's table; a name outside it keeps the level's
// default figure but carries the name, so no seat takes it (and the validator names it).
GameObject& BuildWalker(Scene& scene, Transform& levelRoot, const CityBus& bus, int level, int walker,
                        const std::string* name, const Vec3& waitAt, float facing) {
  const int named = name ? PassengerSitting::CharacterIndex(*name) : -1;
  const int character = named >= 0 ? named : CharacterOf(level, walker);
  GameObject& pathObject =
      scene.CreateGameObject(fmt::format("Walker Path {}", walker + 1), &bus.root->transform());
  auto& path = pathObject.AddComponent<WaypointPath>();
  for (const Vec3& p : WayToSeat(bus, character))
    scene.CreateGameObject("Waypoint", &pathObject.transform()).transform().SetLocalPosition(p);

  GameObject& person = BuildPerson(scene, character, &levelRoot, Vec3(0.f), 0.f, PersonPose::Walker);
  person.transform().SetPositionAndRotation(waitAt, Euler(0.f, facing, 0.f));
  person.SetTag(fmt::format("Passenger_{}", walker + 1));
  person.SetLayer(kWalkerLayer);
  if (name && named < 0) {
    Log::Error("level {} walker {} is named '{}', which is no character of the seating table", level, walker + 1,
               *name);
    person.SetName(*name);
  }
  auto& body = person.AddComponent<SphereCollider>();
  body.SetTrigger(true);
  body.SetCenter({0.f, 0.9f, 0.f});
  body.SetRadius(0.2f);
  person.AddComponent<Rigidbody>().SetKinematic(true);
  auto& follower = person.AddComponent<PathFollower>();
  follower.path = &path;
  follower.speed = kWalkingSpeed;
  auto& stride = person.AddComponent<WalkerStride>();
  stride.animator = person.GetComponent<Animator>();
  stride.follower = &follower;
  stride.stride = StrideOf(character);
  return person;
}

void BuildBeacon(Scene& scene, RouteGuide& guide) {
  GameObject& beacon = scene.CreateGameObject("Next Station Beacon");
  const auto glow = Glow("Beacon", Rgba8(255, 200, 40));
  GameObject& beam = Solid(scene, "Beam", Meshes::Cylinder(12), Glow("Beacon Beam", Color{1.f, 0.85f, 0.3f, 1.f}),
                           {0.f, -3.f, 0.f}, {0.12f, 3.f, 0.12f}, &beacon.transform());
  Solid(scene, "Diamond", Meshes::Cube(), glow, {0.f, 0.8f, 0.f}, {1.1f, 1.1f, 1.1f}, &beacon.transform(),
        {45.f, 0.f, 45.f});
  guide.beacon = &beacon;
  guide.beam = &beam;
}

GameObject& BuildArrow(Scene& scene) {
  GameObject& arrow = scene.CreateGameObject("Next Station Arrow");
  const auto glow = Glow("Guide Arrow", Rgba8(255, 200, 40));
  Solid(scene, "Shaft", Meshes::Cube(), glow, {0.f, 0.f, -0.3f}, {0.3f, 0.12f, 1.2f}, &arrow.transform());
  for (float side : {-1.f, 1.f})
    Solid(scene, "Head", Meshes::Cube(), glow, {side * 0.28f, 0.f, 0.45f}, {0.22f, 0.12f, 0.9f}, &arrow.transform(),
          {0.f, -side * 40.f, 0.f});
  return arrow;
}

std::vector<std::shared_ptr<AudioClip>> Announcements() {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 1; i <= 20; ++i) clips.push_back(Sound(fmt::format("station_{:02}", i)));
  return clips;
}

// The names the announcements speak, in the order of their clips.
const std::vector<std::string>& AnnouncedNames() {
  static const std::vector<std::string> names{
      "Market Square", "Central Station", "Riverside", "Town Hall",  "Harbour Road", "Library",    "Old Bridge",
      "Park Lane",     "Hospital",        "University", "Mill Farm", "Pine Ridge",   "Quarry Lane", "Lakeside",
      "Hilltop",       "Orchard Gate",    "Valley Cross", "Forest Lodge", "Windmill Hill", "Meadow End"};
  return names;
}

}  // namespace

void BuildPassengerRoute(Scene& scene, const CityBus& bus, GameObject* levelRootObject, AudioSource& music,
                         const RouteScreens& screens) {
  const int level = MenuManager::levelNumber;
  // Objects of a level number outside the table go to the scene root (there are none but the route's own).
  GameObject& levelRoot = levelRootObject ? *levelRootObject : scene.CreateGameObject("No Level");
  Scene::BuildScope build(scene);
  const BusPassengerParts parts = BuildBusPassengerParts(scene, bus);

  auto& route = bus.root->AddComponent<PassengersController>();
  route.doors = parts.doors;
  route.bus = parts.body;
  route.sittingCubes = parts.sittingCubes;
  route.busParts = {bus.busParts[0], bus.busParts[1]};
  // The garage's paints, with the finish of the bus's own paint.
  const GameObject& paintedPart = *bus.busParts[0];
  route.yellow = PaintLike(paintedPart, "Bus Yellow", BusPaint(0));
  route.red = PaintLike(paintedPart, "Bus Red", BusPaint(1));
  route.green = PaintLike(paintedPart, "Bus Green", BusPaint(2));
  route.blue = PaintLike(paintedPart, "Bus Blue", BusPaint(3));
  route.gameplaySound = &music;
  route.gameplayPanel = screens.gameplayPanel;
  route.completePanel = screens.completePanel;
  if (auto* rig = scene.FindObjectOfType<Tolv_Camera>()) {
    route.mainCamera = &rig->gameObject();
    route.mainCameraRig = rig;
  }
  route.completeLevel = CompleteLevel;
  route.showRewardedVideo = [] { Implementation::instance->ShowRewardedVideo(); };

  GameObject& stationCamera = scene.CreateGameObject("Station Camera");
  auto& camera = stationCamera.AddComponent<Camera>();
  camera.fieldOfView = 55.f;
  camera.depth = 1.f;
  stationCamera.SetActive(false);
  route.otherCamera = &stationCamera;

  GameObject& voices = scene.CreateGameObject("Route Sounds", &bus.root->transform());
  auto sound = [&](const char* clip) {
    auto& source = voices.AddComponent<AudioSource>();
    source.clip = Sound(clip);
    source.playOnAwake = false;
    return &source;
  };
  route.doorOpenSound = sound("door_open");
  route.thanxSound = sound("thank_you");
  route.stationNames = Announcements();

  // Route objects the first pickup of levels 5 and 15 opens; level 5's barriers close the
  // way past its first stop and open the way on.
  for (auto* slot : {&route.final_5, &route.final_15, &route.drop_5, &route.drop_15}) {
    *slot = &scene.CreateGameObject("Route Marker", &levelRoot.transform());
    (*slot)->SetActive(false);
  }
  for (int i = 0; i < 2; ++i) {
    GameObject& barrier = scene.CreateGameObject(fmt::format("Level 5 Barrier {}", i + 1), &levelRoot.transform());
    barrier.SetActive(i == 1);
    route.level_5_barriers.emplace_back(&barrier);
  }

  // Stations, and the walkers waiting at the stop of their batch.
  auto& guide = scene.CreateGameObject("Route Guide").AddComponent<RouteGuide>();
  const route::Batches batches = route::BatchesOf(level);
  int nextWalker = 0;
  const LevelStations layout = batches.walkers > 0 ? LevelLayoutOf(level) : LevelStations{};
  for (const StationPlace& place : layout.stations) {
    const bool boarding = place.tag == "Pickup" || place.tag == "Pick_2" || place.tag == "Pick_3";
    BuildStop(scene, levelRoot.transform(), place);
    guide.stations.emplace_back(&BuildTrigger(scene, levelRoot.transform(), place));
    guide.stationNames.push_back(place.name);
    if (!boarding) continue;
    const int count = place.tag == "Pickup" ? batches.first : place.tag == "Pick_2" ? batches.second : batches.third;
    const Frame f = FrameOf(place);
    for (int j = 0; j < count; ++j, ++nextWalker) {
      const Vec3 waitAt = f.at - f.forward * (kDoorBehindNose + 0.3f + 0.9f * static_cast<float>(j)) +
                          f.right * 4.3f + Vec3(0.f, KerbHeight(), 0.f);
      const std::string* name =
          nextWalker < static_cast<int>(layout.walkers.size()) ? &layout.walkers[static_cast<std::size_t>(nextWalker)] : nullptr;
      BuildWalker(scene, levelRoot.transform(), bus, level, nextWalker, name, waitAt, place.heading - 90.f);
    }
  }
  if (nextWalker != batches.walkers)
    Log::Error("level {} seats {} walkers at its stations but its route carries {}", level, nextWalker,
               batches.walkers);

  guide.bus = bus.root;
  BuildBeacon(scene, guide);
  guide.arrow = &BuildArrow(scene);
  guide.voice = route.thanxSound;
  guide.announcements = route.stationNames;
  guide.announcementNames = AnnouncedNames();
  if (screens.gameplayPanel) {
    guide.nextStop = &style::MakeLabel(*screens.gameplayPanel, "NextStop", "",
                                       {.anchor = {0.5f, 1.f}, .position = {0.f, -310.f}, .size = {1000.f, 56.f}},
                                       38.f, style::kYellow);
    guide.subtitle = &style::MakeLabel(*screens.gameplayPanel, "Subtitle", "",
                                       {.anchor = {0.5f, 0.f}, .position = {0.f, 420.f}, .size = {1100.f, 60.f}},
                                       42.f, style::kWhite);
  }
}

}  // namespace kb::content
