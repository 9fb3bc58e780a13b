/*
 * Hangs ten lamps and a smoking exhaust under the bus's chassis. One table row describes each
 * lamp, and AddLamp turns it into an object with a light, a Tolv_Light of the same kind and a glow
 * component tied to a lens renderer. The row's name is also the key into the model: a matching
 * node with a renderer supplies the place and lens, otherwise the row's own place and a boxed pane
 * are used.
 */
#include "content/vehicles/CityBusLamps.h"

#include <memory>

#include "platform/core/Transform.h"
#include "platform/model/Model.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Tolv_Exhaust.h"
#include "vehicle/Tolv_Light.h"

namespace kb::content {
namespace {

using Kind = Tolv_Light::LightType;

struct Lamp {
  const char* name;
  Kind kind;
  Vec3 at;          // m, on the chassis
  // `lens` colours only the boxed pane, while `light` is the colour cast; a model's lens keeps its
  // own material.
  Color lens, light;
  float range;      // m (head lamps set their own)
};

// The body ends at 6 m, so a 0.03 m deep pane centred at 6.03 m stands just clear of its face.
constexpr float kFront = 6.03f, kRear = -6.03f;
constexpr Color kAmber{1.f, 0.55f, 0.05f, 1.f}, kRed{1.f, 0.05f, 0.03f, 1.f}, kWhite{1.f, 1.f, 0.95f, 1.f};

MeshRenderer& BoxedLens(Scene& scene, Transform& lamp, const Lamp& kind) {
  GameObject& lens = scene.CreateGameObject(std::string(kind.name) + " Lens", &lamp);
  lens.transform().SetLocalScale({kind.kind == Kind::HeadLight ? 0.45f : 0.22f, 0.18f, 0.03f});
  lens.AddComponent<MeshFilter>().sharedMesh = Meshes::Cube();
  // A material per pane, so that a change to one lamp's glow doesn't show on the others.
  auto material = std::make_shared<Material>(std::string(kind.name) + " Lens");
  material->color = kind.lens;
  material->smoothness = 0.9f;
  auto& renderer = lens.AddComponent<MeshRenderer>();
  renderer.SetMaterial(std::move(material));
  return renderer;
}

void AddLamp(Scene& scene, Transform& lights, const Lamp& lamp, Transform* model) {
  GameObject& object = scene.CreateGameObject(lamp.name, &lights);
  Transform* node = model ? FindInChildren(*model, lamp.name) : nullptr;
  MeshRenderer* modelLens = node ? node->gameObject().GetComponent<MeshRenderer>() : nullptr;
  // The node lies under the model, not under `lights`, so its world position is converted. A node
  // without a renderer of its own counts as absent, and the row's place is used.
  object.transform().SetLocalPosition(modelLens ? lights.InverseTransformPoint(node->position()) : lamp.at);
  // The sign of the row's z decides this even when the model gives the place, so it must be right
  // in both cases. Rear lamps turn to face backwards.
  if (lamp.at.z < 0.f) object.transform().SetLocalRotation(Euler(0.f, 180.f, 0.f));
  auto& light = object.AddComponent<Light>();
  light.type = lamp.kind == Kind::HeadLight ? LightType::Spot : LightType::Point;
  light.color = lamp.light;
  light.range = lamp.range;
  // Lamps are built dark, so none shines before something switches it on.
  light.intensity = 0.f;
  object.AddComponent<Tolv_Light>().lightType = lamp.kind;

  // The lens glows with the lamp: the model's lamp, or a thin pane on the body's face.
  MeshRenderer& renderer = modelLens ? *modelLens : BoxedLens(scene, object.transform(), lamp);
  // The light sits at the lens, which could otherwise shadow its own lamp.
  renderer.castShadows = false;
  auto& glow = object.AddComponent<Tolv_LightEmission>();
  glow.lightRenderer = &renderer;
  glow.noTexture = lamp.kind == Kind::BrakeLight;
}

void AddExhaust(Scene& scene, Transform& body) {
  GameObject& pipe = scene.CreateGameObject("Exhaust", &body);
  pipe.transform().SetLocalPosition({0.8f, 0.3f, kRear - 0.05f});
  pipe.transform().SetLocalRotation(Euler(-10.f, 180.f, 0.f));  // out of the back, a little up
  auto& smoke = pipe.AddComponent<ParticleSystem>();
  smoke.main.startLifetime = 1.f;
  smoke.main.startColor = {0.35f, 0.35f, 0.37f, 0.12f};  // a diesel's haze, not a fog bank
  // With a 1 s lifetime, this cap holds steady emission to about 120 puffs a second.
  smoke.main.maxParticles = 120;
  smoke.shape.angle = 10.f;
  smoke.shape.radius = 0.05f;
  smoke.overLifetime.endSize = 2.f;
  pipe.AddComponent<Tolv_Exhaust>();
}

}  // namespace

void AddCityBusLampsAndExhaust(Scene& scene, Transform& body, Transform* model) {
  // This group adds no offset, so the rows' positions are chassis coordinates.
  Transform& lights = scene.CreateGameObject("Lights", &body).transform();
  const Lamp lamps[] = {
      {"Head Lamp Left", Kind::HeadLight, {-0.85f, 0.85f, kFront}, kWhite, kWhite, 50.f},
      {"Head Lamp Right", Kind::HeadLight, {0.85f, 0.85f, kFront}, kWhite, kWhite, 50.f},
      {"Brake Lamp Left", Kind::BrakeLight, {-1.05f, 1.1f, kRear}, {0.5f, 0.02f, 0.02f, 1.f}, kRed, 4.f},
      {"Brake Lamp Right", Kind::BrakeLight, {1.05f, 1.1f, kRear}, {0.5f, 0.02f, 0.02f, 1.f}, kRed, 4.f},
      {"Reversing Lamp Left", Kind::ReverseLight, {-0.7f, 0.85f, kRear}, {0.8f, 0.8f, 0.8f, 1.f}, kWhite, 6.f},
      {"Reversing Lamp Right", Kind::ReverseLight, {0.7f, 0.85f, kRear}, {0.8f, 0.8f, 0.8f, 1.f}, kWhite, 6.f},
      {"Indicator Front Left", Kind::Indicator, {-1.12f, 0.85f, kFront}, {0.6f, 0.35f, 0.05f, 1.f}, kAmber, 3.f},
      {"Indicator Front Right", Kind::Indicator, {1.12f, 0.85f, kFront}, {0.6f, 0.35f, 0.05f, 1.f}, kAmber, 3.f},
      {"Indicator Rear Left", Kind::Indicator, {-1.12f, 1.45f, kRear}, {0.6f, 0.35f, 0.05f, 1.f}, kAmber, 3.f},
      {"Indicator Rear Right", Kind::Indicator, {1.12f, 1.45f, kRear}, {0.6f, 0.35f, 0.05f, 1.f}, kAmber, 3.f},
  };
  // The fallback is made lamp by lamp: one missing node gives only that lamp a boxed lens, and a
  // null model gives all ten one.
  for (const Lamp& lamp : lamps) AddLamp(scene, lights, lamp, model);
  AddExhaust(scene, body);
}

}  // namespace kb::content
