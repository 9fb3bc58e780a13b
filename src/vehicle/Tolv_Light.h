#pragma once
// Tolv_Light: one lamp of a vehicle, on an object with a Light under the vehicle. It fades
// its light toward what the controller asks of its kind of lamp: head lamps with the low
// and high beam, brake lamps with the brake (dimmed tail lamps while the low beam is on),
// reversing lamps in reverse, and indicators blinking on the controller's one-second clock
// with the relay's tick. Indicators know their side from their local x (negative = left).
// With the settings' `useLightProjectorForLightingEffect`, each lamp also drives a projector
// (its own, or one made from the settings' `projector` template) that casts its pool of light:
// tinted by the lamp, reaching further and narrower as the beam's range grows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vehicle/VehicleState.h"

namespace kb {

class AudioSource;
class Light;
class Projector;
class Tolv_CarControllerV3;

class Tolv_Light : public Component {
 public:
  enum class LightType : int { HeadLight, BrakeLight, ReverseLight, Indicator };

  LightType lightType = LightType::HeadLight;
  float inertia = 1.f;  // how fast the lamp follows (x 20 per second)

  void Start() override;
  void Update() override;

 private:
  void Fade(float target);
  void Fade(float target, float range, float spotAngle);
  void HeadLight();
  void BrakeLight();
  void ReverseLight();
  void Indicator();
  void TakeProjector();
  void UpdateProjector();

  Tolv_CarControllerV3* car_ = nullptr;  // the vehicle above, which outlives its lamps
  Light* light_ = nullptr;               // on this object
  Projector* projector_ = nullptr;       // on this object or a child made for it
  IndicatorsOn indicatorsOn_ = IndicatorsOn::Off;
  Ref<AudioSource> indicatorSound_;
};

// Tolv_LightEmission: makes a lamp's lens glow with its light: material `materialIndex` of
// `lightRenderer` emits the light's intensity (red lenses with `noTexture`, else white)
// while the light is on.
class MeshRenderer;

class Tolv_LightEmission : public Component {
 public:
  Ref<MeshRenderer> lightRenderer;
  int materialIndex = 0;
  bool noTexture = false;

  void Start() override;
  void Update() override;

 private:
  Light* light_ = nullptr;
};

}  // namespace kb
