/*
 * Uncomplete() has to run before Roll(), which returns at once while bComplete is set, as it is
 * after a stop.
 */
#include "meta/button_roulette_reward_ad.h"

#include "meta/roulette_reward.h"

namespace tapsmith {

bool ButtonRouletteRewardAd::Click() {
  RouletteReward* view = GetComponentInParent<RouletteReward>(true);
  if (view && !view->Enabled()) {
    view->Uncomplete();
    view->Roll();
  }
  return true;
}

}  // namespace tapsmith
