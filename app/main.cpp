// kerbside: the game program. Parses the command line, opens the player's data, builds
// the engine with the game's scenes and runs frames until the player quits or a limit
// given on the command line is reached.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "Options.h"
#include "content/BuildList.h"
#include "content/passengers/StationLayout.h"
#include "game_flow/LevelResult.h"
#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "game_flow/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputTrack.h"
#include "platform/model/Model.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/Prefs.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/presentation/Presentation.h"
#include "platform/services/HouseAdSystem.h"
#include "session/Session.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.f / 60.f;
constexpr std::chrono::microseconds kPacedFrame{16667};  // a 60 Hz display's frame

void OpenPlayerData(const kb::app::Options& options) {
  if (auto dir = kb::ResolveDataDir(options.dataDir.value_or(""))) {
    kb::Log::AddFile((*dir / "kerbside.log").string());
    kb::Prefs::Open(*dir);
  } else {
    kb::Prefs::OpenInMemory("no data directory could be used");
  }
}

// The level's progress as the run report gives it: the countdown as it stood in the last
// frame before the level ended (completion clears the countdown within the frame it is
// told), or now while the level runs. The countdown is found once per scene: searching the
// scene's objects for it every frame cost more than the rest of a headless frame.
class LevelProgress final : public kb::EngineSystem {
 public:
  void SceneLoaded(kb::Scene& scene) override { timer_ = scene.FindObjectOfType<kb::Timer>(); }
  void EndFrame() override {
    const bool ended = kb::levelResult != kb::LevelResult::Running ||
                       kb::Timer::GameOverChecker == kb::Timer::kLevelCompleted;
    if (!ended) {
      secondsLeftWhileRunning_ = secondsLeftNow();
      secondsLeftAtEnd_ = nullptr;
    } else if (secondsLeftAtEnd_.is_null()) {
      secondsLeftAtEnd_ = secondsLeftWhileRunning_;
    }
  }
  nlohmann::json secondsLeft() const { return secondsLeftAtEnd_.is_null() ? secondsLeftNow() : secondsLeftAtEnd_; }

 private:
  // The countdown's whole seconds left, or null outside a level.
  nlohmann::json secondsLeftNow() const {
    const kb::Timer* timer = timer_.getOrNull();
    if (timer == nullptr) return nullptr;
    return std::max(0, timer->remainingTime);
  }

  kb::Ref<kb::Timer> timer_;
  nlohmann::json secondsLeftWhileRunning_;
  nlohmann::json secondsLeftAtEnd_;  // null until the level has ended
};

// Counts the scenes loaded, so the frame loop can tell a frame that ended building one.
class SceneLoads final : public kb::EngineSystem {
 public:
  void SceneLoaded(kb::Scene& /*scene*/) override { ++count_; }
  long count() const { return count_; }

 private:
  long count_ = 0;
};

// The level's whole countdown, or null outside a level: with seconds_left, the time it took.
nlohmann::json Countdown(const kb::Engine& engine) {
  if (!engine.hasActiveScene() || engine.activeScene().buildIndex() != kb::kGameplayScene) return nullptr;
  return kb::Timer::LevelDuration(kb::MenuManager::levelNumber);
}

nlohmann::json StationsServed(const kb::Engine& engine) {
  if (!engine.hasActiveScene() || engine.activeScene().buildIndex() != kb::kGameplayScene) return nullptr;
  return kb::content::StationsServed(engine.activeScene(), kb::MenuManager::levelNumber);
}

nlohmann::json Report(const kb::Engine& engine, const LevelProgress& progress, double wallSeconds) {
  // Where the player's bus ended up ("where"): what a replay must reproduce to the last bit.
  nlohmann::json player = nullptr;
  if (engine.hasActiveScene())
    if (const kb::GameObject* bus = engine.activeScene().FindWithTag("Player")) {
      const kb::Vec3 p = bus->transform().position();
      player = {p.x, p.y, p.z};
    }
  return {{"scene", engine.hasActiveScene() ? engine.activeScene().name() : ""},
          {"where", player},
          {"seconds_left", progress.secondsLeft()},
          {"countdown", Countdown(engine)},
          {"stations_served", StationsServed(engine)},
          {"frames", kb::Time::frameCount()},
          {"level", kb::MenuManager::levelNumber},
          {"result", kb::ToString(kb::levelResult)},
          {"store", kb::Prefs::NotSavedReason().empty() ? "file" : "memory"},
          {"game_seconds", kb::Time::timeAsDouble()},
          {"wall_seconds", wallSeconds}};
}

// The exit status of a run that asked for a screenshot: it fails unless the picture was written.
int ScreenshotStatus(const kb::DisplaySystem* display, const std::string& file) {
  using Outcome = kb::DisplaySystem::ScreenshotOutcome;
  const Outcome outcome = display ? display->screenshotOutcome() : Outcome::Pending;
  if (outcome == Outcome::Written) return 0;
  if (outcome == Outcome::Failed)
    std::cerr << "kerbside: screenshot " << file << " could not be written\n";
  else
    std::cerr << "kerbside: screenshot " << file << " not written: "
              << (display ? "no frame was drawn (--frames must be 1 or more)" : "no window could be opened") << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = kb::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "kerbside: " << parsed.error << "\n";
    return 2;
  }
  const kb::app::Options& options = parsed.options;
  if (options.help) {
    std::cout << kb::app::HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "kerbside " << KB_VERSION << "\n";
    return 0;
  }

  std::optional<kb::InputTrack> replay;
  if (options.replay) {
    try {
      replay = kb::LoadInputTrack(*options.replay);
    } catch (const kb::InputTrackError& e) {
      std::cerr << "kerbside: --replay refused: " << e.what() << "\n";
      return 2;
    }
    if (options.level && *options.level != replay->level) {
      std::cerr << "kerbside: --replay: the track starts in level " << replay->level << ", not " << *options.level
                << "\n";
      return 2;
    }
  }
  const std::optional<int> level =
      replay ? (replay->level > 0 ? std::optional<int>(replay->level) : std::nullopt) : options.level;
  kb::InputTrack record;
  record.level = level.value_or(0);
  record.touch = replay ? replay->touch : options.touch;

  OpenPlayerData(options);
  // The models a level's build (or the menu behind the splash) places are read on a worker
  // while the window opens and the first pictures show.
  if (level || !options.headless) kb::Models::ReadAhead(kb::Models::Committed());
  kb::Engine engine;
  kb::PresentationOptions presentation;
  presentation.headless = options.headless;
  if (options.screenshot) {
    presentation.screenshotPath = options.screenshot;
    presentation.screenshotFrame = options.frames.value_or(1);
  }
  kb::DisplaySystem* display = kb::InstallPresentation(engine, presentation);
  engine.AddSystem<kb::HouseAdSystem>();
  const LevelProgress& progress = engine.AddSystem<LevelProgress>();
  const SceneLoads& loads = engine.AddSystem<SceneLoads>();
  engine.SetBuildList(kb::content::GameScenes());
  // The settings asset ships with keyboard driving; --touch picks the touch controls for this run.
  kb::Session::Current().settings.touchControls = record.touch;
  kb::Session::Current().settings.autopilot = options.autopilot;
  if (level) {
    kb::MenuManager::levelNumber = record.level;  // the level asked for
    // A player's window shows the loading card at once and builds the level behind it; runs
    // that must repeat frame for frame (headless, screenshots, replays) start in the level.
    const bool card = !options.headless && !options.screenshot && !replay;
    engine.LoadSceneNow(card ? kb::kLoadingScene : kb::kGameplayScene);
  } else {
    engine.LoadSceneNow(kb::kSplashScene);
  }

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  std::size_t replayed = 0;  // frames of the replay played so far
  while (!engine.quitRequested()) {
    if (options.frames && kb::Time::frameCount() >= *options.frames) break;
    if (options.maxSeconds && kb::Time::timeAsDouble() + 1e-9 >= *options.maxSeconds) break;
    float frameSeconds = kHeadlessFrameSeconds;
    // Screenshot runs step fixed frames too, so the picture of frame N is repeatable.
    if (!options.headless && !options.screenshot) {
      // The window paces itself (vsync or its frame cap); a run without one is paced
      // like a 60 Hz display so game time still follows the clock.
      if (display == nullptr) std::this_thread::sleep_until(last + kPacedFrame);
      const auto now = Clock::now();
      frameSeconds = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    if (replay) {
      if (replayed >= replay->frames.size()) break;
      kb::QueueFrame(replay->frames[replayed], kb::Input::State());
      frameSeconds = replay->frames[replayed++].seconds;
    }
    // A replay starts in the level, so the loading card's frame is not recorded.
    const bool showingCard = engine.activeScene().buildIndex() == kb::kLoadingScene;
    const long loadsBefore = loads.count();
    engine.Frame(frameSeconds);
    if (options.record && !showingCard) record.frames.push_back(kb::CaptureFrame(frameSeconds, kb::Input::State()));
    // A frame that ended building a scene: the build is not play, so the next frame counts as
    // one display frame from the build's end (else a level would begin with a third of a
    // second gone from its clock).
    if (loads.count() != loadsBefore) last = Clock::now() - kPacedFrame;
    // A headless autopilot run proves a level can be finished: it is over when the level is.
    if (options.headless && options.autopilot && kb::levelResult != kb::LevelResult::Running) break;
  }
  if (options.record) {
    try {
      kb::SaveInputTrack(*options.record, record);
    } catch (const kb::InputTrackError& e) {
      std::cerr << "kerbside: --record: " << e.what() << "\n";
      return 1;
    }
  }

  if (options.reportJson) {
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    std::cout << Report(engine, progress, wall).dump() << std::endl;
  }
  kb::Prefs::Close();
  return options.screenshot ? ScreenshotStatus(display, *options.screenshot) : 0;
}
