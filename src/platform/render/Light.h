#pragma once
// A light: directional (its forward is the direction the light travels), point or spot
// (a cone of spotAngle degrees along its forward), reaching `range` metres.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace kb {

enum class LightShadows { None, Hard, Soft };
// How content asked the light to be shaded; every light here is shaded per pixel.
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

class Light final : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
  LightRenderMode renderMode = LightRenderMode::Auto;
  int cullingMask = -1;

  LightData Data() const;
  void OnEnable() override;
  void OnDisable() override;
};

// A light projector (a lamp's pool of light on the road). Its settings are kept for the
// game to drive; the renderer does not draw projectors.
class Projector final : public Component {
 public:
  std::shared_ptr<Material> material;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  float fieldOfView = 60.0f;
  int ignoreLayers = 0;
};

}  // namespace kb
