// Assets that cannot be read: each fault is logged once and the game goes on with defaults;
// a missing asset folder is one line naming it; sounds that hold nothing are refused.
#include <gtest/gtest.h>

#include <string>

#include "content/GameplayParts.h"
#include "content/Sounds.h"
#include "kb_testing/LogCheck.h"
#include "kb_testing/EngineFixture.h"
#include "kb_testing/TempAssetRoot.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "vehicle/Tolv_GroundMaterials.h"
#include "vehicle/Tolv_Settings.h"

namespace kb {
namespace {

using AssetRoot = testing::TempAssetRoot;

// Puts a different fault in the settings each round, then reads one field 500 times: a load
// retried on every read would log 500 lines instead of one.
TEST_F(AssetRoot, AFailedLoadIsRememberedAndLoggedOnce) {
  kb::testing::ExpectErrors({"not found", "Tolv_Settings.fixedTimeStep", "is not valid JSON", "is not a finite number"});
  struct Case {
    const char* json;  // of the settings asset; null: no file
    // Must appear in the one error. 1e39 is valid JSON but exceeds the largest float, about
    // 3.4e38, so it counts as not finite.
    const char* line;
  } cases[] = {
      {nullptr, "asset 'TolvAssets/Tolv_Settings' not found"},
      {R"({"fixedTimeStep": "fast"})", "Tolv_Settings.fixedTimeStep"},
      {R"({"fixedTimeStep": 0.02)", "is not valid JSON"},
      {R"({"maxAngularVelocity": 1e39})", "maxAngularVelocity: 1e+39 is not a finite number"},
  };
  for (const Case& c : cases) {
    // The failure remembered from the previous round has to go first, or the new file would not be
    // read.
    Resources::ClearCache();
    // Removing a file that does not exist is no error, so this also works when there is none yet.
    std::filesystem::remove(dir.path() / "TolvAssets" / "Tolv_Settings.json");
    if (c.json) Write("TolvAssets/Tolv_Settings.json", c.json);
    Log::Capture log;
    for (int frame = 0; frame < 500; ++frame) EXPECT_FLOAT_EQ(Tolv_Settings::Instance()->fixedTimeStep, 0.02f);
    ASSERT_EQ(log.errors().size(), 1u) << c.line;
    EXPECT_NE(log.errors()[0].find(c.line), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("it keeps its defaults"), std::string::npos) << log.errors()[0];
  }
}

// Five loads by different routes all meet the same missing root, which must give one line rather
// than five.
TEST_F(AssetRoot, AMissingAssetFolderIsOneLineNamingItAndWhereTheGameLooks) {
  kb::testing::ExpectErrors({"no-such-assets not found"});
  // The folder is never created; only its path inside the temporary directory is used.
  Resources::SetRoot(dir.path() / "no-such-assets");
  Log::Capture log;
  Tolv_Settings::Instance();
  Tolv_GroundMaterials::Instance();
  content::Sound("horn");
  content::Sound("brake");
  AudioClip::Load("sounds/door_open");
  ASSERT_EQ(log.errors().size(), 1u) << log.errors()[1];
  EXPECT_NE(log.errors()[0].find("assets folder " + (dir.path() / "no-such-assets").string() + " not found"),
            std::string::npos)
      << log.errors()[0];
  EXPECT_NE(log.errors()[0].find("KERBSIDE_ASSETS"), std::string::npos);
}

TEST_F(AssetRoot, AnEmptyLevelStartTableIsAContentFault) {
  // The asset root holds nothing else: the maps, the stations, the farm's fields and the scenery models are
  // missing too, and say so once each.
  kb::testing::ExpectErrors({"has 0 start poses", "maps/city", "asset 'maps/offroad' not found",
                             "asset 'levels/Stations' not found", "models/street/tree_broadleaf",
                             "models/street/tree_conifer", "models/street/rock", "models/street/bush",
                             "models/traffic/crop", "models/street/fence", "asset 'levels/Traffic' not found"});
  // Well-formed JSON with an empty list, so the file can be read and the fault lies in the number
  // of poses.
  Write("levels/LevelStarts.json", R"({"starts": []})");
  testing::EngineFixture fx;
  // Capturing starts before Load, because building the world is what logs the faults.
  Log::Capture log;
  fx.Load([](Scene& scene) { content::BuildGameplayWorld(scene); });
  EXPECT_TRUE(log.Contains("levels/LevelStarts has 0 start poses for 20 levels"));
}

// A RIFF/WAVE header with a format chunk and a data chunk of `data`.
std::string Wav(int channels, int bits, const std::string& data) {
  // RIFF stores numbers with the lowest byte first. These lambdas copy the host's byte order, so
  // they rely on a little-endian machine.
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // Bytes in one frame, which holds a sample for each channel: 2 channels of 8 bits make 2, so 8
  // bytes of data are 4 frames.
  const auto block = static_cast<std::uint16_t>(channels * bits / 8);
  // The leading 1 marks plain PCM. The fields add up to 2+2+4+4+2+2 = 16 bytes, the chunk size
  // that goes in front of them below.
  const std::string fmt = u16(1) + u16(static_cast<std::uint16_t>(channels)) + u32(22050) + u32(22050u * block) +
                          u16(block) + u16(static_cast<std::uint16_t>(bits));
  const std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
  // This size counts what follows it, so it leaves out the first 8 bytes: with 8 bytes of data it
  // is 36 + 8 = 44.
  return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(SoundDecoding, AHeaderWithoutSamplesIsRefusedWithALine) {
  kb::testing::ExpectErrors({"bytes of samples", "6 channels", "could not be read"});
  const struct {
    std::string bytes;
    std::size_t frames;  // 0: refused
    const char* line;
  } cases[] = {
      {Wav(1, 16, ""), 0, "holds 0 bytes of samples"},
      {Wav(1, 16, "\x01"), 0, "bytes of samples: it must hold at least one sample"},
      {Wav(1, 16, std::string(8, '\x10')), 4, ""},
      {Wav(2, 8, std::string(8, '\x80')), 4, ""},
      {Wav(6, 16, std::string(24, '\x10')), 0, "6 channels"},
      {"RIFF", 0, "could not be read"},
  };
  for (const auto& c : cases) {
    Log::Capture log;
    const auto clip = AudioClip::DecodeWav("case", c.bytes.data(), c.bytes.size());
    // A refused clip is null and counts as 0 frames, so one comparison serves both outcomes.
    EXPECT_EQ(clip ? clip->frameCount() : 0u, c.frames) << c.line;
    if (c.frames == 0) {
      ASSERT_EQ(log.errors().size(), 1u) << c.line;
      EXPECT_NE(log.errors()[0].find(c.line), std::string::npos) << log.errors()[0];
    }
  }
}

}  // namespace
}  // namespace kb
