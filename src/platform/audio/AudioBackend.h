#pragma once
// What the audio components drive: voices that play clips, one listener, a master gain.
// Two implementations: OpenAL Soft (a device, or loopback into memory for tests) and a
// null backend that only keeps play state and time, for headless runs and machines
// with no sound card.
#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"

namespace kb {

using VoiceId = std::uint32_t;

struct VoiceParams {
  float volume = 1.0f;
  float pitch = 1.0f;  // playback rate; also scales how fast playback time runs
  bool loop = false;
  bool spatial = false;  // false: 2D, no position or roll-off
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};  // metres per second, already scaled by the doppler level
  float minDistance = 1.0f;  // full volume inside this distance
  float maxDistance = 500.0f;  // roll-off stops here; beyond it the level stays
  float highPassGainLF = 1.0f;  // low-frequency gain of the high-pass filter, 1 = no filter
};

struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
  // Starts the clip from `time` seconds (restarts when already playing).
  virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float time) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip; 0 when stopped.
  virtual float Time(VoiceId voice) const = 0;
  virtual void SetListener(const ListenerPose& pose) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Once per frame with the real (unscaled) frame time.
  virtual void Update(float dt) = 0;
  virtual bool supportsHighPass() const = 0;
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();

}  // namespace kb
