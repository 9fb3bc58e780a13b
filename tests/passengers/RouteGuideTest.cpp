// The way to the next station: beacon, arrow, the HUD line and the announcement's subtitle.
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "passengers/RouteGuide.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

// Starts each test with two stations ahead of the guide, two announcement clips and the objects
// the guide writes to. The tests change the stations or the voice, run frames and read back the
// results.
struct RouteGuideTest : ::testing::Test {
  testing::EngineFixture fx;
  RouteGuide* guide = nullptr;
  std::vector<GameObject*> stations;

  void SetUp() override {
    // The audio system is added before the scene loads, with a null backend, so the voice can play
    // without a sound device.
    fx.engine.AddSystem<AudioSystem>(MakeNullAudioBackend());
    fx.Load([&](Scene& scene) {
      guide = &scene.CreateGameObject("Guide").AddComponent<RouteGuide>();
      guide->bus = &scene.CreateGameObject("Bus");
      guide->beacon = &scene.CreateGameObject("Beacon");
      guide->arrow = &scene.CreateGameObject("Arrow");
      guide->nextStop = &scene.CreateGameObject("Next").AddComponent<Text>();
      guide->subtitle = &scene.CreateGameObject("Subtitle").AddComponent<Text>();
      auto& voice = scene.CreateGameObject("Voice").AddComponent<AudioSource>();
      voice.playOnAwake = false;
      guide->voice = &voice;
      // Each clip is one second of silence: 22050 samples at 22050 Hz. The names that follow pair
      // with the clips by index.
      guide->announcements = {AudioClip::FromMono("a", std::vector<float>(22050, 0.f), 22050),
                              AudioClip::FromMono("b", std::vector<float>(22050, 0.f), 22050)};
      guide->announcementNames = {"Market Square", "Riverside"};
      // The stations stand at x = 0 and x = 120, both at z = 100, while the bus stays at the
      // origin. That gives distances of 100 m and about 156.2 m.
      for (float x : {0.f, 120.f}) {
        stations.push_back(&scene.CreateGameObject("Station"));
        stations.back()->transform().SetPosition(Vec3(x, 0, 100));
      }
      guide->stations = {stations[0], stations[1]};
      guide->stationNames = {"Town Hall", "Library"};
    });
  }
};

TEST_F(RouteGuideTest, PointsAtTheFirstStationNotYetReached) {
  fx.Frames(1);
  EXPECT_EQ(guide->nextStop->text, "NEXT STOP  Town Hall  \u00b7  100 m");
  EXPECT_NEAR(guide->beacon->transform().position().z, 100.f, 1e-3f);
  EXPECT_GT(guide->beacon->transform().position().y, 6.f) << "over the bay, seen from afar";
  EXPECT_NEAR(guide->arrow->transform().forward().z, 1.f, 1e-3f);

  // An inactive station counts as reached, so switching one off moves the guide on without driving
  // the bus there.
  stations[0]->SetActive(false);  // reached
  fx.Frames(1);
  EXPECT_EQ(guide->nextStop->text, "NEXT STOP  Library  \u00b7  156 m");
  // The direction to (120, 100) has an x part of 120 / 156.2, about 0.77, hence the bound of 0.7.
  EXPECT_GT(guide->arrow->transform().forward().x, 0.7f);

  stations[1]->SetActive(false);
  fx.Frames(1);
  // With no station left the line is emptied and both markers are hidden, so no old target stays
  // on show.
  EXPECT_TRUE(guide->nextStop->text.empty());
  EXPECT_FALSE(guide->beacon->activeSelf());
  EXPECT_FALSE(guide->arrow->activeSelf());
}

TEST_F(RouteGuideTest, TheSubtitleLastsAsLongAsTheAnnouncement) {
  // The clip in the voice selects the name: announcements[1] goes with "Riverside". The subtitle
  // follows what is being played, not the nearest station.
  guide->voice->clip = guide->announcements[1];
  guide->voice->Play();
  fx.Frames(1);
  EXPECT_NE(guide->subtitle->text.find("Next stop: Riverside"), std::string::npos);
  // Together with the first frame this outlasts the one-second clip, so the voice has stopped and
  // the text must be gone.
  fx.Seconds(1.2);
  EXPECT_TRUE(guide->subtitle->text.empty());
}

}  // namespace
}  // namespace kb
