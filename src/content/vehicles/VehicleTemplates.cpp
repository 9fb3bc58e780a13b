/*
 * Registers, by name, recipes for the helper objects that vehicles use: skid marks, a chassis
 * joint, a lamp's light pool and four kinds of wheel particles. Registering creates nothing in a
 * scene; each recipe builds a new object when it is called with one. The particle kinds share a
 * single recipe that differs only in name, colour, size and rate.
 */
#include "content/vehicles/VehicleTemplates.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Tolv_Skidmarks.h"
#include "vehicle/VehicleTemplates.h"

namespace kb::content {

namespace {

GameObject& Skidmarks(Scene& scene) {
  GameObject& marks = scene.CreateGameObject("Skidmarks");
  auto material = std::make_shared<Material>("Skidmarks", ShaderKind::Unlit);
  material->blend = BlendMode::Alpha;
  material->color = {0.05f, 0.05f, 0.05f, 0.9f};
  // Given no mesh here, so there is nothing to draw until one is supplied.
  marks.AddComponent<MeshFilter>();
  auto& renderer = marks.AddComponent<MeshRenderer>();
  renderer.SetMaterial(std::move(material));
  // The marks lie flat on the road, where a shadow of their own would only darken the ground
  // beneath them.
  renderer.castShadows = false;
  marks.AddComponent<Tolv_Skidmarks>();
  return marks;
}

// A sprung body the chassis hangs from: it may roll and pitch a little against the vehicle.
GameObject& ChassisJoint(Scene& scene) {
  GameObject& joint = scene.CreateGameObject("Chassis Joint");
  joint.AddComponent<Rigidbody>().SetMass(600.f);
  auto& hinge = joint.AddComponent<ConfigurableJoint>();
  // Position and yaw are locked, so the body can neither drift off its vehicle nor turn on it;
  // pitch (x) and roll (z) alone have play.
  hinge.xMotion = hinge.yMotion = hinge.zMotion = JointMotion::Locked;
  hinge.angularXMotion = hinge.angularZMotion = JointMotion::Limited;
  hinge.angularYMotion = JointMotion::Locked;
  // Pitch takes separate low and high limits, while the single z limit covers roll to both sides,
  // so each may reach 3 either way.
  hinge.lowAngularXLimit = -3.f;
  hinge.highAngularXLimit = 3.f;
  hinge.angularZLimit = 3.f;
  // Both drives get the same figures, so pitch and roll are sprung alike.
  hinge.angularXDrive = hinge.angularYZDrive = {400000.f, 40000.f};
  return joint;
}

// A lamp's pool of light on the road: the lamp tints its own copy of the material.
GameObject& LightProjector(Scene& scene) {
  GameObject& pool = scene.CreateGameObject("Light Projector");
  auto& projector = pool.AddComponent<Projector>();
  projector.material = std::make_shared<Material>("Lamp Pool", ShaderKind::Unlit);
  projector.material->blend = BlendMode::Additive;
  projector.nearClipPlane = 0.1f;
  return pool;
}

// The figures in which one kind of wheel particles differs from another; the rate is in particles
// per second.
struct Dust {
  const char* name;
  Color color;
  float size, rate;
};

// The lambda captures the figures by value because it outlives the temporary list that
// RegisterVehicleTemplates loops over; a reference would dangle by the time a vehicle asks for its
// particles.
Prefab Particles(const Dust& dust) {
  return {dust.name, [dust](Scene& scene) -> GameObject& {
            GameObject& object = scene.CreateGameObject(dust.name);
            auto& particles = object.AddComponent<ParticleSystem>();
            particles.main.startLifetime = 1.2f;
            particles.main.startSpeed = 1.f;
            particles.main.startSize = dust.size;
            particles.main.startColor = dust.color;
            // Leaves ample room: at the highest rate, 40 per second, and a life of 1.2 s, about 48
            // are alive at once.
            particles.main.maxParticles = 200;
            particles.emission.rateOverTime = dust.rate;
            particles.shape.radius = 0.2f;
            particles.overLifetime.endSize = 3.f;
            return object;
          }};
}

}  // namespace

// BuildHarvester calls this for each harvester it builds, so anything added here has to bear being
// registered repeatedly.
void RegisterVehicleTemplates() {
  VehicleTemplates::Register({"Tolv_Skidmarks", Skidmarks});
  VehicleTemplates::Register({"Tolv_ChassisJoint", ChassisJoint});
  VehicleTemplates::Register({"Tolv_LightProjector", LightProjector});
  for (const Dust& dust : {Dust{"Tolv_WheelSmoke", {0.85f, 0.85f, 0.85f, 0.5f}, 0.6f, 40.f},
                           Dust{"Tolv_GrassParticles", {0.30f, 0.55f, 0.20f, 0.8f}, 0.25f, 25.f},
                           Dust{"Tolv_DirtParticles", {0.55f, 0.42f, 0.28f, 0.6f}, 0.5f, 40.f},
                           Dust{"Tolv_MudParticles", {0.30f, 0.22f, 0.14f, 0.9f}, 0.3f, 30.f}})
    VehicleTemplates::Register(Particles(dust));
}

}  // namespace kb::content
