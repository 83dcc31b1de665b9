#pragma once
// One slot of the weekly login calendar: its day number, its gold and the
// marks for "claimed" (the tick) and "claimed or due" (the active frame).
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/game_object.h"

namespace tapsmith {

class WeeklyRewardDaily : public engine::Behaviour {
  ENGINE_COMPONENT(WeeklyRewardDaily)
 public:
  int nDaily = 0;
  engine::Ref<engine::GameObject> m_active;
  engine::Ref<engine::GameObject> m_check;
  int nGold = 0;

  // Pays the slot's gold as a coin burst from `p`.
  virtual bool Take(glm::vec3 p);
  void Check();
  void Active();
  // The slot has been claimed (its tick is up).
  bool Is() const { return m_check && m_check->ActiveSelf(); }
};

}  // namespace tapsmith
