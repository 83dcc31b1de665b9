#include "meta/gold.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "framework/interface_behaviour.h"
#include "meta/interface_event_listener.h"
#include "meta/take_item.h"
#include "meta/ui_gold.h"

namespace tapsmith {

namespace {

void Store(int64_t balance) {
  balance = std::clamp<int64_t>(balance, INT_MIN, INT_MAX);
  engine::PlayerPrefs::SetInt(CGold::kKey, static_cast<int>(balance));
  uiGold::Refresh();
}

}  // namespace

void CGold::Add(int n) {
  if (n < 0) return;
  Store(static_cast<int64_t>(CCoin::GetGold()) + n);
}

void CGold::Use(int n) {
  if (n < 0) return;
  Store(static_cast<int64_t>(CCoin::GetGold()) - n);
}

void CGold::Change(int n) {
  if (n <= 0) {
    // -INT_MIN does not fit an int: that debit is the largest one there is.
    Use(n == INT_MIN ? INT_MAX : -n);
  } else {
    Add(n);
  }
}

int CCoin::GetGold() { return engine::PlayerPrefs::GetInt(CGold::kKey, 0); }

glm::vec3 CCoin::Target() {
  engine::Transform* gold = InterfaceEventListener::Gold();
  return gold ? gold->Position() : glm::vec3(0.0f);
}

bool CCoin::SpawnCoin(glm::vec3 p, float value, float delay) {
  engine::RectTransform* rect = CInterface::CreateAt(p.x, p.y, p.z, kCoinPath);
  if (!rect) return false;
  auto* coin = rect->gameObject()->GetComponent<TakeItem>();
  if (!coin) return false;
  coin->ON(Target(), value, delay);
  return true;
}

void CCoin::Spawn(float x, float y, float z, int amount) {
  if (amount < 1) return;
  const glm::vec3 p(x, y, z);
  const int count = amount / kCoinValue + 1;
  const float step = kSpread / static_cast<float>(std::max(count, kMinCoins));
  int k = 0;
  for (;; ++k) {
    // A coin that could not be made carries nothing: its share goes on.
    const int share = std::min(amount, kCoinValue);
    if (SpawnCoin(p, static_cast<float>(share), step * static_cast<float>(k))) amount -= share;
    if (!(k + 1 < count && amount > 0)) break;
  }
  for (int i = k + 1; i < kMinCoins; ++i) SpawnCoin(p, 0.0f, step * static_cast<float>(i));
  // Every coin failed to appear for part of the amount: pay that part now.
  if (amount > 0) CGold::Add(amount);
}

}  // namespace tapsmith
