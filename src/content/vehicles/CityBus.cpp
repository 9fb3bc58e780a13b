/*
 * Assembles the player's bus from tuning data: a root with the rigidbody, hull box and car
 * controller, and under it a chassis carrying the look, bumpers, lamps, exhaust and mirrors. The
 * look is built early because the doors, wheels and steering wheel it returns are wired into the
 * controller and the returned CityBus. Wheel colliders and wheel models hang beside the chassis,
 * not under it, and are paired by index. The tuning values reach the controller last.
 */
#include "content/vehicles/CityBus.h"

#include <memory>
#include <string>

#include "content/vehicles/CityBusLamps.h"
#include "content/vehicles/CityBusLayout.h"
#include "content/vehicles/CityBusLook.h"
#include "content/vehicles/CityBusMirrors.h"
#include "content/vehicles/VehicleParts.h"
#include "content/vehicles/VehicleTemplates.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_ShadowRotConst.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb::content {

// ---- tuning data

struct CityBusData {
  float mass = 12000.f;  // kg
  EngineTuning engine;
  SteeringTuning steering;
  AidTuning aids;
  EngineSoundTuning sound;
  NitrousTuning nitrous;
  WheelData wheel;
};
KB_JSON_READER(CityBusData);
// Only the mass is checked here, from 1 kg to 1000 t, which rules out a zero or negative mass for
// the rigidbody.
void CheckRanges(const CityBusData& bus) { json_detail::RequireRange("CityBusData", "mass", bus.mass, 1.f, 1e6f); }
KB_JSON_FIELDS(CityBusData, mass, engine, steering, aids, sound, nitrous, wheel)

namespace {

using namespace CityBusLayout;

GameObject& Marker(Scene& scene, const char* name, Transform& parent, const Vec3& position, const char* tag = nullptr) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.transform().SetLocalPosition(position);
  if (tag) object.SetTag(tag);
  return object;
}

// The bus's shadow projector, above the roof looking down: it turns with the bus's heading
// but keeps level when the body pitches or rolls (Tolv_ShadowRotConst).
void AddShadow(Scene& scene, Transform& frame) {
  GameObject& shadow = scene.CreateGameObject("Shadow", &frame);
  shadow.transform().SetLocalPosition({0.f, kRoof + 1.f, 0.f});
  auto& projector = shadow.AddComponent<Projector>();
  projector.fieldOfView = 120.f;  // the whole 12 m body from a metre above the roof
  // The projector hangs at 3.1 + 1 = 4.1 m and reaches 5.1 m, so the shadow still lands on ground
  // up to 1 m below the root. At 4.1 m a 120 degree cone is about 14 m across, enough for the 12 m
  // body.
  projector.farClipPlane = kRoof + 2.f;
  projector.material = std::make_shared<Material>("Bus Shadow", ShaderKind::Unlit);
  projector.material->blend = BlendMode::Alpha;
  projector.material->color = {0.f, 0.f, 0.f, 0.5f};
  shadow.AddComponent<Tolv_ShadowRotConst>();
}

}  // namespace

CityBus BuildCityBus(Scene& scene, const Vec3& position, float heading, Color paint) {
  RegisterVehicleTemplates();
  const auto data = Resources::Load<CityBusData>(kCityBusAsset);
  Scene::BuildScope build(scene);
  CityBus bus;

  GameObject& root = scene.CreateGameObject("City Bus");
  root.SetTag("Player");
  Transform& frame = root.transform();
  frame.SetPositionAndRotation(position, Euler(0.f, heading, 0.f));
  root.AddComponent<Rigidbody>().SetMass(data->mass);

  GameObject& chassis = scene.CreateGameObject("Chassis", &frame);
  Transform& body = chassis.transform();
  Transform& models = scene.CreateGameObject("Wheel Models", &frame).transform();
  const WheelData& w = data->wheel;
  // The radius sizes the wheels of the boxed body. When the model is used instead, its wheels are
  // moved from the body to `models`, so they don't lean with the chassis.
  const CityBusLook look = BuildCityBusLook(scene, body, models, paint, w.radius);
  bus.busParts = look.busParts;
  bus.frontDoor = look.frontDoor;
  bus.rearDoor = look.rearDoor;
  // The body's box sits on the root, where the level's fail volume and the stations see the
  // "Player" tag; the bumpers are the chassis's own colliders.
  auto& hull = root.AddComponent<BoxCollider>();
  // The box spans 0.35 m to 3.1 m (2.75 m high, centred at 1.725 m), leaving the space under the
  // floor to the wheels.
  hull.SetSize({kWidth, kRoof - kFloor, kLength});
  hull.SetCenter({0.f, (kFloor + kRoof) / 2.f, 0.f});
  for (const float end : {1.f, -1.f}) {
    GameObject& bumper = scene.CreateGameObject(end > 0.f ? "Front Bumper" : "Rear Bumper", &body);
    // Centred 6.06 m out and 0.12 m deep, a bumper starts where the hull ends, at 6 m. The boxed
    // look's bumper trim uses the same numbers, so change both together.
    bumper.transform().SetLocalPosition({0.f, 0.6f, end * (kLength / 2.f + 0.06f)});
    bumper.transform().SetLocalScale({kWidth + 0.04f, 0.35f, 0.12f});
    bumper.AddComponent<BoxCollider>();
  }

  // Hung on the root rather than the chassis, so the body's lean doesn't shift the centre of mass.
  GameObject& com = Marker(scene, "COM", frame, kCentreOfMass);

  // Wheels: mounted at the top of their travel, so they rest one radius above the ground.
  const float mountHeight = w.mountHeight();
  Transform& wheels = scene.CreateGameObject("Wheel Colliders", &frame).transform();
  auto& car = root.AddComponent<Tolv_CarControllerV3>();
  struct Place {
    const char* name;
    float x, z;
  };
  // The order here must match mainWheels, mainModels and the first four entries of look.wheels;
  // otherwise a collider would move another corner's model. Left is negative x.
  const Place corners[] = {{"Front Left", -kFrontTrack, kFrontAxle},
                           {"Front Right", kFrontTrack, kFrontAxle},
                           {"Rear Left", -kOuterRear, kRearAxle},
                           {"Rear Right", kOuterRear, kRearAxle}};
  Ref<Tolv_WheelCollider>* mainWheels[] = {&car.FrontLeftWheelCollider, &car.FrontRightWheelCollider,
                                           &car.RearLeftWheelCollider, &car.RearRightWheelCollider};
  Ref<GameObject>* mainModels[] = {&car.FrontLeftWheelTransform, &car.FrontRightWheelTransform,
                                   &car.RearLeftWheelTransform, &car.RearRightWheelTransform};
  for (std::size_t i = 0; i < 4; ++i) {
    const Place& p = corners[i];
    *mainWheels[i] = &AddWheel(scene, wheels, p.name, {p.x, mountHeight, p.z}, w);
    *mainModels[i] = look.wheels[i];
  }
  // The inner tyres of the dual rear wheels share the rear axle, 0.31 m inside the outer ones.
  // Their models are look.wheels[4] and [5], and both controller lists grow together so that an
  // index means the same wheel in each.
  const Place inner[] = {{"Rear Left Inner", -kInnerRear, kRearAxle}, {"Rear Right Inner", kInnerRear, kRearAxle}};
  for (std::size_t i = 0; i < 2; ++i) {
    car.ExtraRearWheelsCollider.emplace_back(&AddWheel(scene, wheels, inner[i].name, {inner[i].x, mountHeight, inner[i].z}, w));
    car.ExtraRearWheelsTransform.emplace_back(look.wheels[4 + i]);
  }

  // These spots are children of the root, so a leaning chassis doesn't tilt the views.
  Marker(scene, "CamPos_1", frame, {4.5f, 2.2f, 7.5f}, "CamPos_1");
  Marker(scene, "CamPos_2", frame, {-3.5f, 3.5f, -9.f}, "CamPos_2");
  Marker(scene, "InteriorView", frame, {0.f, 2.2f, 3.5f}, "InteriorView");

  // look.model is set only when the bus's model was used; with the boxed body the lamps fall back
  // to their own places and lenses.
  AddCityBusLampsAndExhaust(scene, body, look.model);
  AddCityBusMirrors(scene, body, look.model);
  AddShadow(scene, frame);

  // The controller was added before the wheels, but it holds its own defaults until these
  // assignments, so nothing above may rely on its tuning.
  car.engine = data->engine;
  car.steering = data->steering;
  car.aids = data->aids;
  car.sound = data->sound;
  car.nitrous = data->nitrous;
  car.COM = &com;
  car.chassis = &chassis;
  car.SteeringWheel = look.steeringWheel;
  bus.root = &root;
  bus.controller = &car;
  return bus;
}

}  // namespace kb::content
