/*
 * Drives one exhaust pipe's smoke, flame, flame light and popping sound from the car's engine
 * state. Start gathers the parts once, and Update then shuts everything off while the engine is
 * stopped or runs Smoke and Flames. Both read throttle and speed or revs afresh each frame;
 * flameTime is what carries over, limiting how long a backfire lasts.
 */
#include "vehicle/Tolv_Exhaust.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_CreateAudioSource.h"

namespace kb {

void Tolv_Exhaust::Start() {
  car_ = GetComponentInParent<Tolv_CarControllerV3>();
  const Tolv_Settings& s = car_ ? car_->settings() : Tolv_Settings::Instance().get();
  if (s.dontUseAnyParticleEffects) {
    Destroy(gameObject());
    // Clearing car_ makes Update return early should it still run before the object is gone.
    car_ = nullptr;
    return;
  }
  smoke_ = GetComponent<ParticleSystem>();
  if (ParticleSystem* fire = flame.getOrNull()) {
    flameLight_ = fire->GetComponentInChildren<Light>();
    if (flameLight_)
      flameLight_->renderMode = s.useLightsAsVertexLights ? LightRenderMode::ForceVertex : LightRenderMode::ForcePixel;
    // Created silent with the first clip as a placeholder; Flames picks a random clip before each
    // pop.
    flameSound_ = Tolv_CreateAudioSource::NewAudioSource(
        gameObject(), "Exhaust Flame AudioSource", 10.f, 25.f, 1.f,
        s.exhaustFlameClips.empty() ? nullptr : Tolv_CreateAudioSource::Clip(s.exhaustFlameClips.front()), false,
        false, false);
  }
}

void Tolv_Exhaust::Update() {
  if (!car_ || !smoke_) return;
  if (!car_->state.engineRunning) {
    smoke_->emission.enabled = false;
    FlamesOff();
    return;
  }
  Smoke();
  Flames();
}

void Tolv_Exhaust::Smoke() {
  // At speed the smoke is left behind too fast to read as smoke.
  if (car_->state.speed >= 150.f) {
    smoke_->emission.enabled = false;
    return;
  }
  smoke_->emission.enabled = true;
  // A throttle of 0.05 or less counts as idling, giving a tenth of the particles at half the size.
  const bool idling = car_->appliedGas() <= 0.05f;
  smoke_->emission.rateOverTime = idling ? 5.f : 50.f;
  smoke_->main.startSpeed = idling ? 0.5f : 5.f;
  smoke_->main.startSize = idling ? 2.5f : 5.f;
}

void Tolv_Exhaust::Flames() {
  ParticleSystem* fire = flame.getOrNull();
  if (!fire) return;
  const float gas = car_->appliedGas();
  const float rpm = car_->state.engineRPM;
  const float boost = car_->appliedBoost();
  // Throttle rearms the backfire. Lifting off at 5200 rpm then allows flames for about half a
  // second, after which they stay out until the throttle reaches 0.25 again. Time burnt under
  // boost or preview counts too, though neither is cut off by it.
  if (gas >= 0.25f) flameTime = 0.f;
  const bool backfire = car_->engine.useExhaustFlame && rpm >= 5000.f && rpm <= 5500.f && gas <= 0.25f &&
                        flameTime <= 0.5f;
  if (!(backfire || boost >= 1.5f || previewFlames)) {
    FlamesOff();
    return;
  }
  flameTime += Time::deltaTime();
  fire->emission.enabled = true;
  AudioSource* pop = flameSound_.getOrNull();
  fire->main.startColor = boost >= 1.5f ? boostFlameColor : flameColor;
  if (flameLight_) {
    std::uniform_real_distribution<float> flicker(0.25f, 1.f);
    // At pitch 1 the brightness jumps between 0.75 and 3 from frame to frame.
    flameLight_->intensity = (pop ? pop->pitch : 1.f) * 3.f * flicker(flicker_);
    flameLight_->color = fire->main.startColor;
  }
  // Waiting for the last pop to end lets each clip play out, and pops follow one another while the
  // flame lasts.
  if (pop && !pop->isPlaying()) {
    pop->clip = Tolv_CreateAudioSource::RandomClip(car_->settings().exhaustFlameClips, "exhaustFlameClips");
    pop->Play();
  }
}

void Tolv_Exhaust::FlamesOff() {
  if (ParticleSystem* fire = flame.getOrNull()) fire->emission.enabled = false;
  if (flameLight_) flameLight_->intensity = 0.f;
  if (AudioSource* pop = flameSound_.getOrNull(); pop && pop->isPlaying()) pop->Stop();
}

}  // namespace kb
