#include "content/vehicles/CityBus.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "content/vehicles/CityBusLamps.h"
#include "content/vehicles/VehicleTemplates.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb::content {

// ---- tuning data

struct FrictionData {
  float extremumSlip = 0.3f, extremumValue = 1.f, asymptoteSlip = 0.8f, asymptoteValue = 0.6f, stiffness = 1.5f;
  WheelFrictionCurve curve() const { return {extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness}; }
};
KB_JSON_READER(FrictionData);
KB_JSON_FIELDS(FrictionData, extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness)

struct WheelData {
  float radius = 0.5f;                 // m
  float suspensionDistance = 0.3f;     // m of travel
  float spring = 250000.f;             // N/m
  float damper = 25000.f;              // N*s/m
  float targetPosition = 0.5f;         // rest point along the travel
  float forceAppPointDistance = 0.1f;  // m
  float dampingRate = 1.f;
  FrictionData forwardFriction;
  FrictionData sidewaysFriction{0.3f, 1.f, 0.5f, 0.8f, 1.5f};
};
KB_JSON_READER(WheelData);
void CheckRanges(const WheelData& w) {
  constexpr std::string_view t = "WheelData";
  json_detail::RequireRange(t, "radius", w.radius, 0.05f, 5.f);
  json_detail::RequireRange(t, "suspensionDistance", w.suspensionDistance, 0.f, 5.f);
  json_detail::RequireRange(t, "spring", w.spring, 0.f, 1e8f);
  json_detail::RequireRange(t, "damper", w.damper, 0.f, 1e7f);
  json_detail::RequireRange(t, "targetPosition", w.targetPosition, 0.f, 1.f);
  json_detail::RequireRange(t, "dampingRate", w.dampingRate, 0.f, 1e4f);
}
KB_JSON_FIELDS(WheelData, radius, suspensionDistance, spring, damper, targetPosition, forceAppPointDistance,
               dampingRate, forwardFriction, sidewaysFriction)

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
void CheckRanges(const CityBusData& bus) { json_detail::RequireRange("CityBusData", "mass", bus.mass, 1.f, 1e6f); }
KB_JSON_FIELDS(CityBusData, mass, engine, steering, aids, sound, nitrous, wheel)

namespace {

// ---- layout, m (root at the ground midway along the body, +z forward)
constexpr float kLength = 12.f, kWidth = 2.55f;
constexpr float kFloor = 0.35f, kRoof = 3.1f;  // underside of the body and roof height
constexpr float kFrontAxle = 3.3f, kRearAxle = -2.6f;
constexpr float kFrontTrack = 1.05f, kOuterRear = 1.05f, kInnerRear = 0.74f;  // half tracks
constexpr Vec3 kCentreOfMass{0.f, 0.9f, -0.3f};

std::shared_ptr<Material> Paint(const char* name, Color color, float smoothness = 0.3f) {
  auto material = std::make_shared<Material>(name);
  material->color = color;
  material->smoothness = smoothness;
  return material;
}

GameObject& Box(Scene& scene, const char* name, Transform& parent, const Vec3& centre, const Vec3& size,
                std::shared_ptr<Material> material) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.transform().SetLocalPosition(centre);
  object.transform().SetLocalScale(size);
  object.AddComponent<MeshFilter>().sharedMesh = Meshes::Cube();
  object.AddComponent<MeshRenderer>().SetMaterial(std::move(material));
  return object;
}

struct Block {
  Vec3 centre, size;
};

// One mesh of several boxes (the lower body around its wheel arches), so the part that is
// painted is one renderer.
std::shared_ptr<Mesh> Blocks(const char* name, std::initializer_list<Block> blocks) {
  const auto cube = Meshes::Cube();
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> triangles;
  for (const Block& b : blocks) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& v : cube->vertices()) vertices.push_back(b.centre + v * b.size);
    normals.insert(normals.end(), cube->normals().begin(), cube->normals().end());
    uv.insert(uv.end(), cube->uv().begin(), cube->uv().end());
    for (std::uint32_t i : cube->triangles()) triangles.push_back(base + i);
  }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

// A wheel model: one object (the wheel component places it) with the tyre as its first
// sub-mesh and the hub cap as its second, both turned onto the x axle.
std::shared_ptr<Mesh> WheelMesh(float radius) {
  const auto cylinder = Meshes::Cylinder();
  const Quat onAxle = Euler(0.f, 0.f, 90.f);
  auto mesh = std::make_shared<Mesh>("Wheel");
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uv;
  std::vector<std::vector<std::uint32_t>> parts;
  for (const Vec3 scale : {Vec3(2.f * radius, 0.15f, 2.f * radius), Vec3(1.2f * radius, 0.16f, 1.2f * radius)}) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& v : cylinder->vertices()) vertices.push_back(onAxle * (v * scale));
    for (const Vec3& n : cylinder->normals()) normals.push_back(onAxle * glm::normalize(n / scale));
    uv.insert(uv.end(), cylinder->uv().begin(), cylinder->uv().end());
    auto& triangles = parts.emplace_back();
    for (std::uint32_t i : cylinder->triangles()) triangles.push_back(base + i);
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uv));
  for (std::size_t i = 0; i < parts.size(); ++i) mesh->SetTriangles(std::move(parts[i]), static_cast<int>(i));
  return mesh;
}

GameObject& WheelModel(Scene& scene, Transform& parent, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                       const std::shared_ptr<Material>& rubber, const std::shared_ptr<Material>& hub) {
  GameObject& wheel = scene.CreateGameObject(name, &parent);
  wheel.AddComponent<MeshFilter>().sharedMesh = mesh;
  wheel.AddComponent<MeshRenderer>().sharedMaterials = {rubber, hub};
  return wheel;
}

Tolv_WheelCollider& Wheel(Scene& scene, Transform& parent, const std::string& name, const Vec3& mount,
                          const WheelData& data) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.transform().SetLocalPosition(mount);
  auto& collider = object.AddComponent<WheelCollider>();
  collider.SetRadius(data.radius);
  collider.SetSuspensionDistance(data.suspensionDistance);
  collider.SetSuspensionSpring({data.spring, data.damper, data.targetPosition});
  collider.SetForceAppPointDistance(data.forceAppPointDistance);
  collider.SetWheelDampingRate(data.dampingRate);
  collider.SetForwardFriction(data.forwardFriction.curve());
  collider.SetSidewaysFriction(data.sidewaysFriction.curve());
  return object.AddComponent<Tolv_WheelCollider>();
}

GameObject& Marker(Scene& scene, const char* name, Transform& parent, const Vec3& position, const char* tag = nullptr) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.transform().SetLocalPosition(position);
  if (tag) object.SetTag(tag);
  return object;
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

  // Body: two paint parts over a dark band of windows, with the collision box inside.
  GameObject& chassis = scene.CreateGameObject("Chassis", &frame);
  Transform& body = chassis.transform();
  const float lowerTop = 1.25f, archTop = 1.08f, arch = 0.68f;  // m; arch = half its length
  const float side = (kFloor + lowerTop) / 2.f, skirt = lowerTop - kFloor;
  const float front = kLength / 2.f, rear = -kLength / 2.f;
  GameObject& lower = scene.CreateGameObject("Body Lower", &body);
  lower.AddComponent<MeshFilter>().sharedMesh = Blocks(
      "Body Lower", {{{0.f, side, (front + kFrontAxle + arch) / 2.f}, {kWidth, skirt, front - kFrontAxle - arch}},
                     {{0.f, side, (kFrontAxle - arch + kRearAxle + arch) / 2.f},
                      {kWidth, skirt, kFrontAxle - arch - kRearAxle - arch}},
                     {{0.f, side, (kRearAxle - arch + rear) / 2.f}, {kWidth, skirt, kRearAxle - arch - rear}},
                     {{0.f, (archTop + lowerTop) / 2.f, kFrontAxle}, {kWidth, lowerTop - archTop, 2.f * arch}},
                     {{0.f, (archTop + lowerTop) / 2.f, kRearAxle}, {kWidth, lowerTop - archTop, 2.f * arch}},
                     // the wheel wells: a dark inner wall keeps the arches from looking hollow
                     {{0.f, side, kFrontAxle}, {2.f * kFrontTrack - 0.4f, skirt, 2.f * arch}},
                     {{0.f, side, kRearAxle}, {2.f * kInnerRear - 0.4f, skirt, 2.f * arch}}});
  lower.AddComponent<MeshRenderer>().SetMaterial(Paint("Bus Paint Lower", paint));
  bus.busParts[0] = &lower;
  Box(scene, "Windows", body, {0.f, (lowerTop + 2.65f) / 2.f, 0.f}, {kWidth - 0.02f, 2.65f - lowerTop, kLength - 0.1f},
      Paint("Bus Glass", {0.10f, 0.16f, 0.22f, 1.f}, 0.9f));
  bus.busParts[1] = &Box(scene, "Body Upper", body, {0.f, (2.65f + kRoof) / 2.f, 0.f},
                         {kWidth, kRoof - 2.65f, kLength}, Paint("Bus Paint Upper", {0.97f, 0.97f, 0.95f, 1.f}));
  // The body's box sits on the root, where the level's fail volume and the stations see the
  // "Player" tag; the bumpers are the chassis's own colliders.
  auto& hull = root.AddComponent<BoxCollider>();
  hull.SetSize({kWidth, kRoof - kFloor, kLength});
  hull.SetCenter({0.f, (kFloor + kRoof) / 2.f, 0.f});
  const auto bumperPaint = Paint("Bus Bumper", {0.16f, 0.17f, 0.19f, 1.f}, 0.2f);
  for (const float end : {1.f, -1.f}) {
    GameObject& bumper = Box(scene, end > 0.f ? "Front Bumper" : "Rear Bumper", body,
                             {0.f, 0.6f, end * (kLength / 2.f + 0.06f)}, {kWidth + 0.04f, 0.35f, 0.12f}, bumperPaint);
    bumper.AddComponent<BoxCollider>();
  }
  const auto doorPaint = Paint("Bus Door", {0.15f, 0.2f, 0.25f, 1.f}, 0.8f);
  bus.frontDoor = &Box(scene, "Front Door", body, {kWidth / 2.f + 0.01f, 1.6f, 4.9f}, {0.04f, 2.4f, 1.2f}, doorPaint);
  bus.rearDoor = &Box(scene, "Rear Door", body, {kWidth / 2.f + 0.01f, 1.6f, -0.6f}, {0.04f, 2.4f, 1.2f}, doorPaint);

  GameObject& com = Marker(scene, "COM", frame, kCentreOfMass);

  // Wheels: mounted at the top of their travel, so they rest one radius above the ground.
  const WheelData& w = data->wheel;
  const float mountHeight = w.radius + w.suspensionDistance * w.targetPosition;
  Transform& wheels = scene.CreateGameObject("Wheel Colliders", &frame).transform();
  Transform& models = scene.CreateGameObject("Wheel Models", &frame).transform();
  const auto rubber = Paint("Tyre", {0.06f, 0.06f, 0.06f, 1.f}, 0.1f);
  const auto hub = Paint("Hub", {0.7f, 0.7f, 0.72f, 1.f}, 0.6f);
  const auto wheelMesh = WheelMesh(w.radius);
  auto& car = root.AddComponent<Tolv_CarControllerV3>();
  struct Place {
    const char* name;
    float x, z;
  };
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
    *mainWheels[i] = &Wheel(scene, wheels, p.name, {p.x, mountHeight, p.z}, w);
    *mainModels[i] = &WheelModel(scene, models, p.name, wheelMesh, rubber, hub);
  }
  for (const Place& p : {Place{"Rear Left Inner", -kInnerRear, kRearAxle}, Place{"Rear Right Inner", kInnerRear, kRearAxle}}) {
    car.ExtraRearWheelsCollider.emplace_back(&Wheel(scene, wheels, p.name, {p.x, mountHeight, p.z}, w));
    car.ExtraRearWheelsTransform.emplace_back(&WheelModel(scene, models, p.name, wheelMesh, rubber, hub));
  }

  GameObject& steeringWheel = Box(scene, "Steering Wheel", body, {-0.75f, 1.55f, 5.2f}, {0.45f, 0.45f, 0.05f},
                                  Paint("Steering Wheel", {0.1f, 0.1f, 0.1f, 1.f}));
  steeringWheel.transform().SetLocalRotation(Euler(-35.f, 0.f, 0.f));
  Marker(scene, "CamPos_1", frame, {4.5f, 2.2f, 7.5f}, "CamPos_1");
  Marker(scene, "CamPos_2", frame, {-3.5f, 3.5f, -9.f}, "CamPos_2");
  Marker(scene, "InteriorView", frame, {0.f, 2.2f, 3.5f}, "InteriorView");

  AddCityBusLampsAndExhaust(scene, body);

  car.engine = data->engine;
  car.steering = data->steering;
  car.aids = data->aids;
  car.sound = data->sound;
  car.nitrous = data->nitrous;
  car.COM = &com;
  car.chassis = &chassis;
  car.SteeringWheel = &steeringWheel;
  bus.root = &root;
  bus.controller = &car;
  return bus;
}

}  // namespace kb::content
