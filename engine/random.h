#pragma once
// The engine's shared random generator; seedable so a run can be repeated.
#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 5489u) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  float Value();                   // [0, 1], both ends included
  float Range(float a, float b);   // between a and b, both included
  int Range(int a, int b);         // a included, b excluded (b == a gives a)

 private:
  std::mt19937 gen_;
};

class Random {
 public:
  static void InitState(uint32_t seed);
  static float Value();
  static float Range(float a, float b);
  static int Range(int a, int b);
};

}  // namespace engine
