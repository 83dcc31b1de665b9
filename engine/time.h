#pragma once
// Frame time. Scaled time follows the global time scale (0 freezes it); real
// time does not. The clock is the engine's: a headless run steps a fixed
// delta and never waits on the wall clock.
#include <cstdint>

namespace engine {

struct TimeState {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double Now();          // scaled seconds since start ("time")
  static double UnscaledNow();  // real seconds since start
  static double RealtimeSinceStartup();
  static float FixedDeltaTime();
  static float FixedUnscaledDeltaTime();
  static uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
