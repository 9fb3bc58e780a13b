#include "content/passengers/BusPassengerParts.h"

#include <string>

#include "content/Shapes.h"
#include "content/passengers/Figures.h"
#include "content/vehicles/CityBus.h"
#include "passengers/DropPassengers.h"
#include "passengers/PassengerSitting.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

namespace kb::content {
namespace {

// The boxed body is solid up to its window line, so the aisle floor sits on top of it.
constexpr float kFloorTop = 1.27f;  // the aisle floor, m above the ground
constexpr float kSeatTop = 1.7f;    // cushions
constexpr float kCeiling = 2.63f;
constexpr float kSeatX = 0.78f;     // seat centres either side of the aisle
constexpr float kFrontDoorZ = 4.9f;
// Seat rows from the front, leaving the rear door's space clear.
constexpr std::array<float, kSeatRows> kRowZ{3.3f, 2.5f, 1.7f, 0.9f, -1.9f, -2.7f, -3.5f, -4.3f, -5.1f};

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

int RowOf(int character) { return character % kSeatRows; }
float SideOf(int character) { return character < kSeatRows ? 1.f : -1.f; }  // +1 the door side

void BuildInterior(Scene& scene, Transform& kneel) {
  const auto cube = Meshes::Cube(), pole = Meshes::Cylinder(10);
  const auto floor = Paint("Bus Floor", Rgba8(70, 74, 80), 0.2f);
  const auto cushion = Paint("Seat Cushion", Rgba8(40, 70, 150), 0.1f);
  const auto frame = Paint("Seat Frame", Rgba8(180, 184, 190), 0.6f);
  const auto rail = Paint("Grab Rail", Rgba8(230, 190, 40), 0.7f);
  Transform& interior = scene.CreateGameObject("Interior", &kneel).transform();
  Solid(scene, "Floor", cube, floor, {0.f, kFloorTop - 0.02f, -0.3f}, {2.4f, 0.04f, 11.4f}, &interior);
  Solid(scene, "Ceiling", cube, Paint("Bus Ceiling", Rgba8(226, 228, 224), 0.1f), {0.f, kCeiling, -0.3f},
        {2.4f, 0.03f, 11.4f}, &interior);
  for (float z : kRowZ)
    for (float side : {-1.f, 1.f}) {
      Solid(scene, "Seat", cube, cushion, {side * kSeatX, kSeatTop - 0.05f, z}, {0.9f, 0.1f, 0.5f}, &interior);
      Solid(scene, "Seat Back", cube, cushion, {side * kSeatX, kSeatTop + 0.35f, z - 0.27f}, {0.9f, 0.7f, 0.08f},
            &interior);
      Solid(scene, "Seat Leg", cube, frame, {side * kSeatX, (kFloorTop + kSeatTop) * 0.5f, z}, {0.08f, 0.4f, 0.08f},
            &interior);
    }
  for (float z : {4.2f, 1.3f, -0.0f, -1.3f, -3.9f})
    Solid(scene, "Pole", pole, rail, {0.36f, (kFloorTop + kCeiling) * 0.5f, z},
          {0.04f, (kCeiling - kFloorTop) * 0.5f, 0.04f}, &interior);
  for (float side : {-1.f, 1.f})
    Solid(scene, "Rail", pole, rail, {side * 0.36f, kCeiling - 0.25f, -0.3f}, {0.035f, 5.5f, 0.035f}, &interior,
          {90.f, 0.f, 0.f});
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

}  // namespace

Vec3 SeatOf(int character) {
  return {SideOf(character) * kSeatX, kSeatTop, kRowZ[static_cast<std::size_t>(RowOf(character))]};
}

std::vector<Vec3> WayToSeat(int character) {
  const Vec3 seat = SeatOf(character);
  return {{2.3f, 0.f, kFrontDoorZ},
          {1.6f, 0.f, kFrontDoorZ},
          {1.0f, kFloorTop, kFrontDoorZ},
          {0.f, kFloorTop, kFrontDoorZ - 0.6f},
          {0.f, kFloorTop, seat.z},
          {seat.x, kFloorTop, seat.z}};
}

BusPassengerParts BuildBusPassengerParts(Scene& scene, const CityBus& bus) {
  Scene::BuildScope build(scene);
  BusPassengerParts parts;
  Transform& root = bus.root->transform();
  Transform* chassis = root.Find("Chassis");
  if (!chassis) throw ContentFault("the bus has no Chassis for its passenger parts");

  // The kneel pivot carries the visible body, so the whole shell lowers toward the kerb.
  GameObject& kneel = scene.CreateGameObject("Kneel", chassis);
  for (const char* part : {"Body Lower", "Windows", "Body Upper", "Front Door", "Rear Door"})
    if (Transform* t = chassis->Find(part)) t->SetParent(&kneel.transform(), false);
  BuildInterior(scene, kneel.transform());

  parts.doors.push_back(&Switched(*bus.frontDoor, "DoorOpen", "DoorClose", "front_door_open", "front_door_close"));
  parts.doors.push_back(&Switched(*bus.rearDoor, "DoorOpen", "DoorClose", "rear_door_open", "rear_door_close"));
  parts.body.push_back(&Switched(kneel, "Down", "Up", "kneel_down", "kneel_up"));
  GameObject& ramp = Solid(scene, "Ramp", Meshes::Cube(), Paint("Ramp", Rgba8(90, 92, 96), 0.3f),
                           {1.0f, 0.36f, kFrontDoorZ}, {0.5f, 0.03f, 1.0f}, &kneel.transform());
  // Steps from the ramp up to the aisle.
  for (int step = 1; step <= 2; ++step)
    Solid(scene, "Door Step", Meshes::Cube(), Paint("Door Step", Rgba8(110, 112, 118), 0.2f),
          {1.05f, 0.36f + 0.3f * static_cast<float>(step), kFrontDoorZ - 0.1f * static_cast<float>(step)},
          {0.5f, 0.06f, 1.0f}, &kneel.transform());
  parts.body.push_back(&Switched(ramp, "Down", "Up", "ramp_out", "ramp_in"));

  // Seat volumes: one per row, a box over each seat and none over the aisle, so a walker
  // passes the rows on its way and is taken only when it steps into its own seat.
  for (int row = 0; row < kSeatRows; ++row) {
    GameObject& volume = scene.CreateGameObject("Seat Volume " + std::to_string(row + 1), &root);
    volume.transform().SetLocalPosition({0.f, kSeatTop + 0.2f, kRowZ[static_cast<std::size_t>(row)]});
    for (float side : {-1.f, 1.f}) {
      auto& box = volume.AddComponent<BoxCollider>();
      box.SetTrigger(true);
      box.SetCenter({side * (kSeatX + 0.1f), 0.f, 0.f});
      box.SetSize({0.6f, 0.8f, 0.5f});
    }
    volume.AddComponent<PassengerSitting>();
    volume.SetActive(false);
    parts.sittingCubes.emplace_back(&volume);
  }

  // The seated figures, shown by the seat volumes, each gone when its walker gets up.
  GameObject& seated = scene.CreateGameObject("Seated Passengers", &root);
  for (int c = 0; c < kCharacterCount; ++c) {
    GameObject& figure = BuildFigure(scene, c, &seated.transform(), SeatOf(c), true);
    figure.SetName(std::string("Seated ") + figure.name());  // the walker alone carries the character's name
    auto& dropOff = figure.AddComponent<BoxCollider>();
    dropOff.SetTrigger(true);
    dropOff.SetCenter({0.f, 0.2f, 0.f});
    dropOff.SetSize({0.5f, 1.2f, 0.5f});
    figure.AddComponent<DropPassengers>();
    figure.SetActive(false);
    parts.seatedFigures.emplace_back(&figure);
  }
  for (const auto& volume : parts.sittingCubes)
    volume->GetComponent<PassengerSitting>()->passengers = parts.seatedFigures;

  PoseSpot(bus, "CamPos_1", {3.6f, 2.5f, 10.f}, {1.4f, 0.9f, 3.6f});
  PoseSpot(bus, "CamPos_2", {3.3f, 2.2f, -2.5f}, {1.2f, 0.9f, 4.6f});
  PoseSpot(bus, "InteriorView", {0.f, 2.2f, 5.6f}, {0.f, 1.6f, -4.f});
  return parts;
}

}  // namespace kb::content
