/*
 * Copies a light's settings and its transform's position and forward into a LightData, and adds or
 * removes the light at the RenderService as it is enabled or disabled. Hard and Soft shadows both
 * become one castsShadows flag.
 */
#include "platform/render/Light.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderService.h"

namespace kb {

LightData Light::Data() const {
  LightData d;
  d.type = type;
  d.position = transform().position();
  d.direction = transform().forward();
  d.color = color;
  d.intensity = intensity;
  d.range = range;
  d.spotAngle = spotAngle;
  d.castsShadows = shadows != LightShadows::None;
  return d;
}

void Light::OnEnable() { scene().Service<RenderService>().Add(*this); }
void Light::OnDisable() { scene().Service<RenderService>().Remove(*this); }

}  // namespace kb
