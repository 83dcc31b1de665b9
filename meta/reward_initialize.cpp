#include "meta/reward_initialize.h"

#include <optional>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "meta/local_time.h"
#include "meta/offline_reward.h"
#include "meta/weekly_reward.h"

namespace tapsmith {

void RewardInitialize::Start() {
  engine::Log::Warning("RewardInitialize");
  const bool stored = engine::PlayerPrefs::HasKey(OfflineReward::kKey) &&
                      !engine::PlayerPrefs::GetString(OfflineReward::kKey).empty();
  if (!stored) {
    // A first start stamps both clocks; no view opens.
    OfflineReward::Refresh();
    WeeklyReward::Refresh();
  } else if (std::optional<CLocalTime::TimePoint> stamp = CLocalTime::Read(OfflineReward::kKey)) {
    const int gold = OfflineReward::GoldPerSecond(CLocalTime::SecondsSince(*stamp));
    if (gold >= OfflineReward::kMinimumGold) {
      OfflineReward::ON(gold);
    } else if (WeeklyReward::IsAllowReward()) {
      WeeklyReward::ON();
    }
  } else {
    // A stamp that no longer reads back earns nothing and starts again; it
    // is no first start, so the calendar keeps its own stamp and a day that
    // is due still opens.
    OfflineReward::Refresh();
    if (WeeklyReward::IsAllowReward()) WeeklyReward::ON();
  }
  engine::Destroy(gameObject());
}

}  // namespace tapsmith
