/*
 * Pins down the WAV encoder and decoder together: what sample values survive a round trip, and
 * which error each kind of damaged file brings.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "soundgen/Wav.h"

namespace kb::soundgen {
namespace {

TEST(Wav, RoundTripsRoundedAndHeldInsideFullScale) {
  const std::vector<std::uint8_t> bytes = EncodeWav({22050, {0.0f, 0.5f, -0.25f, 1.7f, -3.0f}});
  // A 44-byte header, then five samples of two bytes.
  EXPECT_EQ(bytes.size(), 44u + 10u);
  const WavDecodeResult r = DecodeWav(bytes);
  ASSERT_TRUE(r.wav) << r.error;
  EXPECT_EQ(r.wav->rate, 22050);
  EXPECT_EQ(r.wav->channels, 1);
  // Scaled by 32767 and rounded: 0.5 gives 16383.5, hence 16384. Values beyond ±1 are held at
  // ±32767, so -32768 is not produced.
  EXPECT_EQ(r.wav->samples, (std::vector<std::int16_t>{0, 16384, -8192, 32767, -32767}));
}

TEST(Wav, RejectsFilesThatAreNotWholeSixteenBitPcm) {
  const std::vector<std::uint8_t> good = EncodeWav({22050, {0.1f, 0.2f, 0.3f, 0.4f}});
  // Each case changes one byte of a fresh copy, leaving `good` intact. Offset 20 is the format
  // tag, 34 the bits per sample and 40 the low byte of the data size, here 8.
  const auto patched = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"another container", patched(0, 'X'), "not a RIFF/WAVE"},
      {"compressed", patched(20, 3), "not PCM"},
      {"8-bit", patched(34, 8), "not 16-bit"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "past the end"},
      {"half a sample", patched(40, 7), "partial sample frame"},
      {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
  };
  for (const Case& c : cases) {
    const WavDecodeResult r = DecodeWav(c.bytes);
    EXPECT_FALSE(r.wav) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
}

}  // namespace
}  // namespace kb::soundgen
