/*
 * Builds a complete bus route in memory and gives tests the means to drive it and observe it. The
 * constructor resets global state, Load builds the scene for a level, and Prepare also waits for
 * the level's set-up to finish. Arrive then hands a station to the controller, and Shown, Walking,
 * SeatVolumesShown and Watch read what came of it. A test may load several levels in turn, and
 * each load replaces the pointers in route, body and walkers, so these must be read again after
 * it.
 */
#pragma once
// A bus with a PassengersController and everything it is wired to, built from plain objects:
// cameras, panels, door and body animators, nine seat volumes, coloured parts, sounds, the
// route objects of levels 5 and 15, camera spots, and nine walkers tagged Passenger_1..9,
// each on a short path of its own. Stations are trigger objects handed to the dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_flow/LevelProgress.h"
#include "game_flow/MenuManager.h"
#include "game_flow/Timer.h"
#include "kb_testing/EngineFixture.h"
#include "passengers/PassengersController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AdMediation.h"
#include "services/Implementation.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb::testing {

class RouteScene : public ::testing::Test {
 protected:
  // The chosen car, the timer flags, the sound switch, the camera switch and the volume are global
  // and outlive a test. Resetting them here keeps one test from changing the next, and tests that
  // need other values set them before loading.
  RouteScene() {
    Prefs::OpenInMemory();
    MenuManager::carSelected = 0;
    Timer::GameOverChecker = Timer::kNothingPending;
    Timer::stop = false;
    PassengersController::sound = true;
    Tolv_Camera::useInteriorCamera = false;
    AudioListener::SetVolume(1.f);
    AdMediation::ResetForTests();
    AdMediation::Get().Initialize();
    fx.engine.AddSystem<AudioSystem>(MakeNullAudioBackend());
  }
  // Tests that pause leave through here even when an assertion ends them early, so the time scale
  // is put back to 1. The body runs before the members are destroyed, so preferences close before
  // fx goes.
  ~RouteScene() override {
    Time::SetTimeScale(1.f);
    Prefs::Close();
  }

  static std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::FromMono(name, std::vector<float>(4410, 0.f), 22050);  // 0.2 s
  }

  // Loads the scene for `level` and runs its first frame (the controller's Start).
  void Load(int level) {
    // The level is set before the load because the first frame runs the controller's Start, which
    // prepares that level.
    MenuManager::levelNumber = level;
    fx.Load([this](Scene& scene) { Build(scene); });
    fx.Frames(1);
  }

  GameObject& Make(Scene& scene, const std::string& name, Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent);
  }

  void Build(Scene& scene) {
    // Build runs again for each Load, so pointers to the previous scene's walkers are dropped
    // first.
    walkers.clear();
    GameObject& busObject = Make(scene, "Bus");
    body = &busObject.AddComponent<Rigidbody>();
    // The scene has no floor under the bus. Without gravity it stays at the origin, which keeps
    // positions local to the bus equal to world positions.
    body->SetUseGravity(false);
    route = &busObject.AddComponent<PassengersController>();
    PassengersController& c = *route;

    GameObject& camera = Make(scene, "Main Camera");
    auto& rig = camera.AddComponent<Tolv_Camera>();
    rig.SetEnabled(false);
    c.mainCameraRig = &rig;
    c.completeLevel = CompleteLevel;
    // The ad service is looked up when the callback runs, not here: its component is added at the
    // very end of Build.
    c.showRewardedVideo = [] { Implementation::instance->ShowRewardedVideo(); };
    camera.transform().SetPosition(Vec3(0, 3, -10));
    c.mainCamera = &camera;
    c.otherCamera = &Make(scene, "Other Camera");
    c.otherCamera->SetActive(false);
    c.gameplayPanel = &Make(scene, "Gameplay Panel");
    c.completePanel = &Make(scene, "Complete Panel");
    c.completePanel->SetActive(false);
    for (auto* slot : {&c.final_5, &c.final_15, &c.drop_5, &c.drop_15}) {
      *slot = &Make(scene, "Route Object");
      (*slot)->SetActive(false);
    }
    for (int i = 0; i < 2; ++i) {
      c.level_5_barriers.push_back(&Make(scene, "Barrier"));
      // The first barrier starts hidden and the second shown, so a test can tell a level that
      // swaps them from one that leaves them alone.
      c.level_5_barriers.back()->SetActive(i == 1);
    }
    for (int i = 0; i < 2; ++i) {
      auto& door = Make(scene, "Door", &busObject.transform()).AddComponent<Animator>();
      // The parameters are declared by hand as there is no animation asset to supply them. The
      // names must match those the tests read with GetBool.
      door.parameters = {"DoorOpen", "DoorClose"};
      c.doors.push_back(&door);
      auto& kneel = Make(scene, "Body", &busObject.transform()).AddComponent<Animator>();
      kneel.parameters = {"Down", "Up"};
      c.bus.push_back(&kneel);
    }
    for (int i = 0; i < 9; ++i) {
      c.sittingCubes.push_back(&Make(scene, "Seat Volume"));
      c.sittingCubes.back()->SetActive(false);
    }
    for (int i = 0; i < 2; ++i) {
      GameObject& part = Make(scene, "Body Part");
      // All body parts start with the same scene material, so a part that was never painted can be
      // recognised by the name "scene".
      part.AddComponent<MeshRenderer>().SetMaterial(sceneMaterial);
      c.busParts.push_back(&part);
    }
    c.red = std::make_shared<Material>("red");
    c.green = std::make_shared<Material>("green");
    c.blue = std::make_shared<Material>("blue");
    c.yellow = std::make_shared<Material>("yellow");

    GameObject& audio = Make(scene, "Audio");
    // Makes a silent source that waits for Play, so a source heard playing was started by the code
    // under test.
    auto source = [&](const std::string& clip) {
      auto& s = audio.AddComponent<AudioSource>();
      s.clip = Clip(clip);
      s.playOnAwake = false;
      return &s;
    };
    c.doorOpenSound = source("door");
    c.thanxSound = source("thanks");
    c.gameplaySound = source("music");
    c.gameplaySound->loop = true;
    // The clip's name carries its index, so a test can read from the playing clip which entry was
    // chosen: index 2 gives "station_2".
    for (int i = 0; i < 20; ++i) c.stationNames.push_back(Clip("station_" + std::to_string(i)));

    for (int i = 1; i <= 2; ++i) {
      GameObject& spot = Make(scene, "Spot");
      // Camera spot tags count from 1. Spot 1 stands at x = 5 and spot 2 at x = 10, so a position
      // alone tells which was used.
      spot.SetTag("CamPos_" + std::to_string(i));
      spot.transform().SetPosition(Vec3(5.f * static_cast<float>(i), 2, 0));
    }
    GameObject& interior = Make(scene, "Interior", &busObject.transform());
    interior.SetTag("InteriorView");
    interior.transform().SetLocalPosition(Vec3(0, 2, 4));

    const char* names[] = {"Model_M_Salesman_01", "Security_officer_Male01", "Civilian_Female02",
                           "Female_Parabole_A",   "Civilian_Male04",         "Girl_Parabole_A",
                           "Civilian_Male03",     "NewsReader",              "Boy_Parabole_A"};
    for (int i = 0; i < 9; ++i) {
      // The path belongs to the bus but the walker does not: it stands outside at x = 4, while its
      // path runs at x = 2 from z = 0 to 2.
      GameObject& pathObject = Make(scene, "Walker Path", &busObject.transform());
      auto& path = pathObject.AddComponent<WaypointPath>();
      for (float z : {0.f, 2.f}) Make(scene, "Point", &pathObject.transform()).transform().SetLocalPosition(Vec3(2, 0, z));
      GameObject& walker = Make(scene, names[i]);
      // Tags count from 1 while the walkers vector counts from 0, so walkers[0] is Passenger_1.
      walker.SetTag("Passenger_" + std::to_string(i + 1));
      walker.transform().SetPosition(Vec3(4, 0, static_cast<float>(i)));
      auto& animator = walker.AddComponent<Animator>();
      animator.parameters = {"Walk", "SittingExit", "WalkBack"};
      walker.AddComponent<PathFollower>().path = &path;
      walkers.push_back(&walker);
    }
    scene.CreateGameObject("Ads").AddComponent<Implementation>();
  }

  // Runs the level's set-up to its end.
  void Prepare(int level) {
    Load(level);
    fx.Seconds(1.8);
  }

  // The bus drives into a station: the dispatch hears the station's trigger volume.
  GameObject& Arrive(const std::string& tag) {
    // The controller is called directly, without waiting for physics to find an overlap. What it
    // does at once can be checked before a single frame has run, and timed steps count from this
    // call. The station is returned so a test can see whether it was switched off.
    GameObject& station = fx.scene().CreateGameObject("Station");
    station.SetTag(tag);
    auto& volume = station.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    route->OnTriggerEnter(volume);
    return station;
  }

  // Indices come out in ascending order, so results can be compared with a plain list. Seated or
  // hidden walkers are left out.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < route->walkingPassengers.size(); ++i)
      if (route->walkingPassengers[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  // Reads the animator's "Walk" flag, not whether the walker is active or moving. A walker hidden
  // after boarding is therefore still listed as long as its flag is set.
  std::vector<int> Walking() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < route->passengerAnimators.size(); ++i)
      if (route->passengerAnimators[i]->GetBool("Walk")) out.push_back(static_cast<int>(i));
    return out;
  }
  bool SeatVolumesShown() const {
    for (const auto& cube : route->sittingCubes)
      if (!cube->activeSelf()) return false;
    return true;
  }

  // What the bus, seats and music do over a station's span, in seconds from now.
  struct Span {
    // A value of -1 means the event was not seen during the watch.
    double heldUntil = -1, seatsOffAt = -1, musicBackAt = -1;
  };
  Span Watch(double seconds) {
    Span span;
    for (double time = 0; time < seconds; time += fx.frameSeconds()) {
      fx.Frames(1);
      // Overwritten for as long as the bus is held, so it ends as the time of the last held frame.
      // The two values below keep the first time instead.
      if (body->isKinematic()) span.heldUntil = time;
      // The first second is skipped so that volumes still hidden at the start are not mistaken for
      // ones switched off.
      if (span.seatsOffAt < 0 && !route->sittingCubes[0]->activeSelf() && time > 1) span.seatsOffAt = time;
      if (span.musicBackAt < 0 && route->gameplaySound->isPlaying()) span.musicBackAt = time;
    }
    return span;
  }

  EngineFixture fx;
  std::shared_ptr<Material> sceneMaterial = std::make_shared<Material>("scene");
  PassengersController* route = nullptr;
  Rigidbody* body = nullptr;
  std::vector<GameObject*> walkers;
};

}  // namespace kb::testing
