/*
 * Holds the sound files under the asset root to two references: the manifest.json beside them and
 * the generator's own catalogue. The tests go through the manifest's clips, so the first one,
 * which matches manifest and catalogue in both directions, is what makes the others cover the
 * whole catalogue. The rest read the files through Load, then compare samples with a fresh render
 * or measure level, loop seam and pitch. KERBSIDE_ASSETS must be set, since a path cannot be built
 * from a null pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>

#include "SoundCheck.h"
#include "platform/audio/AudioClip.h"
#include "soundgen/Catalogue.h"
#include "soundgen/Wav.h"

namespace kb::soundgen {
namespace {

std::filesystem::path SoundsDir() { return std::filesystem::path(std::getenv("KERBSIDE_ASSETS")) / "sounds"; }

// A missing or malformed manifest makes parse throw, which fails the calling test instead of
// giving it an empty list to pass on.
nlohmann::json Manifest() {
  std::ifstream in(SoundsDir() / "manifest.json");
  return nlohmann::json::parse(in);
}

// A file that cannot be opened reads as no bytes and fails to decode like a damaged one. The
// failure is recorded here without stopping the test, so callers must check the result before
// using it.
std::optional<PcmWav> Load(const std::string& file) {
  std::ifstream in(SoundsDir() / file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  WavDecodeResult r = DecodeWav(bytes);
  EXPECT_TRUE(r.wav) << file << ": " << r.error;
  return r.wav;
}

// Likeness of the clip to itself shifted by `lag` samples, wrapping round as a loop does: 1 when
// the lag is an exact period, near 0 when unrelated. The shift wraps, so both copies have the same
// energy and xx alone normalises. Silence gives 0/0, a NaN that fails the EXPECT_GT checks.
double Correlation(const std::vector<std::int16_t>& x, std::size_t lag) {
  double xy = 0, xx = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double a = x[i], b = x[(i + lag) % x.size()];
    xy += a * b;
    xx += a * a;
  }
  return xy / xx;
}

TEST(ShippedSounds, ManifestListsEveryClipTheGeneratorMakes) {
  const nlohmann::json manifest = Manifest();
  std::set<std::string> listed;
  for (const nlohmann::json& entry : manifest.at("clips")) {
    const std::string name = entry.at("name");
    listed.insert(name);
    const Clip* clip = FindClip(name);
    ASSERT_NE(clip, nullptr) << name << " is not made by the generator any more";
    EXPECT_EQ(entry.at("loop").get<bool>(), clip->loop) << name;
    // Only the presence of a base rpm is compared, not its value.
    EXPECT_EQ(entry.contains("base_rpm"), clip->baseRpm.has_value()) << name;
  }
  for (const Clip& clip : Catalogue()) EXPECT_TRUE(listed.count(clip.name)) << clip.name << " was never generated";
}

TEST(ShippedSounds, AreWhatTheGeneratorMakesToday) {
  // A change to the generator must come with regenerated files. Spoken announcements depend on
  // the speech program's version and are left out. Samples may differ by a few steps: another
  // processor's maths library can round a sine differently, and that is no change to the sound.
  constexpr int kToleratedSteps = 4;
  const Speaker silent("");
  const nlohmann::json manifest = Manifest();
  for (const nlohmann::json& entry : manifest.at("clips")) {
    if (entry.value("spoken", false)) continue;
    const std::string file = entry.at("file");
    const Clip* clip = FindClip(entry.at("name"));
    ASSERT_NE(clip, nullptr) << file;
    const std::optional<PcmWav> shipped = Load(file);
    ASSERT_TRUE(shipped) << file;
    // Encoded and decoded again so the fresh render is rounded to 16 bits just as the shipped file
    // was.
    const std::vector<std::uint8_t> made = EncodeWav(Render(*clip, silent).sound);
    const WavDecodeResult fresh = DecodeWav(made);
    ASSERT_TRUE(fresh.wav) << file;
    // Must stop the test here: the loop below indexes both clips by the shipped length.
    ASSERT_EQ(shipped->samples.size(), fresh.wav->samples.size()) << file << " is stale: run the kb_sounds target";
    int worst = 0;
    for (std::size_t i = 0; i < shipped->samples.size(); ++i)
      worst = std::max(worst, std::abs(shipped->samples[i] - fresh.wav->samples[i]));
    EXPECT_LE(worst, kToleratedSteps) << file << " is stale: run the kb_sounds target";
  }
}

TEST(ShippedSounds, EveryClipIsAnAudibleCleanPcmWavOfTheListedLengthThatTheGameReads) {
  const nlohmann::json manifest = Manifest();
  for (const nlohmann::json& entry : manifest.at("clips")) {
    const std::string file = entry.at("file");
    SCOPED_TRACE(file);
    const std::optional<PcmWav> wav = Load(file);
    if (!wav) continue;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, entry.at("sample_rate").get<int>());
    EXPECT_EQ(wav->samples.size(), entry.at("samples").get<std::size_t>());
    EXPECT_NEAR(static_cast<double>(wav->samples.size()) / wav->rate, entry.at("seconds").get<double>(), 0.001);
    // The game has its own loader, so it must give the same samples and rate as the tools'
    // decoder.
    const std::shared_ptr<AudioClip> played = AudioClip::LoadWav((SoundsDir() / file).string());
    ASSERT_NE(played, nullptr) << "the game cannot read it";
    EXPECT_EQ(played->samples(), wav->samples);
    EXPECT_EQ(played->frequency(), wav->rate);

    double sum = 0, power = 0;
    int peak = 0;
    for (std::int16_t s : wav->samples) {
      sum += s;
      power += static_cast<double>(s) * s;
      // Widened to int first: the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const double n = static_cast<double>(wav->samples.size());
    // Level against full scale: -40 dB is an RMS of 1%, about 328 steps. An all-zero clip gives
    // minus infinity and fails too.
    const double rmsDb = 20 * std::log10(std::sqrt(power / n) / 32767);
    EXPECT_GT(rmsDb, -40) << "too quiet to hear";
    EXPECT_LT(peak, 32000) << "clipped or no headroom";
    EXPECT_LT(std::abs(sum / n), 0.002 * 32767) << "DC offset";
  }
}

TEST(ShippedSounds, LoopsJoinWithoutAClick) {
  // The check itself: a sine stopped mid-cycle must be caught, one of whole cycles must pass.
  std::vector<std::int16_t> whole(2205), cut(2000);
  for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<std::int16_t>(20000 * std::sin(2 * std::numbers::pi * 100 * i / 22050.0));
  std::copy_n(whole.begin(), cut.size(), cut.begin());
  ASSERT_TRUE(testing::JoinsSmoothly(whole));
  ASSERT_FALSE(testing::JoinsSmoothly(cut));

  int loops = 0;
  const nlohmann::json manifest = Manifest();
  for (const nlohmann::json& entry : manifest.at("clips")) {
    if (!entry.at("loop").get<bool>()) continue;
    ++loops;
    const std::optional<PcmWav> wav = Load(entry.at("file"));
    if (wav) {
      EXPECT_TRUE(testing::JoinsSmoothly(wav->samples)) << entry.at("file");
    }
  }
  // Without this, a manifest with no loops would pass unchecked.
  EXPECT_GT(loops, 0);
}

TEST(ShippedSounds, EngineLayersRepeatAtTheFiringRateOfTheirBaseRpm) {
  // A six-cylinder four-stroke fires three times a revolution: the game pitches each layer by
  // the ratio of engine speed to the layer's base rpm, so the layer must really sound at it.
  const nlohmann::json manifest = Manifest();
  for (const nlohmann::json& entry : manifest.at("clips")) {
    if (!entry.contains("base_rpm")) continue;
    SCOPED_TRACE(entry.at("file").get<std::string>());
    const std::optional<PcmWav> wav = Load(entry.at("file"));
    if (!wav) continue;
    const double firingHz = entry.at("base_rpm").get<double>() / 60.0 * 3.0;
    // For example, 600 rpm fires at 30 Hz, which at 22050 Hz is a lag of 735 samples.
    const auto lag = static_cast<std::size_t>(std::round(wav->rate / firingHz));
    const double atFiring = Correlation(wav->samples, lag);
    EXPECT_GT(atFiring, 0.5);
    // A slow rumble resembles itself at any short lag, so 0.5 alone proves little. The firing lag
    // must also beat lags a fifth shorter and longer, 588 and 882 for a lag of 735.
    EXPECT_GT(atFiring, Correlation(wav->samples, lag * 4 / 5));
    EXPECT_GT(atFiring, Correlation(wav->samples, lag * 6 / 5));
  }
}

}  // namespace
}  // namespace kb::soundgen
