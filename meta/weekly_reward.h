#pragma once
// The weekly login calendar "WeeklyReward": seven slots, claimed one per
// calendar day from the third stage on; the first claim may come at any
// time, and after the seventh the calendar never opens again. The count of
// claims is "Weekly.Reward.Daily" (0 to 7), the last claim's time stamp
// "Weekly.Reward".
#include <vector>

#include "engine/ui.h"
#include "engine/var.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

class WeeklyRewardDaily;

class WeeklyReward : public ViewBehaviour {
  ENGINE_COMPONENT(WeeklyReward)
 public:
  static constexpr const char* kPath = "WeeklyReward";
  static constexpr const char* kKey = "Weekly.Reward";
  static constexpr const char* kDailyKey = "Weekly.Reward.Daily";
  static constexpr int kDays = 7;
  static constexpr int kFirstStageNumber = 3;  // the calendar opens from here
  static constexpr float kCloseDelay = 2.0f;

  static engine::Ref<WeeklyReward> This;

  engine::Transient<std::vector<engine::Ref<WeeklyRewardDaily>>> Days;
  engine::Ref<engine::RectTransform> m_buttonClaim;
  engine::Transient<engine::Ref<WeeklyRewardDaily>> Today;

  // A slot may be claimed now. Claims are one per local calendar day (the
  // date, year included, must differ from the last claim's).
  static bool IsAllowReward();
  static void Refresh();
  static bool Is() { return static_cast<bool>(This); }
  // Opens the view unless one is open.
  static void ON();

  void Claim();
  void funcClaim(engine::Var, engine::Var) { Claim(); }
  void funcRelease(engine::Var wParam, engine::Var lParam);

  void Awake() override;

 protected:
  void Start() override;
};

}  // namespace tapsmith
