/*
 * Turns the bus's entries into tagged stations into timed sequences that board walkers, set them
 * down or end the level. Start readies the walkers from the level's batches; OnTriggerEnter then
 * picks a sequence, and Boarding and Alighting both finish through Departure. One index names a
 * walker in both walkingPassengers and passengerAnimators, so the two lists must stay in step.
 * Camera sequences run beside the door and walking steps and are tied to them by their delays
 * alone, so a changed wait shifts one against the other.
 */
#include "passengers/PassengersController.h"

#include <fmt/format.h>

#include <string>

#include "passengers/RouteTables.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentFault.h"
#include "platform/core/Time.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "session/Session.h"

namespace kb {
namespace {

// Finds active objects only and throws rather than return null, so callers can use the result
// unchecked.
GameObject& FindActiveWithTag(const std::string& tag) {
  GameObject* found = GameObject::FindWithTag(tag);
  if (!found) throw ContentFault(fmt::format("no active object tagged '{}'", tag));
  return *found;
}

template <class T>
T& ComponentOf(const GameObject& object) {
  T* found = object.GetComponent<T>();
  if (!found) throw ContentFault(fmt::format("'{}' has no {}", object.name(), TypeName<T>()));
  return *found;
}

void CopyPose(const GameObject& from, GameObject& onto) {
  onto.transform().SetPosition(from.transform().position());
  onto.transform().SetRotation(from.transform().rotation());
}

// A level-end step the scene must provide.
const std::function<void()>& Required(const std::function<void()>& step, const char* name) {
  if (!step) throw ContentFault(fmt::format("PassengersController.{} is not set", name));
  return step;
}

route::Batches LevelBatches() { return route::BatchesOf(Session::Current().levelNumber); }

}  // namespace

void PassengersController::Start() {
  Invoke(&PassengersController::StartTraffic, 2.f);
  const route::Batches batches = LevelBatches();
  if (batches.walkers > 0) StartSequence(SetUpPassengers(batches.walkers));
  PaintBus();
  // Kept because Announce replaces the clip on this same source; LevelCompleteSequence puts it
  // back before playing.
  thanxClip = thanxSound->clip;
}

// Puts one shared material on the first two bus parts. A carSelected outside 0 to 3 leaves the
// materials they already have.
void PassengersController::PaintBus() {
  std::shared_ptr<Material> colour;
  switch (Session::Current().carSelected) {
    case 0: colour = yellow; break;
    case 1: colour = red; break;
    case 2: colour = green; break;
    case 3: colour = blue; break;
    default: return;
  }
  for (std::size_t i : {0u, 1u}) ComponentOf<MeshRenderer>(At(busParts, i, "busParts")).SetMaterial(colour);
}

Sequence PassengersController::SetUpPassengers(int index) {
  // Both lists get their full size before the first wait, but their entries stay null until the
  // lookup 0.75 s later.
  walkingPassengers.assign(static_cast<std::size_t>(index), nullptr);
  passengerAnimators.assign(static_cast<std::size_t>(index), nullptr);
  co_await Wait(0.75f);
  for (int i = 0; i < index; ++i) {
    // Tags count from 1 and indices from 0, so Passenger_1 is walker 0. The walkers must still be
    // active here, since the lookup skips inactive objects; that is why they are hidden only in
    // the next loop.
    GameObject& walker = FindActiveWithTag(fmt::format("Passenger_{}", i + 1));
    walkingPassengers[static_cast<std::size_t>(i)] = &walker;
    passengerAnimators[static_cast<std::size_t>(i)] = &ComponentOf<Animator>(walker);
  }
  co_await Wait(0.5f);
  for (std::size_t i = 0; i < walkingPassengers.size(); ++i) {
    walkingPassengers[i]->SetActive(false);
    passengerAnimators[i]->SetEnabled(false);
    ComponentOf<PathFollower>(*walkingPassengers[i]).SetEnabled(false);
  }
  co_await Wait(0.5f);
  // Leaves firstBatchSize at the size of the first batch, which later serves as the start index of
  // the second. Counting from 0 with a first batch of 4, walkers 0 to 3 are shown and the second
  // batch starts at 4.
  while (firstBatchSize < LevelBatches().first) {
    ShowWalker(firstBatchSize);
    ++firstBatchSize;
  }
}

void PassengersController::StartTraffic() {
  pathManager = GameObject::FindWithTag("PathManager");
  if (trafficVehicles.empty()) return;  // a route with no traffic on it
  // With traffic, the path manager's first two children must each carry a WaypointPath.
  firstTrafficPath = &ComponentOf<WaypointPath>(pathManager->transform().GetChild(0).gameObject());
  secondTrafficPath = &ComponentOf<WaypointPath>(pathManager->transform().GetChild(1).gameObject());
  for (std::size_t i = 0; i < trafficVehicles.size(); ++i) {
    auto& follower = ComponentOf<PathFollower>(*trafficVehicles[i]);
    // Vehicles 0 to 3 take the first path and the rest the second; the path is set before the
    // follower starts moving.
    follower.path = i < 4 ? firstTrafficPath : secondTrafficPath;
    follower.StartMoving();
  }
}

// The station's tag selects the sequence. Each handled station is switched off on entry, so it
// does not start its sequence a second time; other tags are ignored.
void PassengersController::OnTriggerEnter(Collider& other) {
  GameObject& station = other.gameObject();
  const std::string& tag = station.tag();
  if (tag == "Pickup") {
    // In levels 5 and 15 the first pickup also switches on two further objects; level 5 swaps
    // barrier 1 for barrier 0 as well.
    if (Session::Current().levelNumber == 5) {
      final_5->SetActive(true);
      drop_5->SetActive(true);
      At(level_5_barriers, 0, "level_5_barriers").SetActive(true);
      At(level_5_barriers, 1, "level_5_barriers").SetActive(false);
    } else if (Session::Current().levelNumber == 15) {
      drop_15->SetActive(true);
      final_15->SetActive(true);
    }
    StartSequence(PickupSequence());
    station.SetActive(false);
  } else if (tag == "Pick_2") {
    StartSequence(SecondPickupSequence());
    station.SetActive(false);
  } else if (tag == "Pick_3") {
    StartSequence(ThirdPickupSequence());
    station.SetActive(false);
  } else if (tag == "Drop") {
    station.SetActive(false);
    StartSequence(DropSequence());
  } else if (tag == "Drop_2") {
    station.SetActive(false);
    StartSequence(SecondDropSequence());
  } else if (tag == "Drop_3") {
    station.SetActive(false);
    StartSequence(ThirdDropSequence());
  } else if (tag == "FinalDrop") {
    StartSequence(FinalDropSequence());
    station.SetActive(false);
  } else if (tag == "Final") {
    station.SetActive(false);
    StartSequence(LevelCompleteSequence());
  }
}

void PassengersController::Update() {
  if (orbitCamera) {
    mainCameraRig->SetEnabled(false);
    mainCamera->transform().RotateAround(transform().position(), Axis::up, 30.f * Time::deltaTime());
  }
  // The pose is copied again each frame, so the other camera keeps following the interior view
  // while the flag is set.
  if (Session::Current().useInteriorCamera) {
    mainCamera->SetActive(false);
    otherCamera->SetActive(true);
    CopyPose(FindActiveWithTag("InteriorView"), *otherCamera);
  }
}

// Each pair of animator flags is set to opposite values, so a door is never told to open and close
// at once. The first two doors also drive the bus animators of the same index: Down while open, Up
// while closed.
void PassengersController::SetDoors(bool open) {
  for (std::size_t d = 0; d < doors.size(); ++d) {
    Animator& door = doors[d].get();
    door.SetBool(open ? "DoorOpen" : "DoorClose", true);
    door.SetBool(open ? "DoorClose" : "DoorOpen", false);
    if (d < 2) {
      Animator& body = At(bus, d, "bus");
      body.SetBool("Down", open);
      body.SetBool("Up", !open);
    }
  }
}

void PassengersController::HoldBus(bool held) { ComponentOf<Rigidbody>(gameObject()).SetKinematic(held); }

void PassengersController::SeatVolumes(bool shown) {
  for (std::size_t i = 0; i < 9; ++i) At(sittingCubes, i, "sittingCubes").SetActive(shown);
}

// Undoes the three switches SetUpPassengers turned off: object, animator and path follower. The
// walker stands until WalkIn starts it.
void PassengersController::ShowWalker(int i) {
  GameObject& walker = At(walkingPassengers, static_cast<std::size_t>(i), "walkingPassengers");
  walker.SetActive(true);
  At(passengerAnimators, static_cast<std::size_t>(i), "passengerAnimators").SetEnabled(true);
  ComponentOf<PathFollower>(walker).SetEnabled(true);
}

// Covers from up to but not including from + count: 4 and 3 give walkers 4, 5 and 6, and a count
// of 0 shows none.
void PassengersController::ShowBatch(int from, int count) {
  for (int i = from; i < from + count; ++i) ShowWalker(i);
}

void PassengersController::WalkIn(int i) {
  At(passengerAnimators, static_cast<std::size_t>(i), "passengerAnimators").SetBool("Walk", true);
  auto& follower = ComponentOf<PathFollower>(At(walkingPassengers, static_cast<std::size_t>(i), "walkingPassengers"));
  follower.approachPath = true;
  follower.StartMoving();
}

void PassengersController::WalkBatch(int from, int count) {
  for (int i = from; i < from + count; ++i) WalkIn(i);
}

void PassengersController::WalkFirstBatch() { WalkBatch(0, LevelBatches().first); }
void PassengersController::WalkSecondBatch() { WalkBatch(firstBatchSize, LevelBatches().second); }
void PassengersController::WalkThirdBatch() {
  const route::Batches b = LevelBatches();
  // The third batch is counted back from the end: 9 walkers with a third batch of 3 start at index
  // 6.
  WalkBatch(b.walkers - b.third, b.third);
}

// PassengerSitting switched the walker's object off when it sat down, so it is switched on again
// before its animator and follower are used. The follower then runs reversed, with the approach
// flag that WalkIn set cleared.
void PassengersController::WalkOut(int i) {
  GameObject& walker = At(walkingPassengers, static_cast<std::size_t>(i), "walkingPassengers");
  walker.SetActive(true);
  Animator& animator = At(passengerAnimators, static_cast<std::size_t>(i), "passengerAnimators");
  animator.SetEnabled(true);
  animator.SetBool("Walk", false);
  animator.SetBool("SittingExit", true);
  animator.SetBool("WalkBack", true);
  auto& follower = ComponentOf<PathFollower>(walker);
  follower.SetEnabled(true);
  follower.reversed = true;
  follower.approachPath = false;
  follower.StartMoving();
}

// The index comes from the route tables, so it is checked at both ends before the cast; a missing
// clip is reported as a content fault.
void PassengersController::Announce(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= stationNames.size())
    throw ContentFault(fmt::format("stationNames has {} clips; clip {} is missing", stationNames.size(), index));
  thanxSound->clip = stationNames[static_cast<std::size_t>(index)];
  thanxSound->Play();
}

void PassengersController::ResumeMusic() {
  if (sound) gameplaySound->Play();
}

Sequence PassengersController::PickupSequence() { return Boarding(route::Station::Pickup); }
Sequence PassengersController::SecondPickupSequence() { return Boarding(route::Station::SecondPickup); }
Sequence PassengersController::ThirdPickupSequence() { return Boarding(route::Station::ThirdPickup); }
Sequence PassengersController::DropSequence() { return Alighting(route::Station::Drop); }
Sequence PassengersController::SecondDropSequence() { return Alighting(route::Station::SecondDrop); }
Sequence PassengersController::ThirdDropSequence() { return Alighting(route::Station::ThirdDrop); }

// Boarding: the bus is held from the first step until the doors close at 21.5 s; the seat
// volumes are on until 28.5 s. Each pickup walks its own batch and shows the next one.
Sequence PassengersController::Boarding(route::Station station) {
  const bool first = station == route::Station::Pickup;
  if (!first) SeatVolumes(true);
  doorOpenSound->Play();
  gameplaySound->Stop();
  // Runs beside the boarding: two spots of 10 s and a final 0.5 s bring the main camera back at
  // 20.5 s, one second before the doors close.
  StartSequence(BoardingCameraSequence());
  HoldBus(true);
  if (first) SeatVolumes(true);
  co_await Wait(0.5f);
  SetDoors(true);
  co_await Wait(0.5f);
  if (first)
    WalkFirstBatch();
  else if (station == route::Station::SecondPickup)
    WalkSecondBatch();
  else
    WalkThirdBatch();
  co_await Wait(20.f);
  co_await Departure(station);
  // Departure has taken 5.5 s, so the next batch appears at 26.5 s, after the bus was let go. The
  // third pickup has no batch to show.
  const route::Batches b = LevelBatches();
  if (first)
    ShowBatch(firstBatchSize, b.second);
  else if (station == route::Station::SecondPickup)
    ShowBatch(b.walkers - b.third, b.third);
  co_await Wait(2.f);
  SeatVolumes(false);
}

// The end every stop shares: the doors close half a second after their sound, the bus is let
// go, the next stop is announced 3 s later and the music comes back 2 s after that.
Sequence PassengersController::Departure(route::Station station) {
  doorOpenSound->Play();
  co_await Wait(0.5f);
  SetDoors(false);
  HoldBus(false);
  co_await Wait(3.f);
  Announce(route::AnnouncementIndex(station, Session::Current().levelNumber));
  co_await Wait(2.f);
  ResumeMusic();
}

// Alighting: two walkers get up and walk out; the bus is held until the doors close at 9.2 s.
Sequence PassengersController::Alighting(route::Station station) {
  const bool third = station == route::Station::ThirdDrop;
  if (third) StartSequence(AlightingCameraSequence());
  HoldBus(true);
  doorOpenSound->Play();
  gameplaySound->Stop();
  if (!third) StartSequence(AlightingCameraSequence());
  co_await Wait(0.5f);
  SetDoors(true);
  co_await Wait(0.2f);
  const int n = static_cast<int>(walkingPassengers.size());
  // Drop lets out walkers 0 and 1, the second drop 2 and 3, and the third the last two: with 8
  // walkers, 6 and 7. The third therefore needs at least two walkers in the list.
  const int firstOut = station == route::Station::Drop ? 0 : third ? n - 2 : 2;
  WalkOut(firstOut);
  WalkOut(firstOut + 1);
  co_await Wait(8.f);
  co_await Departure(station);
}

// The music goes on through the last drop; the bus stays held from here to the end.
Sequence PassengersController::FinalDropSequence() {
  StartSequence(AlightingCameraSequence());
  HoldBus(true);
  doorOpenSound->Play();
  co_await Wait(0.5f);
  SetDoors(true);
  co_await Wait(0.2f);
  WalkOut(0);
  WalkOut(1);
  co_await Wait(5.f);
  SetDoors(false);
  // Starts at 5.7 s, while the camera sequence still runs until 6.5 s. That one ends with the same
  // two camera switches, so the overlap leaves the main camera on.
  StartSequence(LevelCompleteSequence());
}

Sequence PassengersController::LevelCompleteSequence() {
  otherCamera->SetActive(false);
  mainCamera->SetActive(true);
  // Update turns the main camera around the bus from now on, which is why that camera is switched
  // on first.
  orbitCamera = true;
  gameplaySound->Stop();
  thanxSound->clip = thanxClip;
  thanxSound->Play();
  Required(completeLevel, "completeLevel")();  // the countdown's handshake, its stop and the unlock progress
  HoldBus(true);
  co_await Wait(3.f);
  gameplayPanel->SetActive(false);
  completePanel->SetActive(true);
  co_await Wait(0.5f);
  // Silenced only 3.5 s in, so the clip started above can be heard until then.
  AudioListener::SetVolume(0.f);
  Required(showRewardedVideo, "showRewardedVideo")();
}

Sequence PassengersController::BoardingCameraSequence() { return CameraSequence(10.f); }
Sequence PassengersController::AlightingCameraSequence() { return CameraSequence(3.f); }

// Spot 1, then spot 2, each for `secondsPerSpot`, then back to the main camera half a second on.
Sequence PassengersController::CameraSequence(float secondsPerSpot) {
  mainCamera->SetActive(false);
  otherCamera->SetActive(true);
  // Cleared before the first spot, because Update would otherwise overwrite the spot's pose with
  // the interior view on each frame.
  Session::Current().useInteriorCamera = false;
  for (int i = 1; i <= 2; ++i) {
    CopyPose(FindActiveWithTag(fmt::format("CamPos_{}", i)), *otherCamera);
    co_await Wait(secondsPerSpot);
  }
  co_await Wait(0.5f);
  otherCamera->SetActive(false);
  mainCamera->SetActive(true);
}

}  // namespace kb
