#pragma once
// The vehicle's running sounds: three engine layers (pulling, coasting and idle) crossfaded
// by throttle and revolutions, the engine start and gear-shift one-shots, the reversing
// alarm, wind, brakes, and the turbo and nitrous with the values they run on. The
// controller owns one and calls it from its creation, frame and physics-step work.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace kb {

class AudioClip;
class AudioSource;
class GameObject;
struct EngineTuning;
struct Tolv_Settings;
struct VehicleState;

// The engine layers' clips (audio asset paths, empty = silent) and ranges, set per vehicle.
struct EngineSoundTuning {
  std::string engineStartClip;
  std::string engineClipOn;    // pulling
  std::string engineClipOff;   // coasting, throttle shut
  std::string engineClipIdle;  // ticking over
  std::string hornClip;        // looped while the horn is held; empty = no horn
  float minEngineSoundPitch = 0.75f;  // pitch at 0 rpm
  float maxEngineSoundPitch = 1.75f;  // pitch at 7000 rpm
  float minEngineSoundVolume = 0.05f;
  float maxEngineSoundVolume = 0.85f;

  bool operator==(const EngineSoundTuning&) const = default;
};
KB_JSON_READER(EngineSoundTuning);

// Nitrous tank use, per vehicle.
struct NitrousTuning {
  float NoSConsumption = 25.f;  // units per s while boosting; refills at a third less

  bool operator==(const NitrousTuning&) const = default;
};
KB_JSON_READER(NitrousTuning);

// Where the three engine layers are heading this call.
struct EngineLayerTargets {
  float pitch = 0.f;     // shared by all three layers
  float onVolume = 0.f;
  float offVolume = 0.f;
  float idleVolume = 0.f;
};
// `idleVolumeNow` is the idle layer's volume before this call: the coasting layer gives
// way to it.
EngineLayerTargets EngineLayers(const EngineSoundTuning& sound, float maxEngineRPM, float engineRPM, float appliedGas,
                                float idleVolumeNow);

// Turbo pressure, 0..30, after one physics step of `dt`.
float TurboBoostStep(float turboBoost, float appliedGas, float engineRPM, float maxEngineRPM, float dt);

// Nitrous tank after one physics step; true while a boost burns.
bool NitrousStep(const NitrousTuning& nitrous, VehicleState& state, float boostInput, float appliedGas, float dt);

class VehicleAudio {
 public:
  Ref<AudioSource> engineSoundOn, engineSoundOff, engineSoundIdle;
  Ref<AudioSource> engineStartSound, gearShiftingSound;
  Ref<AudioSource> reversingSound, windSound, brakeSound;
  Ref<AudioSource> nosSound, blowSound, turboSound;
  Ref<AudioSource> hornSound;  // made the first time the horn sounds

  // The running sources, made once when the vehicle is created.
  void Create(GameObject& vehicle, const EngineSoundTuning& sound, const EngineTuning& engine,
              const Tolv_Settings& settings);
  // One-shots: the starter (when the engine is started) and a gear-change clunk (one kept
  // source, played again at each shift).
  void PlayEngineStart(GameObject& vehicle, const EngineSoundTuning& sound);
  void PlayGearShift(GameObject& vehicle, const Tolv_Settings& settings);

  // Engine layers; `step` is the physics step length.
  void ApplyEngineSound(const EngineSoundTuning& sound, float maxEngineRPM, const VehicleState& state,
                        float appliedGas, float step);
  void Reversing(const VehicleState& state);
  void Wind(float speed, float maxWindSoundVolume);
  // Sounds the horn while `held`, for a vehicle with a horn clip.
  void Horn(GameObject& vehicle, const EngineSoundTuning& sound, bool held);
  void Turbo(GameObject& vehicle, const Tolv_Settings& settings, VehicleState& state, float appliedGas,
             float maxEngineRPM, float step);
  void Nitrous(GameObject& vehicle, const Tolv_Settings& settings, const NitrousTuning& nitrous,
               VehicleState& state, float boostInput, float appliedGas, float step);

 private:
  void MakeTurboSound(GameObject& vehicle, const Tolv_Settings& settings);
  void MakeNosSound(GameObject& vehicle, const Tolv_Settings& settings);
  void MakeBlowSound(GameObject& vehicle);
  void BlowOff(const Tolv_Settings& settings);

  std::vector<std::shared_ptr<AudioClip>> gearShiftingClips_;  // the settings' clips, loaded at the first shift
};

}  // namespace kb
