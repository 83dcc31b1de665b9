// The shared random generator and the Random facade.
#include "engine/engine.h"

#include <random>

namespace engine {

// The divisor is the generator's whole span, so the highest draw gives exactly 1, and draws just
// below it round to 1 as well.
float RandomGenerator::Value() {
  return static_cast<float>(gen_() - gen_.min()) / static_cast<float>(gen_.max() - gen_.min());
}
float RandomGenerator::Range(float a, float b) { return a + (b - a) * Value(); }
// The distribution includes both its ends, so b is stepped in by one: Range(5, 2) draws from 3 to
// 5.
int RandomGenerator::Range(int a, int b) {
  if (a == b) return a;
  if (b > a) return std::uniform_int_distribution<int>(a, b - 1)(gen_);
  return std::uniform_int_distribution<int>(b + 1, a)(gen_);
}
void Random::InitState(uint32_t seed) { Engine::Current().random().Seed(seed); }
float Random::Value() { return Engine::Current().random().Value(); }
float Random::Range(float a, float b) { return Engine::Current().random().Range(a, b); }
int Random::Range(int a, int b) { return Engine::Current().random().Range(a, b); }

}  // namespace engine
