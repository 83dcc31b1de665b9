#pragma once
// Shared wait objects: one scaled-time and one real-time wait per distinct
// duration, and the single end-of-frame and fixed-step waits, so routines
// that wait fixed times take a cached wait instead of building one each time.
// Entries are never removed; the key is the exact duration.
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "engine/routine.h"

namespace standard {

class TimeExtensions {
 public:
  // Exact float equality; the standard float hash.
  struct FloatComparer {
    bool operator()(float a, float b) const { return a == b; }
    size_t operator()(float v) const { return std::hash<float>{}(v); }
  };
  using ScaledCache = std::unordered_map<float, engine::WaitForSeconds, FloatComparer, FloatComparer>;
  using RealCache = std::unordered_map<float, engine::WaitForSecondsRealtime, FloatComparer, FloatComparer>;

  // The shared wait of exactly `seconds` (created on the first request).
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);
  static const engine::WaitForSecondsRealtime& WaitForSecondsRealtime(float seconds);
  static const engine::WaitForEndOfFrame& WaitForEndOfFrame();
  static const engine::WaitForFixedUpdate& WaitForFixedUpdate();

 private:
  struct State;
  static State& Get();
};

}  // namespace standard
