#pragma once
// A player stand-in for demonstrations, benchmarks and tests: it taps
// through the same pointer events as a player, timed so that the hammer's
// judgement falls on each nail's beat, give or take a seeded error that
// grows as accuracy falls. It releases the tutorial's tap hint as a player
// would, once the hint accepts a release, and after a failure it presses
// the failure view's RETRY button, so a long run goes on playing. Off
// unless added to an engine.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/input.h"

namespace runner {

class Autoplay : public engine::EngineModule {
 public:
  // accuracy 1: every judgement on the beat (within a frame); 0: up to
  // kMaxError of a bar early or late.
  static constexpr float kMaxError = 0.3f;
  // Real seconds the failure view stays up before RETRY is pressed: the
  // leaderboard has settled by then.
  static constexpr float kRetryAfter = 2.5f;

  Autoplay(engine::Input& input, float accuracy = 1.0f, uint32_t seed = 1);
  // After the frame: taps when the next frame may reach a tap's moment.
  void EndFrame() override;
  int Taps() const { return taps_; }
  int Retries() const { return retries_; }

 private:
  // A press now and its release a frame later, at a screen point.
  void Tap(glm::vec2 at = glm::vec2(0.0f));
  // Presses RETRY once per failure view.
  void Retry();
  engine::Input& input_;
  float accuracy_;
  std::mt19937 rng_;
  std::vector<float> errors_;  // per nail, drawn once per hammer bar
  std::vector<bool> tapped_;   // per nail, its tap was made in this pair of bars
  const void* note_ = nullptr;
  float hintReleased_ = -1;  // real time the last released hint opened
  float failedRetried_ = -1;  // real time the last retried failure view opened
  float lastClock_ = 0;
  int taps_ = 0;
  int retries_ = 0;
};

}  // namespace runner
