#include "meta/reward_initialize.h"

#include <optional>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "meta/local_time.h"
#include "meta/offline_reward.h"
#include "meta/weekly_reward.h"

namespace tapsmith {

void RewardInitialize::Start() {
  engine::Log::Warning("RewardInitialize");
  // A stamp that no longer reads back counts as a first start.
  if (std::optional<CLocalTime::TimePoint> stamp = CLocalTime::Read(OfflineReward::kKey)) {
    const int gold = OfflineReward::GoldPerSecond(CLocalTime::SecondsSince(*stamp));
    if (gold >= OfflineReward::kMinimumGold) {
      OfflineReward::ON(gold);
    } else if (WeeklyReward::IsAllowReward()) {
      WeeklyReward::ON();
    }
  } else {
    OfflineReward::Refresh();
    WeeklyReward::Refresh();
  }
  engine::Destroy(gameObject());
}

}  // namespace tapsmith
