/*
 * Renders catalogue clips to WAV bytes in memory and compares them whole, so a change in a single
 * sample or header byte shows.
 */
#include <gtest/gtest.h>

#include "soundgen/Catalogue.h"
#include "soundgen/Wav.h"

namespace kb::soundgen {
namespace {

std::vector<std::uint8_t> Make(const std::string& name, const Speaker& speaker) {
  const Clip* clip = FindClip(name);
  // Not fatal: the caller gets no bytes and carries on.
  if (!clip) {
    ADD_FAILURE() << "no clip " << name;
    return {};
  }
  return EncodeWav(Render(*clip, speaker).sound);
}

TEST(SoundGen, SameBytesEveryTime) {
  // One of each way of making a clip: engine, scattered grains, pneumatic one-shot, music.
  const Speaker silent("");
  for (const char* name : {"engine_idle", "skid_gravel", "door_open", "music_menu"}) {
    const std::vector<std::uint8_t> first = Make(name, silent);
    // Two empty results would compare equal below, so emptiness is ruled out first.
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, Make(name, silent)) << name;
  }
}

TEST(SoundGen, AnnouncementsFallBackToTheChimeWithoutSpeech) {
  const std::vector<std::uint8_t> chime = Make("station_chime", Speaker(""));
  // A speech program that cannot be found must end in the chime's exact bytes, not in an error or
  // silence.
  for (const Speaker& speaker : {Speaker(""), Speaker("kb-no-such-speech-program")}) {
    const RenderedClip r = Render(*FindClip("station_07"), speaker);
    EXPECT_FALSE(r.spoken);
    EXPECT_EQ(EncodeWav(r.sound), chime);
  }
}

}  // namespace
}  // namespace kb::soundgen
