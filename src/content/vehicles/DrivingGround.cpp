/*
 * Builds a flat scene to drive in and returns the bus that stands in it. One helper makes each
 * visible surface from a stretched cube; the asphalt alone is then given a collider, so the lane
 * marks are drawn but never touched. The camera keeps no reference to the bus: its FollowView
 * looks its target up by tag each frame, so it can be made first.
 */
#include "content/vehicles/DrivingGround.h"

#include <memory>

#include "content/vehicles/FollowView.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"
#include "vehicle/SurfaceMaterials.h"

namespace kb::content {

namespace {

constexpr float kApron = 600.f;  // m along each side

// The size goes in as the cube's scale, and each call makes a material of its own, so one surface
// can be recoloured without changing another.
GameObject& Flat(Scene& scene, const char* name, const Vec3& position, const Vec3& size, Color color) {
  GameObject& object = scene.CreateGameObject(name);
  object.transform().SetPosition(position);
  object.transform().SetLocalScale(size);
  object.AddComponent<MeshFilter>().sharedMesh = Meshes::Cube();
  auto material = std::make_shared<Material>(name);
  material->color = color;
  object.AddComponent<MeshRenderer>().SetMaterial(std::move(material));
  return object;
}

}  // namespace

CityBus BuildDrivingGround(Scene& scene) {
  RenderSettings::SetSkybox(Skies::City());
  // The slab is 1 m thick with its centre at y = -0.5, so its top lies at y = 0, the height the
  // bus is placed at.
  GameObject& ground = Flat(scene, "Asphalt", {0.f, -0.5f, 0.f}, {kApron, 1.f, kApron}, {0.22f, 0.23f, 0.25f, 1.f});
  auto& floor = ground.AddComponent<BoxCollider>();
  floor.SetSharedMaterial(SurfaceMaterials::Get("Asphalt"));
  // Lane marks every 40 m, so speed and turning can be seen.
  for (float x = -kApron / 2.f + 20.f; x < kApron / 2.f; x += 40.f)
    Flat(scene, "Lane Mark", {x, 0.005f, 0.f}, {0.15f, 0.01f, kApron}, {0.9f, 0.85f, 0.6f, 1.f});
  // The marks run from z = -280 to 280, 15 of them. Their tops are at 0.006 + 0.005 = 0.011 m, 1
  // mm above the other set, so the two do not flicker where they cross.
  for (float z = -kApron / 2.f + 20.f; z < kApron / 2.f; z += 40.f)
    Flat(scene, "Lane Mark", {0.f, 0.006f, z}, {kApron, 0.01f, 0.15f}, {0.9f, 0.9f, 0.9f, 1.f});

  GameObject& sun = scene.CreateGameObject("Sun");
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = 1.1f;
  light.shadows = LightShadows::Soft;
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3(-0.5f, -0.8f, 0.3f))));

  GameObject& view = scene.CreateGameObject("Main Camera");
  view.SetTag("MainCamera");
  // The apron's diagonal is about 849 m, so its far corner stays in view from anywhere on it.
  view.AddComponent<Camera>().farClipPlane = 1500.f;
  view.AddComponent<FollowView>();
  return BuildCityBus(scene, Vec3(0.f));
}

}  // namespace kb::content
