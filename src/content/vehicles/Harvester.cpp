/*
 * Assembles a drivable harvester from a scripted model and a tuning file. The root carries the
 * rigidbody, hull and controller; the model hangs under a separate chassis object, and the wheel
 * colliders are placed from the model's own wheel nodes. The tuning and the links to chassis,
 * wheels and centre of mass are handed to the controller before the result is returned.
 */
#include "content/vehicles/Harvester.h"

#include "ai/CropCutter.h"
#include "content/vehicles/Repaint.h"
#include "content/vehicles/VehicleParts.h"
#include "content/vehicles/VehicleTemplates.h"
#include "platform/animation/Animation.h"
#include "platform/animation/ClipAsset.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Json.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb::content {

// What the tuning file holds. Left and right wheels of an axle share one WheelData, so they cannot
// be tuned apart.
struct HarvesterData {
  float mass = 9000.f;  // kg
  EngineTuning engine;
  SteeringTuning steering;
  AidTuning aids;
  EngineSoundTuning sound;
  WheelData frontWheel, rearWheel;
};
KB_JSON_READER(HarvesterData);
// Bounds the mass alone, from 1 kg to 1000 t; WheelData has its own overload for the wheels'
// figures.
void CheckRanges(const HarvesterData& h) { json_detail::RequireRange("HarvesterData", "mass", h.mass, 1.f, 1e6f); }
KB_JSON_FIELDS(HarvesterData, mass, engine, steering, aids, sound, frontWheel, rearWheel)

namespace {

constexpr const char* kModel = "models/traffic/harvester";
constexpr const char* kReelClip = "animations/harvester_reel";
// The body's box (the cab, tank and engine over the wheels) and the header's bar, m.
constexpr Vec3 kBodySize{3.f, 2.6f, 6.8f}, kBodyCentre{0.f, 2.6f, -0.6f};
// The bar spans 0.4 to 1.1 m above the ground and z from 3.2 to 4.6, while the body ends at z =
// 2.8. At 5.6 m it is also wider than the 3 m body, so it meets things the hull would pass.
constexpr Vec3 kHeaderSize{5.6f, 0.7f, 1.4f}, kHeaderCentre{0.f, 0.75f, 3.9f};
// Lies below the hull's underside, which is at 2.6 - 1.3 = 1.3 m, so that the tall body resists
// tipping over.
constexpr Vec3 kCentreOfMass{0.f, 1.1f, 0.f};

}  // namespace

Harvester BuildHarvester(Scene& scene, const Vec3& position, float heading, Color paint) {
  Harvester harvester;
  const auto model = Models::TryLoad(kModel);
  // Leaves before anything is created in the scene. Both pointers of the result are then null, so
  // callers must test them.
  if (!model) return harvester;
  RegisterVehicleTemplates();
  const auto data = Resources::Load<HarvesterData>(kHarvesterAsset);
  Scene::BuildScope build(scene);

  GameObject& root = scene.CreateGameObject("Harvester");
  root.SetTag("Harvester");
  Transform& frame = root.transform();
  frame.SetPositionAndRotation(position, Euler(0.f, heading, 0.f));
  root.AddComponent<Rigidbody>().SetMass(data->mass);
  auto& hull = root.AddComponent<BoxCollider>();
  hull.SetSize(kBodySize);
  hull.SetCenter(kBodyCentre);

  GameObject& chassis = scene.CreateGameObject("Chassis", &frame);
  GameObject& look = model->Build(scene);
  look.transform().SetParent(&chassis.transform(), false);
  Repaint(look, "Paint", paint);
  auto& reel = look.AddComponent<Animation>();
  reel.clip = Resources::Load<AnimationClip>(kReelClip);

  GameObject& header = scene.CreateGameObject("Header", &frame);
  header.transform().SetLocalPosition(kHeaderCentre);
  header.AddComponent<BoxCollider>().SetSize(kHeaderSize);
  header.AddComponent<CropCutter>();

  GameObject& com = scene.CreateGameObject("COM", &frame);
  com.transform().SetLocalPosition(kCentreOfMass);

  auto& car = root.AddComponent<Tolv_CarControllerV3>();
  car.AIController = true;  // no player's inputs reach it
  Transform& wheels = scene.CreateGameObject("Wheel Colliders", &frame).transform();
  const char* corners[] = {"Front Left", "Front Right", "Rear Left", "Rear Right"};
  // These two arrays and the names above are parallel: index i must mean the same corner in all
  // three, with the front pair first, because i < 2 picks the front tuning.
  Ref<Tolv_WheelCollider>* colliders[] = {&car.FrontLeftWheelCollider, &car.FrontRightWheelCollider,
                                          &car.RearLeftWheelCollider, &car.RearRightWheelCollider};
  Ref<GameObject>* models[] = {&car.FrontLeftWheelTransform, &car.FrontRightWheelTransform,
                               &car.RearLeftWheelTransform, &car.RearRightWheelTransform};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string name = std::string("Wheel ") + corners[i];
    const WheelData& w = i < 2 ? data->frontWheel : data->rearWheel;
    Transform* wheel = FindInChildren(look.transform(), name);
    // The model's wheel centre is brought into the root's frame, but only its x and z are used.
    // The height comes from the tuning: a radius of 0.5 with 0.3 of travel and a target of 0.5
    // mounts the collider at 0.65 m.
    const Vec3 centre = wheel ? frame.InverseTransformPoint(wheel->position()) : Vec3(0.f);
    *colliders[i] = &AddWheel(scene, wheels, corners[i], {centre.x, w.mountHeight(), centre.z}, w);
    // A wheel the model lacks still gets its collider, at x = 0 and z = 0, and its model slot is
    // left unset.
    if (wheel) *models[i] = &wheel->gameObject();
  }
  car.engine = data->engine;
  car.steering = data->steering;
  car.aids = data->aids;
  car.sound = data->sound;
  car.COM = &com;
  car.chassis = &chassis;
  harvester.root = &root;
  harvester.controller = &car;
  return harvester;
}

}  // namespace kb::content
