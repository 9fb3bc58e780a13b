/*
 * Builds AudioClip objects from generated samples, WAV files or WAV bytes in memory. Both WAV
 * routes meet in DecodeWavStream, which converts to signed 16-bit samples and keeps the channel
 * count and rate. Every route ends in Create, which checks the format; failures come back as null.
 * Load adds a cache by asset path on top of LoadWav.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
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
  // frameCount() and length() divide by these two values, so zero must not get past this point.
  if (channels < 1 || channels > 2 || frequency <= 0) {
    Log::Error("Audio clip '{}' has {} channels at {} Hz: clips must be mono or stereo", name,
               channels, frequency);
    return nullptr;
  }
  // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  // The constructor is private, so make_shared could not call it.
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& samples,
                                               int frequency) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    // Clamping comes first so that the result fits 16 bits: 1.0 gives 32767, -1.0 gives -32767,
    // and 1.5 is treated as 1.0.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return Create(std::move(name), std::move(pcm), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view assetPath) {
  // Weak pointers let a clip be freed once its last user drops it; the next Load finds the entry
  // expired and reads the file again. std::less<> allows lookup by string_view without building a
  // string.
  static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
  if (auto it = cache.find(assetPath); it != cache.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  // A missing asset folder is said once by Resources, not once per sound.
  if (!Resources::RootFound()) return nullptr;
  auto clip = LoadWav(Resources::PathOf(assetPath, ".wav").string());
  // Failures are not cached, so a later call tries the file again.
  if (clip) cache[std::string(assetPath)] = clip;
  return clip;
}

namespace {

// Decodes a whole WAV stream (and closes it); `source` names it in errors.
std::shared_ptr<AudioClip> DecodeWavStream(SDL_RWops* stream, const std::string& source, std::string name) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  // The 1 tells SDL to close the stream, even when reading fails.
  if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &format, &data, &bytes) == nullptr) {
    Log::Error("Sound file {} could not be read: {}", source, SDL_GetError());
    return nullptr;
  }
  // Frees SDL's buffer on each early return below.
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
  if (format.channels < 1 || format.channels > 2) {
    Log::Error("Sound file {} has {} channels: use mono or stereo", source, format.channels);
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format changes.
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels,
                        format.freq) < 0) {
    Log::Error("Sound file {} has an unsupported sample format", source);
    return nullptr;
  }
  // A valid header over no data (or more than the converter can count) is no sound.
  const std::size_t growth = static_cast<std::size_t>(std::max(1, cvt.len_mult));
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes with
  // len_mult 2 take 2000. Dividing INT_MAX checks that product without overflowing it.
  if (bytes < sizeof(std::int16_t) || data == nullptr || bytes > static_cast<Uint32>(INT_MAX) / growth) {
    Log::Error("Sound file {} holds {} bytes of samples: it must hold at least one sample", source, bytes);
    return nullptr;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * growth);
  std::memcpy(buffer.data(), data, bytes);
  // The data is copied, so the source is released before the conversion instead of being held
  // through it.
  owned.reset();
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("Sound file {} could not be converted: {}", source, SDL_GetError());
    return nullptr;
  }
  // len_cvt is filled in by SDL_ConvertAudio, so without a conversion the original byte count
  // applies. The integer division below drops an odd byte: 7 bytes give 3 samples.
  const std::size_t outBytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  std::vector<std::int16_t> samples(std::min(outBytes, buffer.size()) / sizeof(std::int16_t));
  if (samples.empty()) {
    Log::Error("Sound file {} holds no whole sample", source);
    return nullptr;
  }
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  return AudioClip::Create(std::move(name), std::move(samples), format.channels, format.freq);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  // "Sounds/Horn.wav" names the clip "Horn". With no slash, npos + 1 wraps to 0 and the whole path
  // is kept.
  const std::string stem = path.substr(path.find_last_of('/') + 1);
  return DecodeWavStream(SDL_RWFromFile(path.c_str(), "rb"), path, stem.substr(0, stem.find_last_of('.')));
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::string name, const void* bytes, std::size_t size) {
  // SDL takes the size as an int, so a larger one must be refused before the cast.
  if (size > static_cast<std::size_t>(INT_MAX)) {
    Log::Error("Sound '{}' is too large to decode", name);
    return nullptr;
  }
  const std::string source = "'" + name + "'";
  // The bytes need to stay valid only during this call: the stream is closed and the samples are
  // copied before it returns.
  return DecodeWavStream(SDL_RWFromConstMem(bytes, static_cast<int>(size)), source, std::move(name));
}

}  // namespace kb
