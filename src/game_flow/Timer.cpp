#include "game_flow/Timer.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "game_flow/LevelResult.h"
#include "game_flow/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "services/Implementation.h"

namespace kb {
namespace {

// Seconds per level, levels 1..20.
constexpr std::array<int, 20> kLevelSeconds = {90,  100, 150, 150, 175, 200, 240, 270, 300, 330,
                                               100, 120, 160, 180, 200, 240, 300, 360, 360, 360};

// Behind the time-up panel the world runs on at a tenth of its speed until the level is left.
constexpr float kTimeUpTimeScale = 0.1f;

}  // namespace

int Timer::LevelDuration(int level) {
  if (level < 1 || level > static_cast<int>(kLevelSeconds.size())) return -1;
  return kLevelSeconds[static_cast<std::size_t>(level - 1)];
}

std::string Timer::FormatTimeLeft(int seconds) {
  const double minutes = std::floor(seconds / 60.0);
  const double rest = seconds - 60.0 * minutes;
  return fmt::format("{:02.0f}:{:02.0f}", minutes, rest);
}

void Timer::Start() {
  stop = false;
  Time::SetTimeScale(1.f);
  StartSequence(Countdown());
}

void Timer::Update() {
  if (MenuManager::levelNumber == 0) return;
  if (GameOverChecker == kLevelCompleted) {
    // Repeated every frame while the level stays completed: the next tick ends the countdown.
    remainingTime = -1;
  } else if (GameOverChecker == kTimeRanOut) {
    StartSequence(TimeUp());
    GameOverChecker = kNothingPending;
  }
}

Sequence Timer::Countdown() {
  co_await Wait(0.25f);
  // A level number outside the table keeps the time left as it was.
  if (const int duration = LevelDuration(MenuManager::levelNumber); duration >= 0) remainingTime = duration;
  if (stop || MenuManager::levelNumber == 0) co_return;

  while (remainingTime >= 0) {
    Timetxt->text = FormatTimeLeft(remainingTime);
    if (remainingTime <= 9) timeEndAudio->Play();
    co_await Wait(1.f);
    if (remainingTime == 0) GameOverChecker = kTimeRanOut;
    --remainingTime;
  }
}

Sequence Timer::TimeUp() {
  gameOverPanel->SetActive(true);
  gamePlayPanel->SetActive(false);
  EndLevel(LevelResult::TimeUp);
  AudioListener::SetVolume(0.f);
  co_await Wait(1.f);
  Time::SetTimeScale(kTimeUpTimeScale);
  Implementation::ShowRewardedVideoOnInstance();
}

}  // namespace kb
