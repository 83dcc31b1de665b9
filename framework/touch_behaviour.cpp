/*
 * Keeps the shared list of touch receivers, which join in Awake and leave in OnDestroy. The
 * default hooks return false, so an event passes on to the next receiver.
 */
#include "framework/touch_behaviour.h"

#include <algorithm>

namespace tapsmith {

namespace {
std::vector<engine::Ref<TouchBehaviour>>& List() {
  static std::vector<engine::Ref<TouchBehaviour>> list;
  return list;
}
}  // namespace

const std::vector<engine::Ref<TouchBehaviour>>& TouchBehaviour::GetList() {
  // Receivers of an engine that has gone away read as none: drop them.
  std::erase_if(List(), [](const engine::Ref<TouchBehaviour>& r) { return !r; });
  // This is the live list: a receiver that wakes or is destroyed during a walk changes it.
  return List();
}

void TouchBehaviour::Awake() {
  AwakeFramework();
  auto& list = List();
  // A second Awake must not register the receiver twice, or it would be offered each event twice.
  if (std::find(list.begin(), list.end(), engine::Ref<TouchBehaviour>(this)) == list.end()) list.emplace_back(this);
}

void TouchBehaviour::OnDestroy() { std::erase(List(), engine::Ref<TouchBehaviour>(this)); }

bool TouchBehaviour::ONTOUCHUP(glm::vec2, tagPointer&) { return false; }
bool TouchBehaviour::ONDRAG(glm::vec2, tagPointer&) { return false; }
bool TouchBehaviour::ONTOUCHDOWN(glm::vec2, tagPointer&) { return false; }
bool TouchBehaviour::ONWHEEL(float) { return false; }

}  // namespace tapsmith
