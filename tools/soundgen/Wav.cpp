/*
 * Turns a Sound into the bytes of a mono 16-bit WAV file and reads such files back. Encoding
 * appends little-endian fields to one growing vector, so the order of the Put calls is the file
 * layout. Decoding walks the chunks from byte 12, wants the format before the data and returns at
 * the first data chunk; ToSound then averages the channels. The Get helpers and TagIs do no bounds
 * checks, so DecodeWav has to compare sizes before it calls them.
 */
#include "soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kb::soundgen {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

WavDecodeResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Sound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the 8 bytes of tag and size before it, hence 36 and not 44: three
  // samples are 6 data bytes and give 42.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sound.rate));
  // Bytes per second, two to each mono sample: 22050 Hz gives 44100.
  Put32(out, static_cast<std::uint32_t>(sound.rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : sound.samples) {
    // Scaling and clamping by the same 32767 keeps the range symmetric: 1.5 is held at 32767, -1.0
    // gives -32767, and -32768 is never written.
    const double scaled = std::clamp(std::round(static_cast<double>(s) * 32767.0), -32767.0, 32767.0);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
  }
  return out;
}

WavDecodeResult DecodeWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
    return Fail("not a RIFF/WAVE file");
  }
  PcmWav wav;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas
    // adding size to body could where size_t is 32 bits wide.
    if (size > bytes.size() - body) return Fail("chunk runs past the end of the file");
    if (TagIs(bytes, at, "fmt ")) {
      if (size < 16) return Fail("format chunk too short");
      if (Get16(bytes, body) != 1) return Fail("not PCM");
      wav.channels = Get16(bytes, body + 2);
      wav.rate = static_cast<int>(Get32(bytes, body + 4));
      const std::uint16_t blockAlign = Get16(bytes, body + 12);
      if (Get16(bytes, body + 14) != 16) return Fail("not 16-bit");
      if (wav.channels < 1 || wav.rate <= 0 || blockAlign != wav.channels * 2) {
        return Fail("inconsistent format chunk");
      }
      haveFormat = true;
    } else if (TagIs(bytes, at, "data")) {
      if (!haveFormat) return Fail("data before format");
      // A format chunk that passed has at least one channel, so the divisor is never zero.
      if (size % static_cast<std::uint32_t>(wav.channels * 2) != 0) return Fail("partial sample frame");
      wav.samples.resize(size / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = static_cast<std::int16_t>(Get16(bytes, body + 2 * i));
      }
      return {std::move(wav), {}};
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte chunk at 12
    // puts the next one at 26.
    at = body + size + (size & 1u);
  }
  return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

Sound ToSound(const PcmWav& wav) {
  Sound sound;
  sound.rate = wav.rate;
  const auto channels = static_cast<std::size_t>(wav.channels);
  // Needs at least one channel, which DecodeWav guarantees.
  sound.samples.resize(wav.samples.size() / channels);
  for (std::size_t frame = 0; frame < sound.samples.size(); ++frame) {
    double sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += wav.samples[frame * channels + c];
    // Dividing by 32768 maps the lowest sample to exactly -1. A stereo frame of 16384 and 0
    // becomes 0.25.
    sound.samples[frame] = static_cast<float>(sum / (32768.0 * static_cast<double>(channels)));
  }
  return sound;
}

}  // namespace kb::soundgen
