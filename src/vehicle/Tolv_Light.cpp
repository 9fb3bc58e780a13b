/*
 * Eases a lamp's light toward a brightness picked from the vehicle's state each frame, and copies
 * the light's result onto lens materials. Start must find the vehicle first, because the projector
 * and the indicator sound both come from its settings. Update refreshes the projector before the
 * lamp's own fade, so the projected pool shows the intensity left by the previous frame.
 * Indicators also write back: they share the vehicle's timer and one tick source, so what one lamp
 * does to either is seen by the others.
 */
#include "vehicle/Tolv_Light.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ContentFault.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_CreateAudioSource.h"
#include "vehicle/VehicleTemplates.h"

namespace kb {
namespace {

constexpr const char* kIndicatorSound = "Indicator Sound AudioSource";

Light& OwnLight(const Component& c) {
  Light* light = c.GetComponent<Light>();
  if (!light) throw ContentFault(c.name() + " is a lamp without a Light");
  return *light;
}

}  // namespace

void Tolv_Light::Start() {
  car_ = GetComponentInParent<Tolv_CarControllerV3>();
  if (!car_) throw ContentFault(name() + " is a lamp on no vehicle");
  light_ = &OwnLight(*this);
  // Lamps go dark by intensity alone, so the light itself is left enabled from here on.
  light_->SetEnabled(true);
  if (car_->settings().useLightProjectorForLightingEffect) TakeProjector();
  // Vertex lights also get an empty culling mask, which leaves the visible effect to the lens glow
  // and the projector, if one is used.
  if (car_->settings().useLightsAsVertexLights) {
    light_->renderMode = LightRenderMode::ForceVertex;
    light_->cullingMask = 0;
  } else {
    light_->renderMode = LightRenderMode::ForcePixel;
  }
  if (lightType != LightType::Indicator) return;
  // All the indicators of a vehicle tick through one source.
  const std::string shared = std::string(Tolv_CreateAudioSource::kGroup) + "/" + kIndicatorSound;
  // The first indicator to start finds nothing here and makes the source; later ones find it under
  // the vehicle and reuse it.
  if (Transform* found = car_->transform().Find(shared)) indicatorSound_ = found->gameObject().GetComponent<AudioSource>();
  if (!indicatorSound_)
    indicatorSound_ = Tolv_CreateAudioSource::NewAudioSource(
        car_->gameObject(), kIndicatorSound, 1.f, 3.f, 1.f,
        Tolv_CreateAudioSource::Clip(car_->settings().indicatorClip), false, false, false);
}

void Tolv_Light::TakeProjector() {
  const Tolv_Settings& s = car_->settings();
  projector_ = GetComponent<Projector>();
  // A projector already on the lamp is preferred; otherwise one is made at the lamp's pose and
  // parented so that it keeps that world pose.
  if (!projector_) {
    GameObject& made = Instantiate(VehicleTemplates::Get(s.projector), transform().position(), transform().rotation());
    made.transform().SetParent(&transform(), true);
    projector_ = made.GetComponent<Projector>();
    if (!projector_) throw ContentFault("the projector template '" + s.projector + "' has no Projector");
  }
  projector_->ignoreLayers = s.projectorIgnoreLayer;
  // Brake, reversing and indicator pools fall on the road just past their end of the vehicle.
  if (lightType != LightType::HeadLight)
    projector_->transform().SetLocalRotation(Euler(20.f, transform().localPosition().z > 0.f ? 0.f : 180.f, 0.f));
  // Each lamp tints its own pool.
  if (projector_->material) projector_->material = std::make_shared<Material>(*projector_->material);
}

void Tolv_Light::UpdateProjector() {
  if (!light_->enabled()) {
    projector_->SetEnabled(false);
    return;
  }
  projector_->SetEnabled(true);
  // A lamp at intensity 1 tints its pool with a fifth of the light's colour, alpha included.
  const float k = light_->intensity / 5.f;
  const Color c = light_->color;
  if (projector_->material) projector_->material->color = {c.r * k, c.g * k, c.b * k, c.a * k};
  // Maps range 50 to 0 and range 200 to 1, the two ranges HeadLight sets: the low beam gives a 10
  // far plane and a 40 degree field, the high beam 40 and 30.
  const float reach = (light_->range - 50.f) / 150.f;
  projector_->farClipPlane = Mathf::Lerp(10.f, 40.f, reach);
  projector_->fieldOfView = Mathf::Lerp(40.f, 30.f, reach);
}

void Tolv_Light::Fade(float target) {
  // Moves by a share of the remaining gap, so the change slows as it nears the target. With
  // inertia 1 and a 0.02 s frame the share is 0.4: from 0 toward 1 the intensity goes 0.4, then
  // 0.64.
  light_->intensity = Mathf::Lerp(light_->intensity, target, Time::deltaTime() * inertia * 20.f);
}

// Range and cone angle jump at once; only the intensity is eased.
void Tolv_Light::Fade(float target, float range, float spotAngle) {
  Fade(target);
  light_->range = range;
  light_->spotAngle = spotAngle;
}

void Tolv_Light::Update() {
  // Both pointers are set in Start, so a lamp whose Start failed does nothing here.
  if (!car_ || !light_) return;
  if (projector_) UpdateProjector();
  switch (lightType) {
    case LightType::HeadLight: HeadLight(); break;
    case LightType::BrakeLight: BrakeLight(); break;
    case LightType::ReverseLight: ReverseLight(); break;
    case LightType::Indicator: Indicator(); break;
  }
}

void Tolv_Light::HeadLight() {
  const VehicleState& s = car_->state;
  // The high beam wins when both flags are set. With neither set, range, cone and tilt keep their
  // last values while the light fades out.
  if (s.highBeamHeadLightsOn) {
    Fade(1.f, 200.f, 45.f);
    transform().SetLocalRotation(Euler(0.f, 0.f, 0.f));
  } else if (s.lowBeamHeadLightsOn) {
    // Dipped: a wide pool aimed down at the road.
    Fade(0.6f, 50.f, 90.f);
    transform().SetLocalRotation(Euler(10.f, 0.f, 0.f));
  } else {
    Fade(0.f);
  }
}

void Tolv_Light::BrakeLight() {
  // Brake values under 0.1 do not light the lamp; from there on it heads for full brightness,
  // overriding the tail level of 0.3.
  const bool braking = car_->appliedBrake() >= 0.1f;
  const float tail = car_->state.lowBeamHeadLightsOn ? 0.3f : 0.f;
  Fade(braking ? 1.f : tail);
}

void Tolv_Light::ReverseLight() { Fade(car_->state.direction == -1 ? 1.f : 0.f); }

void Tolv_Light::Indicator() {
  VehicleState& s = car_->state;
  indicatorsOn_ = s.indicatorsOn;
  const float x = transform().localPosition().x;
  if (indicatorsOn_ == IndicatorsOn::Off) {
    Fade(0.f);
    // Restarting the clock while off makes the next blink begin with its lit half.
    s.indicatorTimer = 0.f;
    return;
  }
  // Only the lamp on the opposite side is darkened. A lamp at x = 0 blinks for either side, and
  // any state other than Off, Right or Left blinks both sides.
  if ((indicatorsOn_ == IndicatorsOn::Right && x < 0.f) || (indicatorsOn_ == IndicatorsOn::Left && x > 0.f)) {
    Fade(0.f);
    return;
  }
  AudioSource* tick = indicatorSound_.getOrNull();
  // The first half second of the clock is lit and the second half dark: 0.3 fades up, 0.7 fades
  // down.
  if (s.indicatorTimer >= 0.5f) {
    Fade(0.f);
    if (tick && tick->isPlaying()) tick->Stop();
  } else {
    Fade(1.f);
    // The tick may start only in the first 0.05 s of the lit half, so a clip that ends early is
    // not started again in the same blink.
    if (tick && !tick->isPlaying() && s.indicatorTimer <= 0.05f) tick->Play();
  }
  // Wraps after the phase was used. Lamps that update later in the same frame already read 0 and
  // begin the next lit half.
  if (s.indicatorTimer >= 1.f) s.indicatorTimer = 0.f;
}

// ---- lens glow

void Tolv_LightEmission::Start() {
  light_ = &OwnLight(*this);
  // Emission is switched on once here, so Update only has to write the colour.
  if (Material* lens = lightRenderer->material(static_cast<std::size_t>(materialIndex))) lens->EnableKeyword("_EMISSION");
}

void Tolv_LightEmission::Update() {
  if (!light_) return;
  Material* lens = lightRenderer->material(static_cast<std::size_t>(materialIndex));
  if (!lens) return;
  if (light_->enabled()) {
    const Color base = noTexture ? Color{1.f, 0.f, 0.f, 1.f} : Color::White();
    // The lens follows the lamp's fade: at intensity 0.3 a `noTexture` lens emits red 0.3 with
    // alpha 0.3.
    const float k = light_->intensity;
    lens->SetColor("_EmissionColor", {base.r * k, base.g * k, base.b * k, base.a * k});
  } else {
    lens->SetColor("_EmissionColor", Color::Clear());
  }
}

}  // namespace kb
