/*
 * Builds a new sky material on each call, filling in its colours, sun, haze and clouds.
 */
#include "platform/render/Sky.h"

namespace kb::Skies {

std::shared_ptr<Material> City() {
  auto sky = std::make_shared<Material>("CitySky", ShaderKind::Sky);
  sky->sky.zenith = Rgba8(52, 110, 200);
  // MakeViewUniforms also fogs distant things with this colour when the view shows the sky.
  sky->sky.horizon = Rgba8(178, 206, 235);
  sky->sky.ground = Rgba8(92, 96, 104);
  // Not unit length (about 0.94); it points roughly 53 degrees above the horizontal.
  sky->sky.sunDirection = {0.35f, 0.75f, 0.45f};
  sky->sky.sunColor = Rgba8(255, 250, 235);
  sky->sky.sunSize = 0.035f;
  sky->sky.haze = 1.0f;
  sky->sky.clouds = 0.25f;
  sky->sky.cloudColor = Rgba8(250, 252, 255);
  return sky;
}

std::shared_ptr<Material> Offroad() {
  auto sky = std::make_shared<Material>("OffroadSky", ShaderKind::Sky);
  sky->sky.zenith = Rgba8(70, 112, 170);
  sky->sky.horizon = Rgba8(236, 200, 150);
  sky->sky.ground = Rgba8(110, 96, 76);
  // Roughly 22 degrees above the horizontal.
  sky->sky.sunDirection = {-0.5f, 0.32f, 0.6f};
  sky->sky.sunColor = Rgba8(255, 220, 170);
  sky->sky.sunSize = 0.045f;
  sky->sky.haze = 1.8f;
  sky->sky.clouds = 0.55f;
  sky->sky.cloudColor = Rgba8(255, 236, 215);
  return sky;
}

}  // namespace kb::Skies
