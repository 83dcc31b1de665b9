#include "meta/chest_reward_key.h"

#include "engine/ui.h"

namespace tapsmith {

// Clearing bActive is what spends the key; without an Image only the tint is skipped.
void ChestRewardKey::Consume() {
  bActive = false;
  if (auto* image = GetComponent<engine::Image>()) image->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace tapsmith
