#pragma once
// The game's own three scenes, headless: input, UI and a silent audio device, an
// in-memory preference store, the shared values back at their start-of-run values, and a
// pointer that clicks a widget where it is drawn, the way a player would.
#include <gtest/gtest.h>

#include <string_view>

#include "content/BuildList.h"
#include "game_flow/MenuManager.h"
#include "game_flow/PauseShortcuts.h"
#include "game_flow/SceneIndex.h"
#include "game_flow/Timer.h"
#include "kb_testing/EngineFixture.h"
#include "passengers/PassengersController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace kb::testing {

class FlowFixture : public ::testing::Test {
 protected:
  FlowFixture() {
    Prefs::OpenInMemory();
    Input::State().SetFocused(true);
    AudioListener::SetVolume(1.f);
    AdMediation::ResetForTests();
    AdMediation::Get().Initialize();
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Input::Reset();
    Screen::SetSize(1920, 1080);
    fx.engine.AddSystem<InputSystem>();
    fx.engine.AddSystem<UiSystem>();
    fx.engine.AddSystem<AudioSystem>(MakeNullAudioBackend());
    fx.engine.SetBuildList(content::GameScenes());
  }
  ~FlowFixture() override {
    Reachability::SetOverride(std::nullopt);
    Input::Reset();
    Prefs::Close();
  }

  Scene& LoadMenu() {
    fx.engine.LoadSceneNow(kMenuScene);
    fx.Frames(1);
    return fx.scene();
  }
  // Starts a level as `--level` does: the number set, the gameplay scene loaded.
  Scene& LoadLevel(int level) {
    MenuManager::levelNumber = level;
    fx.engine.LoadSceneNow(kGameplayScene);
    fx.Frames(1);
    return fx.scene();
  }

  template <class T>
  T& Find() {
    T* found = fx.scene().FindObjectOfType<T>();
    if (!found) throw std::runtime_error("no active component of the asked type in the scene");
    return *found;
  }
  // The first object of that name, shown or hidden.
  GameObject& Object(std::string_view name) {
    for (const auto& object : fx.scene().objects())
      if (object->name() == name) return *object;
    throw std::runtime_error("no object named " + std::string(name));
  }
  Button& ButtonNamed(std::string_view name) { return *Object(name).GetComponent<Button>(); }

  // Presses and releases the mouse over the middle of the widget, one frame each.
  void Click(Button& button) {
    const auto corners = button.GetComponent<RectTransform>()->GetWorldCorners();
    const glm::vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    Input::State().QueuePointerDown(0, centre);
    fx.Frames(1);
    Input::State().QueuePointerUp(0, centre);
    fx.Frames(1);
  }
  void Click(std::string_view buttonName) { Click(ButtonNamed(buttonName)); }

  // Runs frames until `done` holds, at most `seconds`; false when it never did.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / fx.frameSeconds()); ++i) {
      if (done()) return true;
      fx.Frames(1);
    }
    return done();
  }

  EngineFixture fx;
};

}  // namespace kb::testing
