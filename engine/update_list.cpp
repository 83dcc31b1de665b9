// The update list: running behaviours with the frame callbacks their type
// declares, compacted between passes.
#include "engine/engine.h"

#include <bit>
#include <iterator>
#include <typeinfo>

namespace engine {

unsigned Engine::LiveFlags(const Behaviour* b) {
  const std::type_info* answeredBy = nullptr;
  unsigned flags = b->FrameCallbacks(answeredBy);
  // A type without its own ENGINE_COMPONENT answers with its base's list,
  // which may lack callbacks it adds: it gets every pass.
  if (answeredBy == nullptr || *answeredBy != typeid(*b)) flags = ~0u;
  flags &= Behaviour::kFixedUpdate | Behaviour::kUpdate | Behaviour::kLateUpdate;
  if (b->started_) flags |= kLiveStarted;
  if (b->lateUpdateLast_) flags |= kLiveLateLast;
  return flags;
}

void Engine::CountLive(unsigned flags, int delta) {
  for (unsigned bits = flags & ((1u << std::size(liveWith_)) - 1); bits; bits &= bits - 1)
    liveWith_[std::countr_zero(bits)] += static_cast<size_t>(delta);
}

void Engine::RefreshLiveFlags(Behaviour* b) {
  if (b->liveIndex_ < live_.size() && live_[b->liveIndex_].behaviour == b) {
    LiveEntry& e = live_[b->liveIndex_];
    CountLive(e.flags, -1);
    e.flags = LiveFlags(b);
    CountLive(e.flags, +1);
  }
}

void Engine::Register(Behaviour* b) {
  b->liveIndex_ = live_.size();
  live_.push_back({b, LiveFlags(b)});
  CountLive(live_.back().flags, +1);
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
  }
  AddToRunningLists(b);
}

void Engine::Unregister(Behaviour* b) {
  if (b->liveIndex_ < live_.size() && live_[b->liveIndex_].behaviour == b) {
    CountLive(live_[b->liveIndex_].flags, -1);
    live_[b->liveIndex_] = {nullptr, 0};
    ++liveHoles_;
  }
  if (b->runningLists_) RemoveFromRunningLists(b);
  CompactLive();
}

void Engine::CompactLive() {
  if (iterating_ || liveHoles_ == 0) return;
  // Once holes make up a quarter of the list: removing many stays linear.
  if (liveHoles_ * 4 < live_.size()) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i].behaviour) continue;
    live_[i].behaviour->liveIndex_ = out;
    live_[out++] = live_[i];
  }
  live_.resize(out);
  liveHoles_ = 0;
}

}  // namespace engine
