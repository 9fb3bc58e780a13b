#include "game_flow/MenuManager.h"

#include "game_flow/ProgressKeys.h"
#include "game_flow/SceneIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace kb {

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

  if (!Prefs::HasKey(ProgressKeys::kUnlockedCity)) Prefs::SetInt(ProgressKeys::kUnlockedCity, 1);
  if (!Prefs::HasKey(ProgressKeys::kUnlockedOffroad)) Prefs::SetInt(ProgressKeys::kUnlockedOffroad, 11);

  // Buttons are only ever opened here; locked ones are built non-interactable.
  const int firstOffroadButton = ProgressKeys::kFirstOffroadLevel - 1;
  for (int a = 0; a < static_cast<int>(levelsButtons.size()); ++a) {
    Button& button = levelsButtons[static_cast<std::size_t>(a)].get();
    if (a < Prefs::GetInt(ProgressKeys::kUnlockedCity)) button.interactable = true;
    if (a >= firstOffroadButton && a < Prefs::GetInt(ProgressKeys::kUnlockedOffroad)) button.interactable = true;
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
