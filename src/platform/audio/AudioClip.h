#pragma once
// Decoded PCM sound: interleaved signed 16-bit frames, mono or stereo.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

class AudioClip {
 public:
  // Reads a WAV file (PCM 8/16/32-bit, float, or ADPCM); on failure logs an error naming
  // the file and returns null.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // The same from the bytes of a WAV file in memory; `name` names the clip and its errors.
  static std::shared_ptr<AudioClip> DecodeWav(std::string name, const void* bytes, std::size_t size);
  // A sound of the game's assets by its path without extension ("Sounds/Horn" reads
  // <assets>/Sounds/Horn.wav), loaded once and shared while anyone holds it.
  static std::shared_ptr<AudioClip> Load(std::string_view assetPath);
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                           int channels, int frequency);
  // Mono float samples in -1..1 (generated sounds, tests).
  static std::shared_ptr<AudioClip> FromMono(std::string name, const std::vector<float>& samples,
                                             int frequency);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float length() const { return static_cast<float>(frameCount()) / static_cast<float>(frequency_); }
  const std::vector<std::int16_t>& samples() const { return samples_; }

  // A backend's own copy of the data (an OpenAL buffer), made on first play and freed
  // with the clip.
  std::shared_ptr<void>& backendData() const { return backendData_; }

 private:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

  std::string name_;
  std::vector<std::int16_t> samples_;
  int channels_ = 1;
  int frequency_ = 44100;
  mutable std::shared_ptr<void> backendData_;
};

}  // namespace kb
