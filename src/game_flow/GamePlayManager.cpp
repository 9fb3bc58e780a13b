/*
 * Sets up the chosen level in Start, then fails or leaves it through timed sequences. Start must
 * have run before a fail, because LevelFailed works on the player it stores. A fail goes from a
 * trigger to FailLevel and records its result through EndLevel, which keeps the first outcome.
 * Restart, Next and Home clear the level-end values shared with Timer before they change the
 * scene, since those values live in the session and outlast it.
 */
#include "game_flow/GamePlayManager.h"

#include "game_flow/HouseAdTargeting.h"
#include "game_flow/LevelResult.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "game_flow/SceneIndex.h"
#include "game_flow/Timer.h"
#include "passengers/PassengersController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "services/Implementation.h"

namespace kb {
namespace {

// The bus's physics parts, which the fail sequence switches off.
template <class T>
T& BusPart(GameObject& bus, const char* part) {
  if (T* found = bus.GetComponent<T>()) return *found;
  throw ContentFault(fmt::format("the bus '{}' has no {}; the fail sequence needs one", bus.name(), part));
}

}  // namespace

void GamePlayManager::Awake() {
  gameObj->SetActive(true);
  AdMediation::Get().SetTargeting(&NextStepForPlayer);
}

void GamePlayManager::Start() {
  const int level = MenuManager::levelNumber;
  levelResult = LevelResult::Running;
  // Counts set-ups, not distinct levels: a Restart reloads the scene and adds one more, after
  // which NextStepForPlayer may promote something.
  ++Session::Current().levelsPlayed;
  Time::SetTimeScale(1.f);
  AudioListener::SetVolume(1.f);

  for (const Ref<GameObject>& root : levels) root->SetActive(false);

  if (level < ProgressKeys::kLastCityLevel) {
    RenderSettings::SetSkybox(skyboxCity.shared());
    city->SetActive(true);
    offRoad->SetActive(false);
  } else if (level == ProgressKeys::kLastCityLevel) {
    // The last city level drives out into the countryside: both maps, city sky.
    RenderSettings::SetSkybox(skyboxCity.shared());
    city->SetActive(true);
    offRoad->SetActive(true);
  } else {
    RenderSettings::SetSkybox(skyboxOffroad.shared());
    city->SetActive(false);
    offRoad->SetActive(true);
  }

  // Checked before the subtraction below, where level 0 would turn into a huge unsigned index.
  if (level < 1 || level > static_cast<int>(levels.size()))
    throw ContentFault(fmt::format("level {} has no level root: the gameplay scene has {} (levels 1 to {}); "
                                   "the level is chosen in the menu or with --level",
                                   level, levels.size(), levels.size()));
  GameObject& root = levels[static_cast<std::size_t>(level - 1)].get();
  root.SetActive(true);

  GameObject* bus = GameObject::FindWithTag("Player");
  if (!bus) throw ContentFault("the gameplay scene has no active object tagged \"Player\" (the bus)");
  player = bus;
  bus->transform().SetPosition(root.transform().position());
  bus->transform().SetRotation(root.transform().rotation());
}

void GamePlayManager::Update() {
  if (levelResult == LevelResult::Running) AdMediation::Get().AddPlayTime(Time::deltaTime());
}

void GamePlayManager::OnTriggerEnter(Collider& other) {
  // Every entry starts its own sequence, as a second entry during the first one would.
  if (other.CompareTag("Player")) FailLevel();
}

void GamePlayManager::FailLevel() { StartSequence(LevelFailed()); }

Sequence GamePlayManager::LevelFailed() {
  co_await Wait(kFailDelaySeconds);
  gameplayPanel->SetActive(false);
  failPanel->SetActive(true);
  // Recorded after the delay, so a completion or time-up reached within those 1.5 seconds stays
  // the level's result.
  EndLevel(LevelResult::Failed);
  AudioListener::SetVolume(0.f);
  BusPart<Rigidbody>(*player, "rigid body").SetKinematic(true);
  BusPart<BoxCollider>(*player, "box collider").SetEnabled(false);
  co_await Wait(0.5f);
  Implementation::ShowRewardedVideoOnInstance();
}

void GamePlayManager::Pause() {
  AudioListener::SetVolume(0.f);
  Invoke(&GamePlayManager::FreezeTime, kFreezeDelaySeconds);
}

void GamePlayManager::FreezeTime() { Time::SetTimeScale(0.f); }

void GamePlayManager::CancelPendingFreeze() { CancelInvoke(); }

void GamePlayManager::Resume() {
  CancelPendingFreeze();
  AudioListener::SetVolume(1.f);
  Time::SetTimeScale(1.f);
}

// Timer::Start resets stop but leaves GameOverChecker alone, so a kLevelCompleted carried over
// would end the next level's countdown at its first tick.
void GamePlayManager::ClearLevelEnd() {
  CancelPendingFreeze();
  Timer::stop = false;
  Timer::GameOverChecker = Timer::kNothingPending;
}

void GamePlayManager::Restart() {
  ClearLevelEnd();
  // Start then sets the level up again from the unchanged levelNumber and puts the time scale back
  // to 1.
  SceneManager::LoadScene(scene().buildIndex());
}

void GamePlayManager::Next() {
  ClearLevelEnd();
  // The two flags choose the list the menu opens, by the level just played: 10 gives the city
  // list, 11 the off-road one.
  MenuManager::nextCity = MenuManager::levelNumber <= ProgressKeys::kLastCityLevel;
  MenuManager::next = MenuManager::levelNumber > ProgressKeys::kLastCityLevel;
  StartSequence(LeaveLevel());
}

void GamePlayManager::Home() {
  ClearLevelEnd();
  MenuManager::nextCity = false;
  MenuManager::next = false;
  StartSequence(LeaveLevel());
}

Sequence GamePlayManager::LeaveLevel() {
  // A paused game must still get through the wait.
  Time::SetTimeScale(1.f);
  co_await Wait(kLeaveDelaySeconds);
  // The splash hands over to the menu; the master volume is restored there.
  SceneManager::LoadScene(kSplashScene);
}

// The count's parity switches between playing and stopping. PassengersController::ResumeMusic
// reads the sound flag, so music turned off here stays off after a stop.
void GamePlayManager::changeSound() {
  if (musicToggleCount % 2 != 0) {
    gamePlayMusic->Play();
    PassengersController::sound = true;
  } else {
    gamePlayMusic->Stop();
    PassengersController::sound = false;
  }
  ++musicToggleCount;
}

}  // namespace kb
