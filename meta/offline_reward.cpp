/*
 * Makes the offer, pays it once and schedules what follows. ON() creates the view and Initialize()
 * sets the amount and restarts the stamp; Pick() or Ad() then pass the plain or doubled amount to
 * Claim(), which spawns the coins, restarts the stamp again and posts the closing.
 */
#include "meta/offline_reward.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "framework/message_queue.h"
#include "meta/gold.h"
#include "meta/local_time.h"
#include "meta/weekly_reward.h"

namespace tapsmith {

engine::Ref<OfflineReward> OfflineReward::This;

void OfflineReward::ON(int gold) {
  engine::Transform* t = CInterface::Create(kPath);
  OfflineReward* view = t ? t->gameObject()->GetComponent<OfflineReward>() : nullptr;
  if (!view) return;
  view->Initialize(gold);
}

void OfflineReward::Refresh() { CLocalTime::WriteNow(kKey); }

int OfflineReward::GoldPerSecond(double seconds) {
  // The rate is the single-precision 0.05, the product a double.
  const double gold = std::trunc(seconds * static_cast<double>(0.05f));
  // The clamp comes before the cast because converting a double outside the int range is
  // undefined. 199 seconds give 9.95, so 9 gold; 200 give 10; 10000 and more give 500.
  return static_cast<int>(std::clamp(gold, static_cast<double>(INT_MIN), static_cast<double>(kMaximumGold)));
}

void OfflineReward::Awake() {
  This = engine::Ref<OfflineReward>(this);
  ViewBehaviour::Awake();
}

void OfflineReward::Initialize(int gold) {
  if (engine::Text* text = m_value.get()) text->text = std::to_string(gold);
  nValue = gold;
  Refresh();
}

void OfflineReward::Pick() {
  if (nValue <= 0) return;
  Claim(m_buttonPick.get(), nValue);
}

void OfflineReward::Ad() {
  if (nValue < 1) return;
  // Twice the offer; the sum is held within the int range.
  Claim(m_buttonAd.get(), nValue > INT_MAX / 2 ? INT_MAX : nValue * 2);
}

void OfflineReward::Claim(engine::RectTransform* from, int gold) {
  const glm::vec3 p = from ? from->Position() : Transform()->Position();
  // Zeroed at the claim because the view stays open for kCloseDelay: a second tap on either button
  // then finds nothing to pay.
  nValue = 0;
  CCoin::Spawn(p, gold);
  Refresh();
  ClosePicked();
}

void OfflineReward::ClosePicked() {
  CSchedule::Post(engine::Callback::Of(this, &OfflineReward::funcRelease), nullptr, nullptr, kCloseDelay, 0);
  // Whether the calendar follows is decided now, at the claim, not when the delay ends.
  if (WeeklyReward::IsAllowReward())
    CSchedule::Post(engine::Callback::Of(this, &OfflineReward::funcWeekly), nullptr, nullptr, kCloseDelay, 0);
}

void OfflineReward::funcRelease(engine::Var, engine::Var) { Release(); }

void OfflineReward::funcWeekly(engine::Var, engine::Var) { WeeklyReward::ON(); }

}  // namespace tapsmith
