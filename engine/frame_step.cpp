// One frame (Engine::Step) and the application callbacks sent to every
// running behaviour.
#include "engine/engine.h"

#include <algorithm>
#include <bit>

namespace engine {

// Calls `fn` for each started behaviour whose flags hold all of `need` and
// none of `without` (behaviours enabled meanwhile wait for the next pass).
template <class Fn>
void Engine::ForEachLive(unsigned need, unsigned without, Fn&& fn) {
  need |= kLiveStarted;
  // A pass that no behaviour needs (no FixedUpdate, none marked to update
  // last) does not read the list.
  for (unsigned bits = need; bits; bits &= bits - 1)
    if (liveWith_[std::countr_zero(bits)] == 0) return;
  ++iterating_;
  for (size_t i = 0, n = live_.size(); i < n; ++i) {
    const LiveEntry& e = live_[i];
    if ((e.flags & (need | without)) == need) fn(e.behaviour);
  }
  --iterating_;
  CompactLive();
}

void Engine::Step(float realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  for (EngineModule* m : moduleOrder_) m->BeginFrame();

  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaSeconds;
  float clamped = std::min(realDeltaSeconds, time_.maximumDeltaTime);
  time_.deltaTime = clamped * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDeltaSeconds;
  time_.realtimeSinceStartup += realDeltaSeconds;

  RunScenePending();

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (time_.fixedDeltaTime > 0 && fixedAccumulator_ >= time_.fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    ForEachLive(Behaviour::kFixedUpdate, 0, [](Behaviour* b) { b->FixedUpdate(); });
    for (size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->FixedStep();
    time_.inFixedStep = false;
    RunRoutines(Wait::Kind::Fixed);
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0;

  // Start pass.
  // The queue is swapped with a list kept for it, so neither gives up its
  // storage; behaviours enabled by a Start join the next frame's queue.
  {
    startRunning_.swap(startQueue_);
    for (auto& ref : startRunning_) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_) continue;
      if (!b->running_) continue;  // queued again when it is enabled
      b->started_ = true;
      RefreshLiveFlags(b);
      b->Start();
    }
    startRunning_.clear();
  }

  ForEachLive(Behaviour::kUpdate, 0, [](Behaviour* b) { b->Update(); });
  RunRoutines(Wait::Kind::NextFrame);
  ForEachLive(Behaviour::kLateUpdate, kLiveLateLast, [](Behaviour* b) { b->LateUpdate(); });
  ForEachLive(Behaviour::kLateUpdate | kLiveLateLast, 0, [](Behaviour* b) { b->LateUpdate(); });

  for (EngineModule* m : moduleOrder_) m->Render();
  RunRoutines(Wait::Kind::EndOfFrame);

  while (!destroyQueue_.empty()) {
    destroyRunning_.swap(destroyQueue_);
    for (auto& ref : destroyRunning_)
      if (Object* o = ref.get()) DestroyNow(o);
    destroyRunning_.clear();
  }
  if (objectHoles_) {
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->ownerIndex_ = i;
    objectHoles_ = false;
  }

  for (EngineModule* m : moduleOrder_) m->EndFrame();
}

void Engine::SendPause(bool paused) {
  ForEachLive(0, 0, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Engine::SendFocus(bool focused) {
  ForEachLive(0, 0, [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Engine::SendQuit() {
  ForEachLive(0, 0, [](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
