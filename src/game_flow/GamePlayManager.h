#pragma once
// Runs one level of the gameplay scene from the outside: sets the chosen level up (map,
// sky, level objects, bus start pose), fails it when the bus drives into the component's
// trigger volume or a map's own FailVolume (water, a ravine), and carries out the in-level buttons. Completing a level belongs to the
// passenger controller; the countdown runs beside this through the shared values only.
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace kb {

class GamePlayManager : public Component {
 public:
  Ref<GameObject> gameObj;             // switched on when the component is created
  Ref<GameObject> player;              // the bus (tagged "Player"), found at set-up
  Ref<GameObject> gameplayPanel;       // the in-level controls and read-outs
  Ref<GameObject> failPanel;           // shown when the level fails
  Ref<GameObject> city;                // root of the city map
  Ref<GameObject> offRoad;             // root of the off-road map
  std::vector<Ref<GameObject>> levels;  // one root per level, index levelNumber - 1: the bus start pose
  Ref<Material> skyboxOffroad;         // sky of the off-road levels
  Ref<Material> skyboxCity;            // sky of the city levels and of level 10
  Ref<AudioSource> gamePlayMusic;      // the gameplay music
  int musicToggleCount = 1;            // calls of the music toggle; odd means the next call plays

  static constexpr float kFreezeDelaySeconds = 0.5f;  // from Pause's silence to the frozen clock
  static constexpr float kLeaveDelaySeconds = 1.f;    // from Next or Home to the splash
  static constexpr float kFailDelaySeconds = 1.5f;    // from the fail volume to the fail panel

  void Pause();
  void Resume();
  void Restart();
  void Next();
  void Home();
  void changeSound();

  void Awake() override;
  void Start() override;
  // Play time for the house ads' pacing: the scaled clock while the level runs.
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  // The bus has left the drivable world: the fail sequence, once per entry.
  void FailLevel();

 private:
  void FreezeTime();
  // Resume, Restart, Next and Home each cancel a freeze still pending from Pause, so none of
  // them can be overtaken by it (a paused Home would otherwise wait forever on a frozen clock).
  void CancelPendingFreeze();
  void ClearLevelEnd();
  Sequence LevelFailed();
  Sequence LeaveLevel();
};

}  // namespace kb
