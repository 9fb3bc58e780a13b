/*
 * Assembles the playable level in one pass, each step using objects made by earlier ones. The
 * world fills the manager's map and level references, and the screens add the panels that the
 * passenger route and dashboard need. The level number chosen in the menu selects the level root,
 * the traffic's terrain and the autopilot's route.
 */
#include "content/BuildList.h"
#include "content/Autopilot.h"
#include "content/GameplayParts.h"
#include "content/PhysicsLayers.h"
#include "content/ConnectionNotice.h"
#include "content/SavingNotice.h"
#include "content/Sounds.h"
#include "content/passengers/PassengerRoute.h"
#include "content/gameplay/Dashboard.h"
#include "content/gameplay/TouchControls.h"
#include "content/traffic/Farm.h"
#include "content/traffic/Traffic.h"
#include "game_flow/GamePlayManager.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "game_flow/Timer.h"
#include "passengers/PassengersController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Terrain.h"
#include "services/Implementation.h"
#include "session/Session.h"

namespace kb::content {
namespace {

// The fail volume: a slab just under both maps that catches a bus going over the ground's edge.
constexpr Vec3 kFailVolumeCentre{200.f, -13.f, 0.f};
// Centred at y = -13 and 20 m tall, the slab reaches from -23 up to -3, so ground lower than -3
// would dip into it.
constexpr Vec3 kFailVolumeSize{1400.f, 20.f, 1000.f};

}  // namespace

void BuildGameplayScene(Scene& scene) {
  SetGameplayLayers(scene.Service<PhysicsWorld>());
  const GameplayWorld world = BuildGameplayWorld(scene);
  const CityBus bus = BuildPlayerBus(scene);

  GameObject& session = scene.CreateGameObject("GamePlayManager");
  // The volume shares the manager's object, so moving that object moves the fail slab too.
  session.transform().SetPosition(kFailVolumeCentre);
  auto& volume = session.AddComponent<BoxCollider>();
  volume.SetSize(kFailVolumeSize);
  volume.SetTrigger(true);
  auto& manager = session.AddComponent<GamePlayManager>();
  manager.city = world.city;
  manager.offRoad = world.offRoad;
  manager.levels = world.levels;
  manager.skyboxCity = world.citySky;
  manager.skyboxOffroad = world.offroadSky;

  auto& music = session.AddComponent<AudioSource>();
  music.clip = Sound("music_gameplay");
  music.loop = true;
  music.volume = 0.5f;
  // The music starts with the level only while the player has it switched on.
  music.playOnAwake = PassengersController::sound;
  manager.gamePlayMusic = &music;

  GameObject& countdown = scene.CreateGameObject("Timer");
  auto& timer = countdown.AddComponent<Timer>();
  auto& warning = countdown.AddComponent<AudioSource>();
  warning.clip = Sound("time_warning");
  // Off, so the warning doesn't sound as the level opens; the countdown holds the source instead.
  warning.playOnAwake = false;
  timer.timeEndAudio = &warning;

  // This has to run before the passenger route and the dashboard, because it sets the manager's
  // gameplayPanel, which both of them are given.
  GameObject& screens = BuildGameplayScreens(scene, manager, timer);
  const int level = MenuManager::levelNumber;
  // Levels count from 1 and the roots from 0: level 1 takes index 0 and level 20 index 19. Level 0
  // or 21 gives null, which the later steps receive as it is.
  GameObject* levelRoot = level >= 1 && level <= static_cast<int>(world.levels.size())
                              ? world.levels[static_cast<std::size_t>(level - 1)].getOrNull()
                              : nullptr;
  // The panel is found by the name given in BuildGameplayScreens; if the two names differ, the
  // route gets null for it.
  Transform* complete = screens.transform().Find("CompletePanel");
  BuildPassengerRoute(scene, bus, levelRoot, music,
                      {manager.gameplayPanel.getOrNull(), complete ? &complete->gameObject() : nullptr});
  // Null when there is no off-road root. The farm gets this terrain whatever the level, whereas
  // traffic gets it only past the last city level.
  const Terrain* hills = world.offRoad ? world.offRoad->GetComponentInChildren<Terrain>(true) : nullptr;
  // The city's roads are flat; the countryside's traffic rides its hills.
  std::vector<Ref<GameObject>> traffic = BuildTraffic(scene, level, levelRoot ? &levelRoot->transform() : nullptr,
                                                      level > ProgressKeys::kLastCityLevel ? hills : nullptr);
  // The vehicles are handed over only if the bus carries a PassengersController by now, so this
  // stays after the passenger route is built.
  if (auto* route = bus.root->GetComponent<PassengersController>()) route->trafficVehicles = std::move(traffic);
  BuildFarm(scene, level, hills);
  if (Session::Current().settings.autopilot) EngageAutopilot(scene, *bus.root, LevelRoute(level));
  BuildTouchControls(scene);
  BuildDashboard(scene, manager.gameplayPanel.get());
  AddSavingNotice(scene);
  AddConnectionNotice(scene);

  // The advertising facade the level-end sequences ask for their rewarded video; no banner
  // over the controls.
  scene.CreateGameObject("Ads").AddComponent<Implementation>().useBanner = false;
}

}  // namespace kb::content
