/*
 * Keeps one set of clocks for the whole process, which Time reads and TimeDriver advances.
 * BeginFrame moves the scaled and the real clock once a frame. BeginFixedStep and EndFixedStep
 * bracket a physics step, and between them deltaTime() and time() answer from the fixed clock
 * instead.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace kb {
namespace {
struct Clocks {
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  // Running totals are doubles: near 100000 s a float can only step by about 0.008 s.
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  long frameCount = 0;
  long fixedStepCount = 0;
  bool inFixedStep = false;
};
Clocks clocks;
}  // namespace

float Time::deltaTime() { return clocks.inFixedStep ? clocks.fixedDeltaTime : clocks.deltaTime; }
float Time::unscaledDeltaTime() { return clocks.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return clocks.fixedDeltaTime; }
// The floor keeps the step above zero, so each fixed step moves fixedTime forward.
void Time::SetFixedDeltaTime(float seconds) { clocks.fixedDeltaTime = std::max(seconds, 1e-4f); }
float Time::timeScale() { return clocks.timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { clocks.timeScale = std::max(scale, 0.f); }
float Time::time() { return static_cast<float>(clocks.inFixedStep ? clocks.fixedTime : clocks.time); }
double Time::timeAsDouble() { return clocks.inFixedStep ? clocks.fixedTime : clocks.time; }
double Time::unscaledTime() { return clocks.unscaledTime; }
double Time::fixedTime() { return clocks.fixedTime; }
long Time::frameCount() { return clocks.frameCount; }
long Time::fixedStepCount() { return clocks.fixedStepCount; }
bool Time::inFixedTimeStep() { return clocks.inFixedStep; }

// Also puts timeScale back to 1 and the fixed step back to 0.02 s.
void TimeDriver::Reset() { clocks = Clocks{}; }

float TimeDriver::BeginFrame(float realSeconds) {
  clocks.unscaledDeltaTime = std::max(realSeconds, 0.f);
  // The cap comes before the scale: a 0.5 s stall at timeScale 2 gives 1/3 * 2, about 0.67 s,
  // while the real clock advances the full 0.5 s.
  clocks.deltaTime = std::min(clocks.unscaledDeltaTime, Time::maximumDeltaTime) * clocks.timeScale;
  clocks.time += clocks.deltaTime;
  clocks.unscaledTime += clocks.unscaledDeltaTime;
  ++clocks.frameCount;
  return clocks.deltaTime;
}

void TimeDriver::BeginFixedStep() {
  clocks.inFixedStep = true;
  clocks.fixedTime += clocks.fixedDeltaTime;
  // Counted as the step begins, so code inside the first step reads 1.
  ++clocks.fixedStepCount;
}

void TimeDriver::EndFixedStep() { clocks.inFixedStep = false; }
double TimeDriver::FrameTime() { return clocks.time; }

}  // namespace kb
