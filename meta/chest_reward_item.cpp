#include "meta/chest_reward_item.h"

#include <algorithm>

#include "engine/ui.h"
#include "meta/chest_reward.h"
#include "meta/gold.h"

namespace tapsmith {

ChestReward* ChestRewardItem::Owner() const { return GetComponentInParent<ChestReward>(true); }

bool ChestRewardItem::HasKey() const {
  const ChestReward* owner = Owner();
  return owner && owner->Is();
}

void ChestRewardItem::ConsumeKey() {
  if (ChestReward* owner = Owner()) owner->Consume();
}

bool ChestRewardItem::Click() {
  if (nValue <= 0 || !HasKey()) return true;
  // The chest pays exactly its value: coins of 10, the last one the rest;
  // a chest too rich for 20 such coins shares its value out over 20.
  const int value = nValue;
  const int count = std::min(value / CCoin::kCoinValue + (value % CCoin::kCoinValue != 0 ? 1 : 0), kMaxCoins);
  const bool rich = value > CCoin::kCoinValue * count;
  const glm::vec3 p = transform()->Position();
  int remaining = value;
  int unpaid = 0;
  for (int i = 0; i < count; ++i) {
    const int coinValue = rich ? value / count + (i < value % count ? 1 : 0) : std::min(CCoin::kCoinValue, remaining);
    remaining -= coinValue;
    const float delay = CCoin::kSpread / static_cast<float>(count) * static_cast<float>(i);
    if (!CCoin::SpawnCoin(p, static_cast<float>(coinValue), delay)) unpaid += coinValue;
  }
  // Coins that could not appear pay at once.
  if (unpaid > 0) CGold::Add(unpaid);
  nValue = 0;
  if (auto* image = GetComponent<engine::Image>()) image->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
  ConsumeKey();
  return true;
}

}  // namespace tapsmith
