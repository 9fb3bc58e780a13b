/*
 * Turns a vehicle's running state into sound, and steps the turbo pressure and nitrous tank that
 * some of the sounds follow. Create makes the sources that run with the vehicle, many already
 * looping at volume 0, so later calls mostly move volume and pitch; the horn and gear shift get
 * theirs on first use. The free functions compute targets and steps without touching audio, and
 * the methods apply the results. Turbo and Nitrous write back into the shared VehicleState and
 * share one blow-off source.
 */
#include "vehicle/VehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "vehicle/Tolv_CreateAudioSource.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle/VehicleState.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

KB_JSON_FIELDS(EngineSoundTuning, engineStartClip, engineClipOn, engineClipOff, engineClipIdle, hornClip, minEngineSoundPitch,
               maxEngineSoundPitch, minEngineSoundVolume, maxEngineSoundVolume)
KB_JSON_FIELDS(NitrousTuning, NoSConsumption)

namespace {

using Mathf::Lerp;
using Clip = Tolv_CreateAudioSource;

// The pitch scale is fixed at 7000 rpm for every engine, so a slow-revving engine keeps a
// low voice rather than being stretched to the top of the range.
constexpr float kPitchScaleRpm = 7000.f;

AudioSource& Make(GameObject& vehicle, const char* name, float minDistance, float maxDistance, float volume,
                  const std::string& clip, bool loop, bool play) {
  return Tolv_CreateAudioSource::NewAudioSource(vehicle, name, minDistance, maxDistance, volume, Clip::Clip(clip),
                                                loop, play, false);
}

}  // namespace

EngineLayerTargets EngineLayers(const EngineSoundTuning& sound, float maxEngineRPM, float engineRPM, float appliedGas,
                                float idleVolumeNow) {
  const float low = sound.minEngineSoundVolume, high = sound.maxEngineSoundVolume;
  EngineLayerTargets t;
  t.pitch = Lerp(sound.minEngineSoundPitch, sound.maxEngineSoundPitch, engineRPM / kPitchScaleRpm);
  // std::clamp needs the minimum volume to be no greater than the maximum, so tuning must keep
  // that order.
  t.onVolume = std::clamp(appliedGas, low, high);
  // With 0.3 gas and the idle layer at 0.2 this gives 1 - 0.3 - 0.2 = 0.5; at full gas it rests on
  // the minimum volume.
  t.offVolume = std::clamp(1.f - appliedGas - idleVolumeNow, low, high);
  // Idle reaches silence at half of maxEngineRPM: with a 7000 rpm limit and a maximum volume of
  // 0.85, 1750 rpm gives 0.425.
  t.idleVolume = Lerp(high, 0.f, engineRPM / (maxEngineRPM * 0.5f));
  return t;
}

float TurboBoostStep(float turboBoost, float appliedGas, float engineRPM, float maxEngineRPM, float dt) {
  // The tenth powers keep pressure low until throttle or revolutions near their top: 0.8 gas adds
  // about 3.2 and 90% revolutions about 10.5, while either at full reaches the cap of 30 alone.
  const float target =
      std::clamp(std::pow(appliedGas, 10.f) * 30.f + std::pow(engineRPM / maxEngineRPM, 10.f) * 30.f, 0.f, 30.f);
  return Lerp(turboBoost, target, dt * 10.f);
}

bool NitrousStep(const NitrousTuning& nitrous, VehicleState& state, float boostInput, float appliedGas, float dt) {
  // A burn needs more than 5 units left. From a full tank at 25 units per second, that allows
  // about 3.8 s.
  if (boostInput > 1.5f && appliedGas >= 0.8f && state.NoS > 5.f) {
    state.NoSRegenerateTimer = 0.f;
    state.NoS -= nitrous.NoSConsumption * dt;
    return true;
  }
  // Refilling waits until more than 3 s have passed since the last burn, because each burning step
  // zeroes the timer. At the default consumption it returns about 16.7 units per second.
  if (state.NoS < 100.f && state.NoSRegenerateTimer > 3.f) state.NoS += nitrous.NoSConsumption / 1.5f * dt;
  state.NoSRegenerateTimer += dt;
  return false;
}

// ---- sources

void VehicleAudio::Create(GameObject& vehicle, const EngineSoundTuning& sound, const EngineTuning& engine,
                          const Tolv_Settings& s) {
  engineSoundOn = Make(vehicle, "Engine Sound On AudioSource", 5.f, 50.f, 0.f, sound.engineClipOn, true, true);
  engineSoundOff = Make(vehicle, "Engine Sound Off AudioSource", 5.f, 25.f, 0.f, sound.engineClipOff, true, true);
  engineSoundIdle = Make(vehicle, "Engine Sound Idle AudioSource", 5.f, 25.f, 0.f, sound.engineClipIdle, true, true);
  reversingSound = Make(vehicle, "Reverse Sound AudioSource", 1.f, 10.f, 0.f, s.reversingClip, true, false);
  windSound = Make(vehicle, "Wind Sound AudioSource", 1.f, 10.f, 0.f, s.windClip, true, true);
  brakeSound = Make(vehicle, "Brake Sound AudioSource", 1.f, 10.f, 0.f, s.brakeClip, true, true);
  if (engine.useNOS) MakeNosSound(vehicle, s);
  // Turbo and nitrous share this source, so it is made once when either is fitted.
  if (engine.useNOS || engine.useTurbo) MakeBlowSound(vehicle);
  if (engine.useTurbo) MakeTurboSound(vehicle, s);
}

void VehicleAudio::MakeNosSound(GameObject& vehicle, const Tolv_Settings& s) {
  nosSound = Make(vehicle, "NOS Sound AudioSource", 5.f, 10.f, 1.f, s.NOSClip, true, false);
}

void VehicleAudio::MakeBlowSound(GameObject& vehicle) {
  // Starts without playing; BlowOff picks a clip before each shot.
  blowSound = Make(vehicle, "NOS Blow", 1.f, 10.f, 1.f, std::string(), false, false);
}

void VehicleAudio::MakeTurboSound(GameObject& vehicle, const Tolv_Settings& s) {
  turboSound = Make(vehicle, "Turbo Sound AudioSource", 0.1f, 0.5f, 0.f, s.turboClip, true, true);
  Tolv_CreateAudioSource::NewHighPassFilter(turboSound.getOrNull(), 10000.f, 10);
}

void VehicleAudio::PlayEngineStart(GameObject& vehicle, const EngineSoundTuning& sound) {
  // Each start makes a new source, and engineStartSound then refers to the newest one.
  engineStartSound = Tolv_CreateAudioSource::NewAudioSource(vehicle, "Engine Start AudioSource", 5.f, 10.f, 1.f,
                                                            Clip::Clip(sound.engineStartClip), false, true, true);
}

// One source made at the first shift and its clips loaded then, both kept: a shift is frequent,
// and making an object (and reading its sound file again) for each one is work in the frame.
void VehicleAudio::PlayGearShift(GameObject& vehicle, const Tolv_Settings& s) {
  if (s.gearShiftingClips.empty()) return;
  // Clips are cached from the first shift on, so a later change to the settings' list is not
  // picked up, whereas the volume below is read again at each shift.
  if (gearShiftingClips_.empty()) {
    for (const std::string& path : s.gearShiftingClips) gearShiftingClips_.push_back(Clip::Clip(path));
  }
  if (!gearShiftingSound) {
    gearShiftingSound = Tolv_CreateAudioSource::NewAudioSource(vehicle, "Gear Shifting AudioSource", 0.f, 0.5f,
                                                               s.maxGearShiftingSoundVolume, nullptr, false, false,
                                                               false);
  }
  AudioSource& source = gearShiftingSound.get();
  source.volume = s.maxGearShiftingSoundVolume;
  source.clip = gearShiftingClips_[Clip::RandomIndex(gearShiftingClips_.size())];
  source.Play();
}

// ---- per step and frame

void VehicleAudio::ApplyEngineSound(const EngineSoundTuning& sound, float maxEngineRPM, const VehicleState& state,
                                    float appliedGas, float step) {
  AudioSource* on = engineSoundOn.getOrNull();
  AudioSource* off = engineSoundOff.getOrNull();
  AudioSource* idle = engineSoundIdle.getOrNull();
  AudioSource* layers[] = {on, off, idle};
  if (state.engineRunning) {
    // Restarts layers that were stopped when the engine last wound down.
    for (AudioSource* layer : layers)
      if (layer && !layer->isPlaying()) layer->Play();
  } else {
    // The layers wind down with the engine and fall silent once all are nearly still.
    bool allDown = true;
    for (AudioSource* layer : layers) {
      if (!layer) continue;
      layer->pitch = Lerp(layer->pitch, 0.f, step * 50.f);
      allDown = allDown && layer->pitch <= 0.1f;
    }
    if (allDown) {
      for (AudioSource* layer : layers)
        if (layer) layer->Stop();
      return;
    }
  }
  // Must come before the idle volume is overwritten below, since the coasting layer is balanced
  // against the idle volume left by the previous call.
  const EngineLayerTargets t =
      EngineLayers(sound, maxEngineRPM, state.engineRPM, appliedGas, idle ? idle->volume : 0.f);
  // At a 0.02 s step the factor is 1 and the pitch lands on its target at once; at 0.01 s it
  // covers half the gap.
  const float follow = step * 50.f;
  if (on) {
    on->volume = t.onVolume;
    on->pitch = Lerp(on->pitch, t.pitch, follow);
  }
  if (off) {
    off->volume = t.offVolume;
    off->pitch = Lerp(off->pitch, t.pitch, follow);
  }
  if (idle) {
    idle->volume = t.idleVolume;
    idle->pitch = Lerp(idle->pitch, t.pitch, follow);
  }
}

void VehicleAudio::Reversing(const VehicleState& state) {
  AudioSource* beep = reversingSound.getOrNull();
  if (!beep) return;
  if (state.direction == -1) {
    if (!beep->isPlaying()) beep->Play();
    // At 15 km/h volume and pitch are both 0.25, so the alarm rises in loudness and tone together.
    beep->volume = Lerp(0.f, 1.f, state.speed / 60.f);
    beep->pitch = beep->volume;
  } else {
    if (beep->isPlaying()) beep->Stop();
    beep->volume = 0.f;
    beep->pitch = 0.f;
  }
}

void VehicleAudio::Wind(float speed, float maxWindSoundVolume) {
  if (AudioSource* wind = windSound.getOrNull()) wind->volume = Lerp(0.f, maxWindSoundVolume, speed / 300.f);
}

void VehicleAudio::Horn(GameObject& vehicle, const EngineSoundTuning& sound, bool held) {
  // Without a source, a released horn has nothing to stop; past this line a missing source means
  // the horn is held.
  if (sound.hornClip.empty() || (!held && !hornSound)) return;
  if (!hornSound)
    hornSound = &Tolv_CreateAudioSource::NewAudioSource(vehicle, "Horn Sound AudioSource", 10.f, 150.f, 1.f,
                                                        Tolv_CreateAudioSource::Clip(sound.hornClip), true, false,
                                                        false);
  AudioSource& horn = hornSound.get();
  if (held && !horn.isPlaying()) horn.Play();
  if (!held && horn.isPlaying()) horn.Stop();
}

void VehicleAudio::BlowOff(const Tolv_Settings& s) {
  AudioSource* blow = blowSound.getOrNull();
  if (!blow) return;
  blow->clip = Clip::RandomClip(s.blowoutClip, "blowoutClip");
  blow->Play();
}

void VehicleAudio::Turbo(GameObject& vehicle, const Tolv_Settings& s, VehicleState& state, float appliedGas,
                         float maxEngineRPM, float step) {
  // Covers a turbo enabled after Create ran without one; Nitrous does the same for its sources.
  if (!turboSound) MakeTurboSound(vehicle, s);
  if (!blowSound) MakeBlowSound(vehicle);
  AudioSource& turbo = turboSound.get();
  state.turboBoost = TurboBoostStep(state.turboBoost, appliedGas, state.engineRPM, maxEngineRPM, step);
  // Pressure falling away from near full dumps through the blow-off valve.
  if (state.turboBoost >= 25.f && state.turboBoost < turbo.volume * 30.f && !blowSound->isPlaying()) BlowOff(s);
  turbo.volume = Lerp(turbo.volume, state.turboBoost / 30.f, step * 5.f);
  // The start value is clamped to 2..3 but the target is at most 2. At a 0.02 s step and no
  // pressure, 2 moves to 1.8, and the next call starts from 2 again.
  turbo.pitch = Lerp(std::clamp(turbo.pitch, 2.f, 3.f), state.turboBoost / 30.f * 2.f, step * 5.f);
}

void VehicleAudio::Nitrous(GameObject& vehicle, const Tolv_Settings& s, const NitrousTuning& nitrous,
                           VehicleState& state, float boostInput, float appliedGas, float step) {
  if (!nosSound) MakeNosSound(vehicle, s);
  if (!blowSound) MakeBlowSound(vehicle);
  AudioSource& nos = nosSound.get();
  if (NitrousStep(nitrous, state, boostInput, appliedGas, step)) {
    if (!nos.isPlaying()) nos.Play();
  } else if (nos.isPlaying()) {
    nos.Stop();
    BlowOff(s);
  }
}

}  // namespace kb
