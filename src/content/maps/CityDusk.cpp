/*
 * Turns a built city to evening: it resets the sun, writes the shared render environment, swaps
 * the lamp materials and hands back a recoloured sky for the caller to use. The lamps are looked
 * up by name under the city, so its street lights must be in place first.
 */
#include "content/maps/CityDusk.h"

#include "platform/core/Scene.h"
#include "platform/render/Color.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"

namespace kb::content {

std::shared_ptr<Material> MakeDusk(GameObject& city, GameObject& sun) {
  // Pitched only 9 degrees down, the light grazes the ground: a 3 m post throws a shadow about 19
  // m long.
  sun.transform().SetEulerAngles({9.f, -70.f, 0.f});
  if (auto* light = sun.GetComponent<Light>()) {
    light->intensity = 0.55f;
    light->color = Rgba8(255, 170, 110);
  }
  Environment& env = RenderSettings::environment();
  env.ambientSky = Rgba8(70, 72, 110);
  env.ambientGround = Rgba8(40, 34, 36);
  env.fog = true;
  env.fogColor = Rgba8(150, 112, 110);
  env.fogStart = 80.f;
  env.fogEnd = 420.f;

  // The street lights' lenses share one lit material, in the sodium colour of old lamps.
  std::shared_ptr<Material> lit;
  if (Transform* lights = city.transform().Find("Street Lights"))
    for (MeshRenderer* renderer : lights->gameObject().GetComponentsInChildren<MeshRenderer>())
      for (auto& material : renderer->sharedMaterials)
        if (material && material->name == "Lamp Street") {
          // The first match is copied, so the source material stays unlit; later matches reuse
          // that copy. Without a match, no copy is made.
          if (!lit) {
            lit = std::make_shared<Material>(*material);
            lit->SetColor("_EmissionColor", Rgba8(255, 196, 110));
            lit->EnableKeyword("_EMISSION");
          }
          material = lit;
        }

  auto sky = Skies::City();
  sky->sky.zenith = Rgba8(40, 52, 104);
  sky->sky.horizon = Rgba8(236, 140, 92);
  sky->sky.ground = Rgba8(60, 52, 58);
  sky->sky.sunDirection = {-0.9f, 0.12f, 0.3f};
  sky->sky.sunColor = Rgba8(255, 150, 80);
  sky->sky.sunSize = 0.06f;
  sky->sky.haze = 2.2f;
  sky->sky.cloudColor = Rgba8(240, 150, 130);
  return sky;
}

}  // namespace kb::content
