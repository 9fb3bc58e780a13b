#pragma once
// OpenAL Soft voices: one AL source per voice, clips uploaded as AL buffers on first
// play, inverse-distance roll-off clamped between the voice's min and max distance,
// the high-pass filter through EFX when the device has it.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace kb {

class OpenAlBackend final : public AudioBackend {
 public:
  // The default output device; null (with a log line) when none opens, e.g. on a machine
  // without a sound card. The caller then falls back to the null backend.
  static std::unique_ptr<OpenAlBackend> OpenDevice();
  // A device that renders into memory on demand and never touches the sound card.
  static std::unique_ptr<OpenAlBackend> OpenLoopback(int frequency = 44100);
  ~OpenAlBackend() override;

  // Loopback only: mixes the next `frames` stereo frames (interleaved float). Voices'
  // playback time moves on by frames / frequency.
  std::vector<float> Render(int frames);

  std::string_view name() const override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void SetParams(VoiceId voice, const VoiceParams& params) override;
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float time) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  float Time(VoiceId voice) const override;
  void SetListener(const ListenerPose& pose) override;
  void SetMasterVolume(float volume) override;
  void Update(float dt) override;
  bool supportsHighPass() const override;

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
