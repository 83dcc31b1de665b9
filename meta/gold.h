#pragma once
// The gold wallet over the stored "Gold" (int, 0 when absent, read afresh on
// every use) and the coin bursts that pay into it. Reward screens never
// write the balance themselves: they spawn a burst, and each coin credits
// its share when it reaches the HUD's gold counter.
#include <glm/vec3.hpp>

namespace tapsmith {

class CGold {
 public:
  static constexpr const char* kKey = "Gold";
  // Negative arguments are ignored. The balance saturates at the int range
  // instead of wrapping; a debit beyond the balance leaves it negative.
  static void Add(int n);
  static void Use(int n);
  // n <= 0 debits -n, otherwise credits n.
  static void Change(int n);
};

class CCoin {
 public:
  static constexpr const char* kCoinPath = "Coin";
  // Coins of a burst: at least this many, empty ones filling up.
  static constexpr int kMinCoins = 20;
  static constexpr int kCoinValue = 10;
  // Seconds over which a burst's coins appear.
  static constexpr float kSpread = 0.35f;

  static int GetGold();
  // A burst from the world point carrying `amount` gold (nothing below 1):
  // ceil(amount / 10) coins of 10 (the last the remainder), then empty coins
  // up to 20, appearing one after another. Gold that no coin could carry
  // (no canvas, no coin template) is credited at once, so none is lost.
  static void Spawn(float x, float y, float z, int amount);
  static void Spawn(glm::vec3 p, int amount) { Spawn(p.x, p.y, p.z, amount); }

  // One coin at the world point flying to the HUD's gold target (none: it
  // settles where it hops); false when no coin with a TakeItem was made.
  static bool SpawnCoin(glm::vec3 p, float value, float delay);
  // The world position of the HUD's gold target; (0, 0, 0) without one.
  static glm::vec3 Target();
};

}  // namespace tapsmith
