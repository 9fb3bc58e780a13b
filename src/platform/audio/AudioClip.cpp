#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace kb {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency) {
  if (channels < 1 || channels > 2 || frequency <= 0) {
    Log::Error("Audio clip '{}' has {} channels at {} Hz: clips must be mono or stereo", name,
               channels, frequency);
    return nullptr;
  }
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& samples,
                                               int frequency) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return Create(std::move(name), std::move(pcm), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view assetPath) {
  static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
  if (auto it = cache.find(assetPath); it != cache.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  auto clip = LoadWav(Resources::PathOf(assetPath, ".wav").string());
  if (clip) cache[std::string(assetPath)] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &data, &bytes) == nullptr) {
    Log::Error("Sound file {} could not be read: {}", path, SDL_GetError());
    return nullptr;
  }
  if (format.channels < 1 || format.channels > 2) {
    SDL_FreeWAV(data);
    Log::Error("Sound file {} has {} channels: use mono or stereo", path, format.channels);
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels,
                        format.freq) < 0) {
    SDL_FreeWAV(data);
    Log::Error("Sound file {} has an unsupported sample format", path);
    return nullptr;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(buffer.data(), data, bytes);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("Sound file {} could not be converted: {}", path, SDL_GetError());
    return nullptr;
  }
  const std::size_t outBytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  std::vector<std::int16_t> samples(outBytes / sizeof(std::int16_t));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  const std::string stem = path.substr(path.find_last_of('/') + 1);
  return Create(stem.substr(0, stem.find_last_of('.')), std::move(samples), format.channels, format.freq);
}

}  // namespace kb
