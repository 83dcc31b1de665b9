/*
 * Keeps the calendar's progress in two preferences, a claim count and a time stamp, and works out
 * from them whether a slot is due. Awake gathers the child slots, Start ticks the claimed ones and
 * makes the due one Today, and Claim pays Today and then moves both preferences on. When Start
 * picks no slot, Claim only closes the view.
 */
#include "meta/weekly_reward.h"

#include <optional>

#include "engine/player_prefs.h"
#include "framework/message_queue.h"
#include "framework/util.h"
#include "meta/local_time.h"
#include "meta/weekly_reward_daily.h"
#include "stage/game_behaviour.h"

namespace tapsmith {

engine::Ref<WeeklyReward> WeeklyReward::This;

namespace {

int Claimed() { return engine::PlayerPrefs::GetInt(WeeklyReward::kDailyKey, 0); }

}  // namespace

bool WeeklyReward::IsAllowReward() {
  if (GameBehaviour::GetStageNumber(false) < kFirstStageNumber) return false;
  const int claimed = Claimed();
  if (claimed <= 0) return true;
  // An unreadable stamp counts as a missing one.
  std::optional<CLocalTime::TimePoint> last = CLocalTime::Read(kKey);
  if (last) {
    const bool newDay = !CLocalTime::SameDay(CLocalTime::Now(), *last) || CPlatform::IsEditor();
    if (newDay && claimed < kDays) return true;
  } else {
    // With no day to compare against, the present time is stamped and the claim refused, so a
    // later check has a date to go by.
    Refresh();
  }
  return false;
}

void WeeklyReward::Refresh() { CLocalTime::WriteNow(kKey); }

void WeeklyReward::ON() {
  if (!Is()) CInterface::Create(kPath);
}

void WeeklyReward::Awake() {
  This = engine::Ref<WeeklyReward>(this);
  ViewBehaviour::Awake();
  Days->clear();
  for (WeeklyRewardDaily* day : GetComponentsInChildren<WeeklyRewardDaily>())
    Days->push_back(engine::Ref<WeeklyRewardDaily>(day));
}

void WeeklyReward::Start() {
  if (!IsAllowReward()) return;
  const int claimed = Claimed();
  for (const auto& ref : *Days) {
    WeeklyRewardDaily* day = ref.get();
    if (!day) continue;
    // With 2 claimed and slots numbered from 1 in order, slots 1 and 2 get ticks and slot 3
    // becomes Today.
    if (claimed < day->nDaily) {
      Today = ref;
      day->Active();
      break;
    }
    day->Check();
  }
}

void WeeklyReward::Claim() {
  WeeklyRewardDaily* today = Today->get();
  if (!today || today->Is()) {
    Release();
    return;
  }
  const glm::vec3 p = m_buttonClaim ? m_buttonClaim->Position() : Transform()->Position();
  if (today->Take(p))
    CSchedule::Post(engine::Callback::Of(this, &WeeklyReward::funcRelease), nullptr, nullptr, kCloseDelay, 0);
  Refresh();
  engine::PlayerPrefs::SetInt(kDailyKey, CUtil::ClampToInt(Claimed() + 1LL));
  // Once the tick is up, another press during the close delay releases the view instead of paying
  // again.
  today->Check();
}

void WeeklyReward::funcRelease(engine::Var, engine::Var) { Release(); }

}  // namespace tapsmith
