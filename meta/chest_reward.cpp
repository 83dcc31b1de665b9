/*
 * Collects the keys below the object at Awake and keeps them as one row, which the chest buttons
 * ask for a key and then spend from. Consume() takes the last active key, and Sort() moves active
 * keys to the front. Expand() relies on that order when it lays the row out again.
 */
#include "meta/chest_reward.h"

#include <utility>

#include "framework/util.h"
#include "meta/chest_reward_key.h"

namespace tapsmith {

void ChestReward::Awake() {
  Keys->clear();
  for (ChestRewardKey* key : GetComponentsInChildren<ChestRewardKey>()) Keys->push_back(engine::Ref<ChestRewardKey>(key));
}

bool ChestReward::Is() const {
  for (const auto& key : *Keys)
    if (key && key->Is()) return true;
  return false;
}

void ChestReward::Consume() {
  for (auto it = Keys->rbegin(); it != Keys->rend(); ++it) {
    if (ChestRewardKey* key = it->get(); key && key->Is()) {
      key->Consume();
      return;
    }
  }
}

void ChestReward::Sort() {
  auto& keys = *Keys;
  const auto spent = [](const engine::Ref<ChestRewardKey>& k) { return !k || !k->Is(); };
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (spent(keys[i]) && !spent(keys[j])) std::swap(keys[i], keys[j]);
}

void ChestReward::Expand() {
  if (Keys->size() > 4) return;
  for (int i = 0; i < 2; ++i) {
    engine::Transform* t = CUtil::Create(layerKeys.get(), keySample.get());
    ChestRewardKey* key = t ? t->gameObject()->GetComponent<ChestRewardKey>() : nullptr;
    if (key) Keys->push_back(engine::Ref<ChestRewardKey>(key));
  }
  Sort();
  // Places follow the sorted order: when one of five keys is spent, it ends at index 4 and sits at
  // x = 300. The second bound keeps a longer row from reading past kKeyX.
  for (size_t i = 0; i < Keys->size() && i < std::size(kKeyX); ++i)
    if (ChestRewardKey* key = (*Keys)[i].get()) key->transform()->SetLocalPosition({kKeyX[i], 0.0f, 0.0f});
}

}  // namespace tapsmith
