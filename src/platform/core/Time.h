#pragma once
// The clocks of the game. Game time is scaled by timeScale and stops at 0; real time
// always runs. Inside FixedUpdate and the physics step, deltaTime() is the fixed step.

namespace kb {

class Time {
 public:
  // Frames longer than this are cut to it, so a stall never fires a burst of fixed steps.
  static constexpr float maximumDeltaTime = 1.f / 3.f;

  static float deltaTime();          // s, scaled frame time (the fixed step inside fixed steps)
  static float unscaledDeltaTime();  // s, real frame time, uncapped
  static float fixedDeltaTime();     // s, length of one physics step
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();                // s of game time since start
  static double timeAsDouble();       // the same, exact enough for long runs and timers
  static double unscaledTime();       // s of real time since start
  static double fixedTime();          // s of game time at the current fixed step
  static long frameCount();           // frames begun since start
  static long fixedStepCount();       // fixed steps run since start
  static bool inFixedTimeStep();

 private:
  friend class Engine;
  friend class TimeDriver;
};

// The engine's side of the clocks: only the frame loop advances them.
class TimeDriver {
 public:
  // Waits are given in float seconds and measured on double clocks: a microsecond of slack
  // keeps a 0.3 s wait from slipping a frame on rounding.
  static constexpr double kDueSlack = 1e-6;
  static void Reset();
  // Starts a frame of `realSeconds` and returns the scaled, capped frame time.
  static float BeginFrame(float realSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
  // Game time at the current frame, even inside a fixed step (waits are measured on it).
  static double FrameTime();
};

}  // namespace kb
