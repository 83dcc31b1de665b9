// Running behaviours kept by type (the canvases, cameras and renderers a
// frame draws), so that finding them reads a short list instead of every
// component of every object.
#include "engine/engine.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/log.h"

namespace engine {

// Where a component sits in ForEachComponentOfType's order: its object's
// place in the engine's object list, then its place on the object. Object
// places change when the list is compacted, but never their order.
uint64_t Engine::RunningOrderKey(const Behaviour* b) {
  const GameObject* go = b->gameObject_;
  const auto& components = go->components_;
  size_t index = 0;
  while (index < components.size() && components[index].get() != b) ++index;
  return (static_cast<uint64_t>(go->ownerIndex_) << 20) | index;
}

Engine::RunningList& Engine::RunningListFor(const std::type_info& type, bool (*matches)(const Behaviour*)) {
  for (auto& list : runningLists_)
    if (list->type == &type) return *list;
  if (runningLists_.size() == kMaxRunningLists) {
    Log::Error("too many kinds of running behaviours asked for");
    std::abort();
  }
  const uint32_t bit = 1u << runningLists_.size();
  auto& list = *runningLists_.emplace_back(std::make_unique<RunningList>(RunningList{&type, matches, {}, 0, true}));
  // Those already running join in update-list order; the list is sorted
  // before it is read.
  for (const LiveEntry& e : live_)
    if (e.behaviour && matches(e.behaviour)) {
      e.behaviour->runningSlot_ = list.items.size();
      list.items.push_back(e.behaviour);
      e.behaviour->runningLists_ |= bit;
    }
  return list;
}

void Engine::PrepareRunningList(RunningList& list) {
  if (runningIterating_) return;
  if (list.holes) CloseRunningList(list);
  if (!list.unsorted) return;
  auto& keyed = runningSortScratch_;
  keyed.clear();
  for (Behaviour* b : list.items) keyed.emplace_back(RunningOrderKey(b), b);
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < keyed.size(); ++i) {
    list.items[i] = keyed[i].second;
    list.items[i]->runningSlot_ = i;
  }
  keyed.clear();
  list.unsorted = false;
}

void Engine::CloseRunningList(RunningList& list) {
  size_t out = 0;
  for (Behaviour* b : list.items)
    if (b) {
      b->runningSlot_ = out;
      list.items[out++] = b;
    }
  list.items.resize(out);
  list.holes = 0;
}

void Engine::AddToRunningLists(Behaviour* b) {
  for (size_t i = 0; i < runningLists_.size(); ++i) {
    RunningList& list = *runningLists_[i];
    if (!list.matches(b)) continue;
    // Behaviours mostly wake in creation order: the list stays sorted.
    if (!list.unsorted) {
      auto last = std::find_if(list.items.rbegin(), list.items.rend(), [](const Behaviour* o) { return o; });
      if (last != list.items.rend() && RunningOrderKey(*last) > RunningOrderKey(b)) list.unsorted = true;
    }
    b->runningSlot_ = list.items.size();
    list.items.push_back(b);
    b->runningLists_ |= 1u << i;
  }
}

void Engine::RemoveFromRunningLists(Behaviour* b) {
  for (uint32_t bits = b->runningLists_; bits;) {
    const int i = std::countr_zero(bits);
    bits &= bits - 1;
    RunningList& list = *runningLists_[static_cast<size_t>(i)];
    // Its place is known unless it is in more than one list.
    size_t at = b->runningSlot_;
    if (at >= list.items.size() || list.items[at] != b) {
      auto it = std::find(list.items.begin(), list.items.end(), b);
      if (it == list.items.end()) continue;
      at = static_cast<size_t>(it - list.items.begin());
    }
    // A hole, closed up once holes make up half the list (or before the
    // list is next read), so that removing many stays linear.
    list.items[at] = nullptr;
    if (++list.holes * 2 > list.items.size() && !runningIterating_) CloseRunningList(list);
  }
  b->runningLists_ = 0;
}

}  // namespace engine
