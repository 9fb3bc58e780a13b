#pragma once
// A sound on a game object. 2D (spatialBlend below 0.5) plays at its volume everywhere;
// 3D rolls off from minDistance (full volume) to maxDistance (the quietest it gets, and
// it stays there beyond), with doppler from its and the listener's motion scaled by
// dopplerLevel. A high-pass filter on the same object (AudioHighPassFilter) applies.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0 = 2D, 1 = 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  float dopplerLevel = 1.0f;

  void Play();
  void Stop();
  // Plays `clip` once on a voice of its own, leaving the main clip alone.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;
  float time() const;  // s into the clip

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Pushes position, velocity and settings to the backend (the audio system does this
  // once a frame).
  void Refresh(AudioBackend& backend, float dt);

 private:
  VoiceParams Params(float volumeScale) const;
  AudioBackend* backend_ = nullptr;  // the backend the voices live on
  VoiceId voice_ = 0;
  std::vector<VoiceId> oneShots_;
  Vec3 lastPosition_{0.0f};
  Vec3 velocity_{0.0f};
  bool hasPosition_ = false;
};

// Cuts frequencies below cutoffFrequency (Hz) from the source on the same object.
class AudioHighPassFilter final : public Component {
 public:
  float cutoffFrequency = 5000.0f;
  float highpassResonanceQ = 1.0f;
  // Gain the filter leaves at low frequencies (OpenAL's high-pass measures at 250 Hz).
  float lowFrequencyGain() const;
};

// Where the player hears from (usually on the camera), and the process-wide master
// volume that pausing the game sets to 0.
class AudioListener final : public Component {
 public:
  static float volume();
  static void SetVolume(float volume);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kb
