// The headless game is repeatable: the same level and keys give bit-identical bodies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "content/BuildList.h"
#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "kb_testing/EngineFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTrack.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"

namespace kb {
namespace {

// One frame of the track in seconds; sixty of them make the second after which the bodies are
// hashed.
constexpr float kFrame = 1.f / 60.f;

// 40 s of level 1: wait, drive off, steer left and back, brake to a stop.
InputTrack Drive() {
  InputTrack track;
  track.level = 1;
  // Makes 2400 frames with no key events. The entries below list only changes, so a key stays down
  // until a later frame releases it.
  track.frames.assign(40 * 60, InputFrame{kFrame, {}});
  // Frame 120 is 2 s into the run. The left turn begins at 10 s, the right turn at 11 s, the wheel
  // is let go at 12 s, and at 25 s the drive key gives way to the brake.
  track.frames[120].keys = {{KeyCode::UpArrow, true}};
  track.frames[600].keys = {{KeyCode::LeftArrow, true}};
  track.frames[660].keys = {{KeyCode::LeftArrow, false}, {KeyCode::RightArrow, true}};
  track.frames[720].keys = {{KeyCode::RightArrow, false}};
  track.frames[1500].keys = {{KeyCode::UpArrow, false}, {KeyCode::DownArrow, true}};
  return track;
}

// FNV-1a over the bits of every body's pose and velocity, in scene order.
std::uint64_t HashBodies(const Scene& scene) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Each byte is mixed in before the multiplication, so the result depends on the order of the
    // bytes as well as on their values.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  // The order of this list is part of the hash: the same bodies listed differently would give
  // another value.
  for (const Rigidbody* body : scene.FindObjectsOfType<Rigidbody>()) {
    const Vec3 position = body->transform().position(), velocity = body->velocity(), spin = body->angularVelocity();
    const Quat rotation = body->transform().rotation();
    mix(&position, sizeof position);
    mix(&rotation, sizeof rotation);
    mix(&velocity, sizeof velocity);
    mix(&spin, sizeof spin);
  }
  return hash;
}

// One run from a fresh engine; the hash after each second.
std::vector<std::uint64_t> Play(const InputTrack& track) {
  // These settings are reached through static calls and not through the engine, so they are put
  // into a known state before each run; otherwise the second run could start from what the first
  // left behind.
  Prefs::OpenInMemory();
  Input::Reset();
  Screen::SetSize(1920, 1080);
  testing::EngineFixture fx(kFrame);
  fx.engine.AddSystem<InputSystem>();
  fx.engine.AddSystem<UiSystem>();
  fx.engine.AddSystem<AudioSystem>(MakeNullAudioBackend());
  fx.engine.SetBuildList(content::GameScenes());
  // Also static, and set before the load so that the level is known while the scene is being
  // built.
  MenuManager::levelNumber = track.level;
  fx.engine.LoadSceneNow(kGameplayScene);
  std::vector<std::uint64_t> hashes;
  for (std::size_t i = 0; i < track.frames.size(); ++i) {
    // Key changes are queued ahead of the frame they belong to.
    QueueFrame(track.frames[i], Input::State());
    fx.engine.Frame(track.frames[i].seconds);
    // Counting from one, this hashes after frames 60, 120 and so on up to 2400, which gives 40
    // values.
    if ((i + 1) % 60 == 0) hashes.push_back(HashBodies(fx.scene()));
  }
  Prefs::Close();
  return hashes;
}

TEST(Determinism, TheSameLevelAndKeysGiveBitIdenticalBodiesEverySecond) {
  const InputTrack track = Drive();
  const std::vector<std::uint64_t> first = Play(track), second = Play(track);
  ASSERT_EQ(first.size(), 40u);
  // Stops at the first second that differs, since every later one would most likely differ too.
  for (std::size_t s = 0; s < first.size(); ++s) ASSERT_EQ(first[s], second[s]) << "bodies part after " << s + 1 << " s";
  // Two runs in which nothing moved would also match, so the first and last hash must differ. The
  // first is taken at 1 s, before any key is pressed.
  EXPECT_NE(first.front(), first.back()) << "the bus moved";
}

}  // namespace
}  // namespace kb
