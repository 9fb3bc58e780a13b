#include "content/vehicles/CityBusLook.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "content/vehicles/CityBusLayout.h"
#include "content/vehicles/Repaint.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/model/Model.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb::content {
namespace {

using namespace CityBusLayout;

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

// A wheel: the tyre as its first sub-mesh and the hub cap as its second, on the x axle.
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

// Two paint parts over a dark band of windows.
CityBusLook BoxedLook(Scene& scene, Transform& body, Transform& wheelModels, Color paint, float wheelRadius) {
  CityBusLook look;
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
  look.busParts[0] = &lower;
  Box(scene, "Windows", body, {0.f, (lowerTop + 2.65f) / 2.f, 0.f}, {kWidth - 0.02f, 2.65f - lowerTop, kLength - 0.1f},
      Paint("Bus Glass", {0.10f, 0.16f, 0.22f, 1.f}, 0.9f));
  look.busParts[1] = &Box(scene, "Body Upper", body, {0.f, (2.65f + kRoof) / 2.f, 0.f}, {kWidth, kRoof - 2.65f, kLength},
                          Paint("Bus Paint Upper", {0.97f, 0.97f, 0.95f, 1.f}));
  const auto bumperPaint = Paint("Bus Bumper", {0.16f, 0.17f, 0.19f, 1.f}, 0.2f);
  for (const float end : {1.f, -1.f})
    Box(scene, end > 0.f ? "Front Bumper Trim" : "Rear Bumper Trim", body, {0.f, 0.6f, end * (kLength / 2.f + 0.06f)},
        {kWidth + 0.04f, 0.35f, 0.12f}, bumperPaint);
  const auto doorPaint = Paint("Bus Door", {0.15f, 0.2f, 0.25f, 1.f}, 0.8f);
  look.frontDoor = &Box(scene, "Front Door", body, {kWidth / 2.f + 0.01f, 1.6f, 4.9f}, {0.04f, 2.4f, 1.2f}, doorPaint);
  look.rearDoor = &Box(scene, "Rear Door", body, {kWidth / 2.f + 0.01f, 1.6f, -0.6f}, {0.04f, 2.4f, 1.2f}, doorPaint);
  look.steeringWheel = &Box(scene, "Steering Wheel", body, {-0.75f, 1.55f, 5.2f}, {0.45f, 0.45f, 0.05f},
                            Paint("Steering Wheel", {0.1f, 0.1f, 0.1f, 1.f}));
  look.steeringWheel->transform().SetLocalRotation(Euler(-35.f, 0.f, 0.f));

  const auto rubber = Paint("Tyre", {0.06f, 0.06f, 0.06f, 1.f}, 0.1f);
  const auto hub = Paint("Hub", {0.7f, 0.7f, 0.72f, 1.f}, 0.6f);
  const auto wheelMesh = WheelMesh(wheelRadius);
  for (std::size_t i = 0; i < look.wheels.size(); ++i) {
    GameObject& wheel = scene.CreateGameObject(kCityBusWheelNames[i], &wheelModels);
    wheel.AddComponent<MeshFilter>().sharedMesh = wheelMesh;
    wheel.AddComponent<MeshRenderer>().sharedMaterials = {rubber, hub};
    look.wheels[i] = &wheel;
  }
  return look;
}

// The model's nodes the bus wires up, by role.
constexpr const char* kPrimaryBody = "Body Primary";
constexpr const char* kSecondaryBody = "Body Secondary";
constexpr const char* kPrimaryPaint = "Paint Primary";  // the materials that take the livery
constexpr const char* kSecondaryPaint = "Paint Secondary";
constexpr const char* kFrontDoor = "Front Door";
constexpr const char* kRearDoor = "Rear Door";
constexpr const char* kSteeringWheel = "Steering Wheel";
std::string WheelNode(std::size_t i) { return std::string("Wheel ") + kCityBusWheelNames[i]; }

// The model under the chassis. Returns nothing (and logs the missing node) when a part the
// bus works with is absent; the caller then removes the instance and builds the boxes.
// A part inside or under the body casts no shadow: the body's own covers it, and in the sun's
// map it would cost its triangles every frame for nothing a player picks out.
void CastNoShadow(GameObject& part) {
  for (MeshRenderer* renderer : part.GetComponentsInChildren<MeshRenderer>()) renderer->castShadows = false;
}

std::optional<CityBusLook> ModelLook(GameObject& instance, Transform& wheelModels) {
  CityBusLook look;
  look.model = &instance.transform();
  std::string missing;
  auto part = [&](const std::string& name) -> GameObject* {
    Transform* t = FindInChildren(instance.transform(), name);
    if (!t && missing.empty()) missing = name;
    return t ? &t->gameObject() : nullptr;
  };
  look.busParts = {part(kPrimaryBody), part(kSecondaryBody)};
  look.frontDoor = part(kFrontDoor);
  look.rearDoor = part(kRearDoor);
  look.steeringWheel = part(kSteeringWheel);
  for (std::size_t i = 0; i < look.wheels.size(); ++i) look.wheels[i] = part(WheelNode(i));
  if (!missing.empty()) {
    Log::Error("content fault: model '{}' has no node '{}'; the bus keeps its boxed body", kCityBusModel, missing);
    return std::nullopt;
  }
  // The wheel components place the wheels in the world; the wheels leave the leaning body.
  // The driven bus's wheels swap by their own size: from the chase view they are small and
  // plain wheels read the same (the garage's display bus keeps its whole wheels).
  for (GameObject* wheel : look.wheels) {
    wheel->transform().SetParent(&wheelModels, true);
    CastNoShadow(*wheel);
    if (auto* renderer = wheel->GetComponent<MeshRenderer>(); renderer && renderer->standIn) renderer->standIn->size = 0.f;
  }
  return look;
}

constexpr const char* kInterior = "Interior";  // the furnishings' group

// The cabin, in the bus's frame: from within it the furnishings show whole.
Bounds Cabin() { return {{0.f, (kFloor + kRoof) / 2.f, 0.f}, {kWidth / 2.f, (kRoof - kFloor) / 2.f, kLength / 2.f}}; }

// The cabin in `part`'s own frame, `bus` being in the bus's.
Bounds CabinIn(const Transform& part, const Transform& bus) {
  return Cabin().Transformed(part.worldToLocalMatrix() * bus.localToWorldMatrix());
}

// How the model's parts give way to its far stand-in. The bus goes as one piece by its own
// size, so no lamp or door pops on its own near the camera. The furnishings show whole only
// to an eye inside the cabin (the driver's and the saloon's views), plain to every other
// view, and cast no shadow: inside the body the roof and sides shadow them already.
void SetUpStandIns(GameObject& instance) {
  Transform& root = instance.transform();
  const float busSize = glm::length(Cabin().extents);
  Transform* interior = FindInChildren(root, kInterior);
  for (MeshRenderer* renderer : instance.GetComponentsInChildren<MeshRenderer>()) {
    Transform& part = renderer->transform();
    if (renderer->standIn) renderer->standIn->size = busSize;
    if (!interior || !part.IsChildOf(*interior)) continue;
    renderer->castShadows = false;
    if (renderer->standIn) renderer->standIn->fullWithin = CabinIn(part, root);
  }
  if (Transform* wheel = FindInChildren(root, kSteeringWheel)) CastNoShadow(wheel->gameObject());
}

}  // namespace

GameObject* InstantiateCityBusModel(Scene& scene, Color paint, Transform* parent) {
  const auto model = Models::TryLoad(kCityBusModel);
  if (!model) return nullptr;
  GameObject& instance = model->Build(scene);
  if (parent) instance.transform().SetParent(parent, false);
  SetUpStandIns(instance);
  // This bus's own livery on both paints, as the route controller paints both parts in play:
  // the garage shows the bus the player will drive.
  for (const char* material : {kPrimaryPaint, kSecondaryPaint}) Repaint(instance, material, paint);
  return &instance;
}


void SeatInCabin(GameObject& figure, const Transform& bus) {
  for (SkinnedMeshRenderer* body : figure.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
    body->castShadows = false;
    // a skinned stand-in is judged in its mesh's frame, which is the figure's
    if (body->standIn) body->standIn->fullWithin = CabinIn(figure.transform(), bus);
  }
}

CityBusLook BuildCityBusLook(Scene& scene, Transform& chassis, Transform& wheelModels, Color paint, float wheelRadius) {
  if (GameObject* instance = InstantiateCityBusModel(scene, paint, &chassis)) {
    if (auto look = ModelLook(*instance, wheelModels)) return *look;
    instance->SetActive(false);
    Destroy(*instance);
  }
  return BoxedLook(scene, chassis, wheelModels, paint, wheelRadius);
}

}  // namespace kb::content
