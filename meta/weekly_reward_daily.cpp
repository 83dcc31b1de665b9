/*
 * Pays a slot's gold as coins and switches its marks; ticking a slot turns on its frame too.
 */
#include "meta/weekly_reward_daily.h"

#include "framework/util.h"
#include "meta/gold.h"

namespace tapsmith {

bool WeeklyRewardDaily::Take(glm::vec3 p) {
  CCoin::Spawn(p, nGold);
  return true;
}

void WeeklyRewardDaily::Check() {
  CUtil::Activate(m_check.get());
  Active();
}

void WeeklyRewardDaily::Active() { CUtil::Activate(m_active.get()); }

}  // namespace tapsmith
