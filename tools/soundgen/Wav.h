#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "soundgen/Sound.h"

namespace kb::soundgen {

// A decoded 16-bit PCM WAV file, channels interleaved.
struct PcmWav {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
};

struct WavDecodeResult {
  std::optional<PcmWav> wav;
  std::string error;  // why decoding failed, empty on success
};

// A mono 16-bit PCM WAV file: samples rounded to the nearest step and held inside full scale.
std::vector<std::uint8_t> EncodeWav(const Sound& sound);

// Accepts only well-formed 16-bit PCM (RIFF/WAVE with a fmt and a data chunk that fit the file).
WavDecodeResult DecodeWav(std::span<const std::uint8_t> bytes);

// Mono mix of a decoded file in floating point.
Sound ToSound(const PcmWav& wav);

}  // namespace kb::soundgen
