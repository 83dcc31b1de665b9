#pragma once
// A player stand-in for demonstrations, benchmarks and tests: it taps
// through the same pointer events as a player, timed so that the hammer's
// judgement falls on each nail's beat, give or take a seeded error that
// grows as accuracy falls. It releases the tutorial's tap hint as a player
// would, once the hint accepts a release. Off unless added to an engine.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"

namespace content {

class Autoplay : public engine::EngineModule {
 public:
  // accuracy 1: every judgement on the beat (within a frame); 0: up to
  // kMaxError of a bar early or late.
  static constexpr float kMaxError = 0.3f;

  Autoplay(engine::Input& input, float accuracy = 1.0f, uint32_t seed = 1);
  // After the frame: taps now when the moment falls before the next frame.
  void EndFrame() override;
  int Taps() const { return taps_; }

 private:
  // A press now and its release a frame later.
  void Tap();
  engine::Input& input_;
  float accuracy_;
  std::mt19937 rng_;
  std::vector<float> errors_;   // per nail, drawn once per hammer bar
  std::vector<float> planned_;  // per nail, the hammer-bar clock to tap at
  const void* note_ = nullptr;
  float hintReleased_ = -1;  // real time the last released hint opened
  float lastClock_ = 0;
  int taps_ = 0;
};

}  // namespace content
