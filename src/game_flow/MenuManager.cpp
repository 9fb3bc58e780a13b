#include "game_flow/MenuManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "game_flow/ProgressKeys.h"
#include "game_flow/SceneIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace kb {
namespace {

// A missing progress value is created with the track's first level. One that cannot be read
// as a whole number, or that is below the first level, is damaged: logged and recovered the
// same way, so the player never has less than the first level open. A whole number stored
// as another kind is kept.
void EnsureProgress(const char* key, int firstLevel) {
  constexpr int kUnreadable = std::numeric_limits<int>::min();
  const int value = Prefs::GetInt(key, kUnreadable);
  if (value >= firstLevel) return;
  // Missing, or dropped just now by the store as a damaged entry (which it logged).
  if (!Prefs::HasKey(key)) {
    Prefs::SetInt(key, firstLevel);
    return;
  }
  if (const float real = Prefs::GetFloat(key, -1.f);
      std::isfinite(real) && real == std::floor(real) && real >= static_cast<float>(firstLevel) && real <= 1e6f) {
    Prefs::SetInt(key, static_cast<int>(real));
    return;
  }
  Log::Error("saved progress \"{}\" is damaged ({}); it is set back to {}", key,
             value == kUnreadable ? std::string("not a whole number") : std::to_string(value), firstLevel);
  Prefs::SetInt(key, firstLevel);
}

}  // namespace

void MenuManager::Start() {
  // A level left from the pause, fail or time-up panel leaves the sound off.
  Time::SetTimeScale(1.f);
  AudioListener::SetVolume(1.f);

  // The flags stay set: every later menu start opens the same list until Next or Home writes them.
  if (next) {
    mainMenuPanel->SetActive(false);
    levelsPanel->SetActive(true);
    cityPanel->SetActive(false);
  } else if (nextCity) {
    levelsPanel->SetActive(false);
    mainMenuPanel->SetActive(false);
    cityPanel->SetActive(true);
  }

  EnsureProgress(ProgressKeys::kUnlockedCity, ProgressKeys::kFirstCityLevel);
  EnsureProgress(ProgressKeys::kUnlockedOffroad, ProgressKeys::kFirstOffroadLevel);

  // Buttons are only ever opened here; locked ones are built non-interactable.
  const int firstOffroadButton = ProgressKeys::kFirstOffroadLevel - 1;
  for (int a = 0; a < static_cast<int>(levelsButtons.size()); ++a) {
    Button& button = levelsButtons[static_cast<std::size_t>(a)].get();
    if (a < Prefs::GetInt(ProgressKeys::kUnlockedCity)) button.SetInteractable(true);
    if (a >= firstOffroadButton && a < Prefs::GetInt(ProgressKeys::kUnlockedOffroad)) button.SetInteractable(true);
  }
}

void MenuManager::NextCar() {
  ++busIndex;
  if (busIndex >= static_cast<int>(bus.size())) busIndex = 0;
  ShowBusModel();
}

void MenuManager::PrevCar() {
  --busIndex;
  if (busIndex < 0) busIndex = static_cast<int>(bus.size()) - 1;
  ShowBusModel();
}

void MenuManager::ShowBusModel() {
  for (const Ref<GameObject>& model : bus) model->SetActive(false);
  At(bus, static_cast<std::size_t>(busIndex), "MenuManager.bus").SetActive(true);
}

void MenuManager::SelectVehicle() { carSelected = busIndex; }

void MenuManager::LevelSelction(int n) {
  levelNumber = n;
  StartSequence(LoadLevelScene());
}

Sequence MenuManager::LoadLevelScene() {
  co_await Wait(kLoadDelaySeconds);
  SceneManager::LoadScene(kGameplayScene);
}

}  // namespace kb
