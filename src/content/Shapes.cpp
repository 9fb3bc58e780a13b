/*
 * Turns a colour, a mesh and a pose into scene content. Paint and Glow only make materials and
 * touch no scene, while Solid and Sun create objects in the scene they are given. A material goes
 * from the first pair into Solid by shared pointer, so one can serve many objects.
 */
#include "content/Shapes.h"

#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {

std::shared_ptr<Material> Paint(std::string name, Color color, float smoothness) {
  auto material = std::make_shared<Material>(std::move(name));
  material->color = color;
  material->smoothness = smoothness;
  return material;
}

// Builds on Paint with a smoothness of 0.2, below its default of 0.3, then uses the one colour for
// both surface and emission.
std::shared_ptr<Material> Glow(std::string name, Color color) {
  auto material = Paint(std::move(name), color, 0.2f);
  material->SetColor("_EmissionColor", color);
  material->EnableKeyword("_EMISSION");
  return material;
}

GameObject& Solid(Scene& scene, std::string name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale, Transform* parent,
                  Vec3 eulerDegrees) {
  GameObject& object = scene.CreateGameObject(std::move(name), parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(eulerDegrees);
  object.transform().SetLocalScale(scale);
  object.AddComponent<MeshFilter>().sharedMesh = mesh;
  object.AddComponent<MeshRenderer>().SetMaterial(material);
  return object;
}

// The object has no parent, so the angles are set in world space.
GameObject& Sun(Scene& scene, Vec3 eulerDegrees, float intensity, Color color) {
  GameObject& sun = scene.CreateGameObject("Sun");
  sun.transform().SetEulerAngles(eulerDegrees);
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = intensity;
  light.color = color;
  light.shadows = LightShadows::Soft;
  return sun;
}

}  // namespace kb::content
