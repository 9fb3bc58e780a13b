#include "content/passengers/BusPassengerParts.h"

#include <array>
#include <string>

#include "content/PhysicsLayers.h"
#include "content/passengers/People.h"
#include "content/vehicles/CityBus.h"
#include "content/vehicles/CityBusLook.h"
#include "passengers/DropPassengers.h"
#include "passengers/PassengerSitting.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/physics/Colliders.h"

namespace kb::content {
namespace {

constexpr float kFloorTop = 0.48f;  // the low floor, m above the ground
constexpr float kKerbSide = 2.3f;   // m out from the centre line: the kerb beside the bay
constexpr float kRearAxleZ = -2.6f; // the front kneels about the rear axle

// Each character's window seat: the first half of the table on the door side behind the
// front door, the rest along the other side. No two share a row on one side, so a walker
// stepping in to its seat crosses no one else's.
constexpr std::array<const char*, kCharacterCount> kSeatOf{
    "Seat 04", "Seat 08", "Seat 12", "Seat 22", "Seat 26", "Seat 30", "Seat 34", "Seat 01", "Seat 05",
    "Seat 09", "Seat 13", "Seat 15", "Seat 17", "Seat 19", "Seat 23", "Seat 27", "Seat 31"};

std::shared_ptr<const AnimationClip> Clip(const char* name) {
  try {
    return Resources::Load<AnimationClip>(std::string("animations/") + name);
  } catch (const ContentFault& fault) {
    Log::Error("animation clip {} could not be read: {}", name, fault.what());
    return nullptr;
  }
}

// An animator with two switches: `on` plays `onClip`, `off` plays `offClip`.
Animator& Switched(GameObject& object, const char* on, const char* off, const char* onClip, const char* offClip) {
  auto& animator = object.AddComponent<Animator>();
  animator.parameters = {on, off};
  animator.states = {{"Rest", nullptr}, {on, Clip(onClip)}, {off, Clip(offClip)}};
  animator.transitions = {{"", on, on, true, 0.1f}, {"", off, off, true, 0.1f}};
  return animator;
}

Transform* SeatNode(const CityBus& bus, int character) {
  return FindInChildren(bus.root->transform(), kSeatOf[static_cast<std::size_t>(character)]);
}

// A seat's place in the bus's frame; a bus without seat nodes (the boxed stand-in) seats
// everyone on the centre line.
Vec3 SeatOf(const CityBus& bus, int character) {
  const Transform* seat = SeatNode(bus, character);
  return seat ? bus.root->transform().InverseTransformPoint(seat->position()) : Vec3(0.f, kFloorTop, 0.f);
}

Vec3 FrontDoorOf(const CityBus& bus) {
  return bus.root->transform().InverseTransformPoint(bus.frontDoor->transform().position());
}

void PoseSpot(const CityBus& bus, const char* name, const Vec3& at, const Vec3& lookAt) {
  Transform* spot = bus.root->transform().Find(name);
  if (!spot) {
    Log::Error("the bus has no camera spot {}", name);
    return;
  }
  spot->SetLocalPosition(at);
  spot->SetLocalRotation(LookRotation(glm::normalize(lookAt - at)));
}

// Every visible part of the chassis moves to the kneeling pivots; the bumpers' colliders stay.
Transform& Kneel(Scene& scene, Transform& chassis, GameObject*& front) {
  GameObject& kneel = scene.CreateGameObject("Kneel", &chassis);
  GameObject& axle = scene.CreateGameObject("Kneel Front", &kneel.transform());
  axle.transform().SetLocalPosition({0.f, 0.f, kRearAxleZ});
  std::vector<Transform*> parts;
  for (Transform* child : chassis.children())
    if (child != &kneel.transform() && !child->gameObject().GetComponent<BoxCollider>()) parts.push_back(child);
  for (Transform* part : parts) part->SetParent(&axle.transform(), true);
  front = &axle;
  return kneel.transform();
}

}  // namespace

std::vector<Vec3> WayToSeat(const CityBus& bus, int character) {
  const Vec3 seat = SeatOf(bus, character);
  const Vec3 door = FrontDoorOf(bus);
  const float aisleFront = door.z - 0.7f;
  return {{kKerbSide, 0.f, door.z},
          {door.x + 0.25f, kFloorTop - 0.06f, door.z},  // on the kneeling step
          {door.x - 0.45f, kFloorTop, door.z - 0.1f},
          {0.f, kFloorTop, aisleFront},
          {0.f, kFloorTop, seat.z},
          {seat.x, kFloorTop, seat.z}};
}

BusPassengerParts BuildBusPassengerParts(Scene& scene, const CityBus& bus) {
  Scene::BuildScope build(scene);
  BusPassengerParts parts;
  Transform& root = bus.root->transform();
  Transform* chassis = root.Find("Chassis");
  if (!chassis) throw ContentFault("the bus has no Chassis for its passenger parts");

  // The body lowers toward the kerb and its front drops a little more, as a kneeling bus does.
  GameObject* front = nullptr;
  Transform& kneel = Kneel(scene, *chassis, front);
  parts.doors.push_back(&Switched(*bus.frontDoor, "DoorOpen", "DoorClose", "front_door_open", "front_door_close"));
  parts.doors.push_back(&Switched(*bus.rearDoor, "DoorOpen", "DoorClose", "rear_door_open", "rear_door_close"));
  parts.body.push_back(&Switched(kneel.gameObject(), "Down", "Up", "kneel_down", "kneel_up"));
  parts.body.push_back(&Switched(*front, "Down", "Up", "kneel_front_down", "kneel_front_up"));

  // Seat volumes: one per row of the seating table, a box over each of its characters' seats
  // and none over the aisle, so a walker passes the rows on its way and is taken only when it
  // steps into its own seat.
  for (int row = 0; row < kSeatRows; ++row) {
    GameObject& volume = scene.CreateGameObject("Seat Volume " + std::to_string(row + 1), &root);
    volume.SetLayer(kSeatLayer);
    for (int c = row; c < kCharacterCount; c += kSeatRows) {
      auto& box = volume.AddComponent<BoxCollider>();
      box.SetTrigger(true);
      box.SetCenter(SeatOf(bus, c) + Vec3(0.f, 0.9f, 0.f));
      box.SetSize({0.4f, 1.2f, 0.45f});
    }
    volume.AddComponent<PassengerSitting>();
    volume.SetActive(false);
    parts.sittingCubes.emplace_back(&volume);
  }

  // The seated figures, on their seats, shown by the seat volumes, each gone when its walker
  // gets up.
  GameObject& seated = scene.CreateGameObject("Seated Passengers", &root);
  for (int c = 0; c < kCharacterCount; ++c) {
    Transform* seat = SeatNode(bus, c);
    if (!seat) Log::Error("the bus has no {}; its passenger sits on the aisle", kSeatOf[static_cast<std::size_t>(c)]);
    GameObject& figure = BuildPerson(scene, c, seat ? seat : &seated.transform(),
                                     seat ? Vec3(0.f) : SeatOf(bus, c), 0.f, PersonPose::Seated);
    figure.SetName(std::string("Seated ") + figure.name());  // the walker alone carries the character's name
    SeatInCabin(figure, bus.root->transform());
    figure.SetLayer(kSeatLayer);
    auto& dropOff = figure.AddComponent<BoxCollider>();
    dropOff.SetTrigger(true);
    dropOff.SetCenter({0.f, 0.9f, 0.f});
    dropOff.SetSize({0.4f, 1.2f, 0.45f});
    figure.AddComponent<DropPassengers>();
    figure.SetActive(false);
    parts.seatedFigures.emplace_back(&figure);
  }
  for (const auto& volume : parts.sittingCubes)
    volume->GetComponent<PassengerSitting>()->passengers = parts.seatedFigures;

  PoseSpot(bus, "CamPos_1", {3.6f, 2.5f, 10.f}, {1.4f, 0.9f, 3.6f});
  PoseSpot(bus, "CamPos_2", {4.2f, 2.5f, -3.5f}, {1.2f, 0.9f, 4.4f});
  PoseSpot(bus, "InteriorView", {0.f, 2.f, 5.4f}, {0.f, 1.1f, -4.f});
  return parts;
}

}  // namespace kb::content
