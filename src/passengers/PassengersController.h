#pragma once
// The passenger route of one level, on the bus: paints the bus, prepares the level's walkers
// and shows the first batch, starts the traffic, and runs each station's boarding or alighting
// sequence when the bus drives into its trigger volume. The last station completes the level.
// Each frame it keeps the orbit after completion and the interior view going.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "passengers/RouteTables.h"
#include "platform/core/Ref.h"
#include "session/Session.h"

namespace kb {

class Animator;
class AudioClip;
class AudioSource;
class Material;
class WaypointPath;

class PassengersController : public Component {
 public:
  static inline bool& sound = Session::Current().sound;  // the gameplay music is on (kept across levels)

  Ref<GameObject> mainCamera;     // carries the vehicle camera rig
  Ref<Component> mainCameraRig;   // the rig's component on it, switched off for the orbit
  Ref<GameObject> otherCamera;    // the station cut-scenes and the interior view
  Ref<GameObject> gameplayPanel;
  Ref<GameObject> completePanel;
  Ref<GameObject> final_5;
  Ref<GameObject> final_15;
  Ref<GameObject> drop_5;
  Ref<GameObject> drop_15;
  Ref<GameObject> pathManager;  // found by StartTraffic
  std::vector<Ref<Animator>> doors;
  std::vector<Ref<Animator>> bus;  // the body; 0 and 1 kneel
  std::vector<Ref<GameObject>> sittingCubes;
  std::vector<Ref<GameObject>> level_5_barriers;
  std::vector<Ref<GameObject>> busParts;  // 0 and 1 take the colour
  std::vector<Ref<GameObject>> trafficVehicles;
  Ref<WaypointPath> firstTrafficPath;
  Ref<WaypointPath> secondTrafficPath;
  Ref<AudioSource> doorOpenSound;
  Ref<AudioSource> thanxSound;
  Ref<AudioSource> gameplaySound;
  std::vector<std::shared_ptr<AudioClip>> stationNames;
  std::shared_ptr<AudioClip> thanxClip;
  std::shared_ptr<Material> red, green, blue, yellow;
  bool orbitCamera = false;
  std::vector<Ref<GameObject>> walkingPassengers;
  std::vector<Ref<Animator>> passengerAnimators;
  int firstBatchSize = 0;
  // The level-end steps of the game's flow, set by the scene: the countdown's handshake, its
  // stop and the unlock progress; then the advertising facade's rewarded video.
  std::function<void()> completeLevel;
  std::function<void()> showRewardedVideo;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void StartTraffic();
  void SetDoors(bool open);
  void WalkFirstBatch();
  void WalkSecondBatch();
  void WalkThirdBatch();

  Sequence SetUpPassengers(int index);
  Sequence PickupSequence();
  Sequence SecondPickupSequence();
  Sequence ThirdPickupSequence();
  Sequence DropSequence();
  Sequence SecondDropSequence();
  Sequence ThirdDropSequence();
  Sequence FinalDropSequence();
  Sequence LevelCompleteSequence();
  Sequence BoardingCameraSequence();
  Sequence AlightingCameraSequence();

 private:
  void PaintBus();
  void HoldBus(bool held);
  void SeatVolumes(bool shown);
  void ShowWalker(int i);
  void WalkIn(int i);
  void WalkOut(int i);
  void ShowBatch(int from, int count);
  void WalkBatch(int from, int count);
  void Announce(int index);
  void ResumeMusic();
  Sequence Boarding(route::Station station);
  Sequence Alighting(route::Station station);
  Sequence Departure(route::Station station);
  Sequence CameraSequence(float secondsPerSpot);
};

}  // namespace kb
