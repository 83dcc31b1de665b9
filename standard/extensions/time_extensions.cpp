/*
 * Hands out shared wait objects from one function-local state that holds two maps keyed by
 * duration and two single waits. A timed request looks up its duration, builds the wait on a miss
 * and returns a reference into the map.
 */
#include "standard/extensions/time_extensions.h"

namespace standard {

struct TimeExtensions::State {
  State() {
    timeInterval.reserve(100);
    realTimeInterval.reserve(100);
  }
  ScaledCache timeInterval;
  RealCache realTimeInterval;
  engine::WaitForEndOfFrame endOfFrameInterval;
  engine::WaitForFixedUpdate fixedUpdateInterval;
};

TimeExtensions::State& TimeExtensions::Get() {
  static State state;  // created on first use, lives until the program ends
  return state;
}

const engine::WaitForSeconds& TimeExtensions::WaitForSeconds(float seconds) {
  auto& cache = Get().timeInterval;
  auto it = cache.find(seconds);
  // An unordered_map keeps references to its elements valid when it grows, so waits handed out
  // earlier survive this insertion.
  if (it == cache.end()) it = cache.emplace(seconds, engine::WaitForSeconds{seconds}).first;
  return it->second;
}

const engine::WaitForSecondsRealtime& TimeExtensions::WaitForSecondsRealtime(float seconds) {
  auto& cache = Get().realTimeInterval;
  auto it = cache.find(seconds);
  if (it == cache.end()) it = cache.emplace(seconds, engine::WaitForSecondsRealtime{seconds}).first;
  return it->second;
}

const engine::WaitForEndOfFrame& TimeExtensions::WaitForEndOfFrame() { return Get().endOfFrameInterval; }
const engine::WaitForFixedUpdate& TimeExtensions::WaitForFixedUpdate() { return Get().fixedUpdateInterval; }

}  // namespace standard
