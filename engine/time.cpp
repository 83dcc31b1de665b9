// The Time facade over the current engine's clock.
#include "engine/engine.h"

#include <algorithm>

namespace engine {

// Inside a fixed step the fixed delta takes the place of the frame delta, so code that integrates
// with DeltaTime() works the same in both kinds of update.
float Time::DeltaTime() {
  auto& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::TimeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) {
  // The negated test is what catches NaN: NaN >= 0 is false, while scale < 0 would let it pass.
  if (!(scale >= 0.0f)) scale = 0.0f;  // negative or NaN freezes
  Engine::Current().time().timeScale = std::min(scale, 100.0f);
}
double Time::Now() { return Engine::Current().time().time; }
double Time::UnscaledNow() { return Engine::Current().time().unscaledTime; }
double Time::RealtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
float Time::FixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::FixedUnscaledDeltaTime() {
  auto& t = Engine::Current().time();
  // A fixed step is a length of scaled time: at scale 0.5 a 0.02 step spans 0.04 real seconds.
  // Scale 0 skips the division.
  return t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
uint64_t Time::FrameCount() { return Engine::Current().time().frameCount; }
int Time::TargetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }

}  // namespace engine
