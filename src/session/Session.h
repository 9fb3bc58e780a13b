#pragma once
// Session: everything that outlives a scene load, in one place, for the whole run. Game
// code reaches each value by the name of the class it belongs to (`MenuManager::levelNumber`
// is a reference into this object); tests and the program start a fresh run with Reset().
//
// The shared settings asset is never written at run time. What the player or the command
// line switches on for this run goes in `settings`, and readers ask the overlay first.
#include <optional>

#include "platform/core/Ref.h"

namespace kb {

class Implementation;

// How the level being played ended, for the program's run report.
enum class LevelResult { Running, Completed, TimeUp, Failed };

// Run-time toggles laid over the shared vehicle settings.
struct SettingsOverlay {
  bool touchControls = false;  // the on-screen controls, whatever the settings' controller type
  bool autopilot = false;      // the AI driver takes the player's bus through each level
  // The touch controls' steering mode once the player has changed it (else the settings').
  std::optional<bool> useAccelerometerForSteering;
  std::optional<bool> useSteeringWheelForSteering;
  // The diagnostic overlay once the player has toggled it (else the settings' useTelemetry).
  std::optional<bool> useTelemetry;
};

struct Session {
  static Session& Current();
  // Back to the values a run starts with.
  void Reset();

  // The menu's choices (MenuManager).
  int levelNumber = 0;    // level being played, 1..20; 0 until one is chosen
  int carSelected = 0;    // bus colour: 0 yellow, 1 red, 2 green, 3 blue
  bool next = false;      // the next menu start opens the off-road list
  bool nextCity = false;  // ... or the city list, while `next` is false
  LevelResult levelResult = LevelResult::Running;
  int levelsPlayed = 0;   // level sessions started in this run, restarts included (GamePlayManager)
  // The level-end handshake (Timer).
  int GameOverChecker = 0;  // Timer::kNothingPending
  bool stop = false;        // the level is completed; the countdown must not run
  // Views and sound kept across levels.
  bool useInteriorCamera = false;  // Tolv_Camera
  bool sound = true;               // PassengersController: the gameplay music is on
  Ref<Implementation> implementation;  // Implementation::instance: the facade created last
  SettingsOverlay settings;
};

}  // namespace kb
