#pragma once
// The offline reward view "OfflineReward": offers 1 gold per 20 seconds
// away (at most 500) with a plain and a double claim, each paid as a coin
// burst from its button. After a claim the view closes a second later and
// the weekly calendar follows when a slot is due. The offline stamp
// "OfflineTime" restarts whenever an offer is made, after a claim and when
// the game quits.
#include "engine/ui.h"
#include "engine/var.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

class OfflineReward : public ViewBehaviour {
  ENGINE_COMPONENT(OfflineReward)
 public:
  static constexpr const char* kPath = "OfflineReward";
  static constexpr const char* kKey = "OfflineTime";
  static constexpr int kMinimumGold = 10;  // less than this opens no view
  static constexpr int kMaximumGold = 500;
  static constexpr float kCloseDelay = 1.0f;

  static engine::Ref<OfflineReward> This;

  engine::Ref<engine::Text> m_value;
  engine::Ref<engine::RectTransform> m_buttonPick;
  engine::Ref<engine::RectTransform> m_buttonAd;
  int nValue = 0;

  static void ON(int gold);
  static void Refresh();
  // trunc(seconds x 0.05) capped at 500; negative for a negative span.
  static int GoldPerSecond(double seconds);
  static bool Is() { return static_cast<bool>(This); }

  void Initialize(int gold);
  void Pick();
  void Ad();
  void funcPick(engine::Var, engine::Var) { Pick(); }
  void funcAd(engine::Var, engine::Var) { Ad(); }
  void funcRelease(engine::Var wParam, engine::Var lParam);
  void funcWeekly(engine::Var wParam, engine::Var lParam);

  void Awake() override;

 private:
  void Claim(engine::RectTransform* from, int gold);
  void ClosePicked();
};

}  // namespace tapsmith
