/*
 * Loads one level's gameplay scene in a real engine and lists where its content disagrees with the
 * batch tables, start poses and road map. CheckLevel sets up the shared state, loads the scene,
 * finds the level's root and gathers its stations; the checks then add to one fault list, and a
 * fault in one does not stop the next. Only a missing root ends the work early. Prefs is opened at
 * the start and has to be closed on both ways out.
 */
#include "LevelValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "content/BuildList.h"
#include "content/LevelStarts.h"
#include "content/maps/CityMap.h"
#include "content/maps/MapData.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "game_flow/SceneIndex.h"
#include "passengers/PassengerSitting.h"
#include "passengers/PassengersController.h"
#include "passengers/RouteTables.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/paths/WaypointPath.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "session/Session.h"

namespace kb::validate {
namespace {

// Compared for equality with the clips that are not null, so 19 and 21 are both faults.
constexpr int kAnnouncements = 20;

// Climbs the parent links until it meets root or runs out of parents. An object counts as being
// under itself.
bool Under(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// Expects the stations in scene order, because the last entry is taken for the end of the route.
void CheckStations(int level, const std::vector<const GameObject*>& stations, std::vector<std::string>& faults) {
  const route::Batches batches = route::BatchesOf(level);
  std::map<std::string, int> count;
  for (const GameObject* s : stations) ++count[s->tag()];
  // Checks both directions: a batch without a station and a station without a batch are both
  // faults. Looking up an absent tag adds it to the map with a count of 0, which the duplicate
  // check below passes over.
  auto need = [&](const char* tag, bool wanted) {
    if (wanted && count[tag] == 0)
      faults.push_back(fmt::format("level {}: station \"{}\" is missing (its batch table boards walkers there)", level, tag));
    if (!wanted && count[tag] > 0)
      faults.push_back(fmt::format("level {}: station \"{}\" has no batch to board", level, tag));
  };
  // Batches of 4, 3 and 0, for example, need Pickup and Pick_2 and forbid Pick_3.
  need("Pickup", batches.first > 0);
  need("Pick_2", batches.second > 0);
  need("Pick_3", batches.third > 0);
  for (const auto& [tag, n] : count)
    if (n > 1) faults.push_back(fmt::format("level {}: station \"{}\" appears {} times", level, tag, n));
  // The two tags share one place, so one of each makes 2 and is a fault. Whether the last station
  // comes last is looked at only once exactly one exists.
  const int finals = count["FinalDrop"] + count["Final"];
  if (finals != 1)
    faults.push_back(fmt::format("level {}: the route needs one last station (\"FinalDrop\" or \"Final\"), it has {}",
                                 level, finals));
  else if (!stations.empty() && stations.back()->tag() != "FinalDrop" && stations.back()->tag() != "Final")
    faults.push_back(fmt::format("level {}: the last station is \"{}\", not \"FinalDrop\" or \"Final\"", level,
                                 stations.back()->tag()));
}

// Goes one number past the table: with 7 walkers it looks for Passenger_1 to Passenger_8, and the
// eighth must be absent. The others must exist and have an object name that the character table
// knows.
void CheckWalkers(int level, const Scene& scene, const GameObject& root, std::vector<std::string>& faults) {
  const int walkers = route::BatchesOf(level).walkers;
  for (int i = 1; i <= walkers + 1; ++i) {
    const std::string tag = fmt::format("Passenger_{}", i);
    const GameObject* found = nullptr;
    // The search does not stop at a match, so when two objects share a tag the later one in the
    // scene has its name checked.
    for (const auto& object : scene.objects())
      if (object->tag() == tag && Under(*object, root)) found = object.get();
    if (i > walkers) {
      if (found) faults.push_back(fmt::format("level {}: walker \"{}\" is one more than the {} its batch table boards", level, tag, walkers));
      continue;
    }
    if (!found)
      faults.push_back(fmt::format("level {}: walker \"{}\" is missing", level, tag));
    else if (PassengerSitting::CharacterIndex(found->name()) < 0)
      faults.push_back(fmt::format("level {}: walker \"{}\" is named \"{}\", which is not in the character table", level,
                                   tag, found->name()));
  }
}

// Only objects under the level's root count. With none or several managers there is no single one
// whose paths could be counted, so the check ends there.
void CheckPathManager(int level, const Scene& scene, const GameObject& root, std::vector<std::string>& faults) {
  std::vector<const GameObject*> managers;
  for (const auto& object : scene.objects())
    if (object->tag() == "PathManager" && Under(*object, root)) managers.push_back(object.get());
  if (managers.size() != 1) {
    faults.push_back(fmt::format("level {}: needs one \"PathManager\", has {}", level, managers.size()));
    return;
  }
  const Transform& t = managers[0]->transform();
  int paths = 0;
  // Only direct children are looked at, and a path with fewer than two waypoints does not count:
  // children with 5, 2 and 1 waypoints make two paths, which is enough.
  for (std::size_t i = 0; i < t.childCount(); ++i)
    if (const auto* path = t.GetChild(i).gameObject().GetComponent<WaypointPath>(); path && path->count() >= 2) ++paths;
  if (paths < 2)
    faults.push_back(fmt::format("level {}: \"PathManager\" carries {} paths of two waypoints or more, needs 2", level, paths));
}

void CheckStart(int level, std::vector<std::string>& faults) {
  const auto& starts = Resources::Load<content::LevelStarts>("levels/LevelStarts")->starts;
  // Levels count from 1 and poses from 0, so level 3 reads starts[2] and a table of 12 poses
  // serves levels 1 to 12.
  if (level > static_cast<int>(starts.size())) {
    faults.push_back(fmt::format("level {}: has no start pose", level));
    return;
  }
  if (level > ProgressKeys::kLastCityLevel) return;  // the off-road map has no road layout to check against
  const auto& p = starts[static_cast<std::size_t>(level - 1)].position;
  const auto map = Resources::Load<content::MapData>(content::kCityMapAsset);
  // Only x and z are tested; the height of the pose plays no part.
  if (!content::maps::OnOpenRoad(*map, p[0], p[2]))
    faults.push_back(fmt::format("level {}: the start pose ({}, {}) is not on open road", level, p[0], p[2]));
}

// The navigation mesh must carry a way from the start to each station: the autopilot drives
// it, and a station it cannot reach is one a player cannot either.
void CheckReachable(int level, const Scene& scene, const std::vector<const GameObject*>& stations,
                    std::vector<std::string>& faults) {
  const auto& starts = Resources::Load<content::LevelStarts>("levels/LevelStarts")->starts;
  if (level > static_cast<int>(starts.size())) return;  // the start check names it
  // Without a mesh every station would fail for the same reason, so that is reported once.
  const NavMesh* mesh = NavMeshSurface::Of(scene);
  if (mesh == nullptr) {
    faults.push_back(fmt::format("level {}: the scene has no navigation mesh to reach its stations on", level));
    return;
  }
  const auto& p = starts[static_cast<std::size_t>(level - 1)].position;
  // Begins the search half a metre above the start pose, at the same x and z.
  const Vec3 start{p[0], p[1] + 0.5f, p[2]};
  // A route that ends this far short of the station (m, across the ground) does not reach it.
  constexpr float kShortfall = 3.f;
  for (const GameObject* station : stations) {
    const Vec3 at = station->transform().position();
    const std::vector<Vec3> route = mesh->FindRoute(start, at);
    // The empty test has to come first, as back() needs an element. Height is ignored: a route
    // ending 2 m off in both x and z is 2.83 m short and passes, while 3 m and 1 m make 3.16 and
    // fail.
    if (route.empty() || glm::length(Vec2(route.back().x - at.x, route.back().z - at.z)) > kShortfall)
      faults.push_back(fmt::format("level {}: station \"{}\" at ({:.1f}, {:.1f}) cannot be reached on the navigation mesh "
                                   "from the start",
                                   level, station->tag(), at.x, at.z));
  }
}

}  // namespace

// Session, Prefs, Input, Screen and MenuManager are reached through static calls and outlive this
// function, so they are set up again on each call; several levels can be checked in one process.
std::vector<std::string> CheckLevel(int level) {
  std::vector<std::string> faults;
  Session::Current().Reset();
  Prefs::OpenInMemory();
  Input::Reset();
  Screen::SetSize(1920, 1080);
  Engine engine;
  engine.AddSystem<InputSystem>();
  engine.AddSystem<UiSystem>();
  engine.AddSystem<AudioSystem>(MakeNullAudioBackend());
  engine.SetBuildList(content::GameScenes());
  // Nothing else here tells the engine which level to build, so this has to come before the load.
  MenuManager::levelNumber = level;
  engine.LoadSceneNow(kGameplayScene);
  const Scene& scene = engine.activeScene();

  const GameObject* root = nullptr;
  for (const auto& object : scene.objects())
    if (object->name() == fmt::format("Level_{}", level)) root = object.get();
  if (!root) {
    faults.push_back(fmt::format("level {}: the scene has no Level_{} root", level, level));
    // The checks that follow pick out the level's objects by this root, so none of them can run
    // without it.
    Prefs::Close();
    return faults;
  }
  // These pointers belong to the scene and last only as long as the local engine; the faults are
  // plain strings and can be returned.
  std::vector<const GameObject*> stations;
  // The drop tags are gathered too: no batch asks for them, but they are checked for duplicates
  // and for being reachable.
  static const char* kStationTags[] = {"Pickup", "Pick_2", "Pick_3", "Drop", "Drop_2", "Drop_3", "FinalDrop", "Final"};
  for (const auto& object : scene.objects())
    if (Under(*object, *root) && std::find_if(std::begin(kStationTags), std::end(kStationTags), [&](const char* t) {
                                   return object->tag() == t;
                                 }) != std::end(kStationTags))
      stations.push_back(object.get());
  CheckStations(level, stations, faults);
  CheckWalkers(level, scene, *root, faults);
  CheckPathManager(level, scene, *root, faults);

  // A scene without a controller counts as 0 clips and gets the ordinary count fault.
  const auto* route = scene.FindObjectOfType<PassengersController>();
  const std::size_t clips =
      route ? static_cast<std::size_t>(std::count_if(route->stationNames.begin(), route->stationNames.end(),
                                                     [](const auto& clip) { return clip != nullptr; }))
            : 0;
  if (clips != kAnnouncements)
    faults.push_back(fmt::format("level {}: {} announcement clips, needs {}", level, clips, kAnnouncements));
  // Searched for in the whole scene, not just under the level's root, and one object with the tag
  // is enough.
  for (const char* spot : {"CamPos_1", "CamPos_2", "InteriorView"})
    if (std::none_of(scene.objects().begin(), scene.objects().end(), [&](const auto& o) { return o->tag() == spot; }))
      faults.push_back(fmt::format("level {}: no object tagged \"{}\"", level, spot));
  CheckStart(level, faults);
  CheckReachable(level, scene, stations, faults);
  Prefs::Close();
  return faults;
}

}  // namespace kb::validate
