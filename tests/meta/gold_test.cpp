// The gold wallet, the counter and the coin bursts, on the real game driven
// headless: every burst lands on the HUD's gold counter and pays its amount.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/time.h"
#include "framework/canvas_behaviour.h"
#include "framework/play_behaviour.h"
#include "meta/interface_event_listener.h"
#include "meta/reward_fixture.h"
#include "meta/ui_gold.h"

namespace {

using rewardtest::RewardTest;
using tapsmith::CCoin;
using tapsmith::CGold;
using tapsmith::TakeItem;

// Every test here starts from a plain boot with nothing prepared in the preferences, so the wallet
// begins at 0 and the expected balances are simply the sums paid in the test.
class GoldTest : public RewardTest {
 protected:
  void SetUp() override { Boot(); }
  static glm::vec3 Centre() { return tapsmith::CInterface::GetCanvas()->Transform()->Position(); }
  static std::string Counter() { return tapsmith::uiGold::This ? tapsmith::uiGold::This->m_text->text : "<none>"; }
};

TEST_F(GoldTest, BurstsCarryTheAmountInCoinsOfTenPaddedToTwentyAndLandOnTheCounter) {
  struct Case {
    int amount;
    int coins;
    std::vector<float> firstValues;  // the first coins, in order
    int empty;                       // coins carrying nothing
    float step;                      // delay between coins
  };
  // An amount is cut into tens plus a remainder, then filled up with empty coins to twenty: 25
  // gives 10, 10, 5 and 17 empty ones, 190 gives 19 tens and one empty, 195 gives 19 tens and a 5
  // with no room left. From there the burst grows, 500 being 50 tens. The step shrinks as it
  // grows, so the last coin's delay stays under 0.35: 19 * 0.0175 = 0.3325 for twenty, 49 * 0.35 /
  // 51 = 0.336 for fifty.
  const Case cases[] = {
      {0, 0, {}, 0, 0.0f},
      {-5, 0, {}, 0, 0.0f},
      {25, 20, {10, 10, 5, 0}, 17, 0.0175f},
      {30, 20, {10, 10, 10, 0}, 17, 0.0175f},
      {190, 20, {10, 10}, 1, 0.0175f},
      {195, 20, {10, 10}, 0, 0.0175f},
      {500, 50, {10, 10}, 0, 0.35f / 51.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // All cases share one boot, so the balance is reset here. Starting at 7 shows that a burst
    // adds to the wallet, and the refresh is needed because this write goes straight to the
    // preferences.
    engine::PlayerPrefs::SetInt("Gold", 7);
    tapsmith::uiGold::Refresh();
    CCoin::Spawn(Centre(), c.amount);
    // Read before any frame runs, so values and delays are as spawned. The checks by index rely on
    // the coins being listed in spawn order.
    std::vector<TakeItem*> coins = Coins();
    ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
    int empty = 0;
    float carried = 0;
    for (size_t k = 0; k < coins.size(); ++k) {
      if (k < c.firstValues.size()) {
        EXPECT_FLOAT_EQ(coins[k]->fValue, c.firstValues[k]) << k;
      }
      EXPECT_NEAR(coins[k]->fDelay, c.step * static_cast<float>(k), 1e-6f) << k;
      empty += coins[k]->fValue == 0 ? 1 : 0;
      carried += coins[k]->fValue;
    }
    EXPECT_EQ(empty, c.empty);
    // Land() checks before it steps, so the amounts 0 and -5, which spawn nothing, pass at once.
    ASSERT_TRUE(Land());
    const int paid = c.amount > 0 ? c.amount : 0;
    EXPECT_EQ(carried, static_cast<float>(paid));
    EXPECT_EQ(Gold(), 7 + paid);
    EXPECT_EQ(Counter(), std::to_string(7 + paid));
  }
}

TEST_F(GoldTest, CoinsArrivingTogetherTickOnceAndAnEmptyCoinStillTicks) {
  const int before = Ticks();
  // Same start and no delay make the twenty coins land together. The balance of 20 shows that each
  // one paid although only one tick played.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(CCoin::SpawnCoin(Centre(), 1.0f, 0.0f));
  ASSERT_TRUE(Land());
  EXPECT_EQ(Ticks(), before + 1);
  EXPECT_EQ(Gold(), 20);

  ASSERT_TRUE(CCoin::SpawnCoin(Centre(), 0.0f, 0.0f));
  ASSERT_TRUE(Land());
  EXPECT_EQ(Ticks(), before + 2);
  EXPECT_EQ(Gold(), 20);
}

TEST_F(GoldTest, CoinsFreezeWhileTheGameIsFrozen) {
  CCoin::Spawn(Centre(), 40);
  runner->Step(20);
  // The coins are in flight by now and none has paid, which the balance of 0 below confirms.
  engine::Time::SetTimeScale(0.0f);
  std::vector<glm::vec3> where;
  for (TakeItem* coin : Coins()) where.push_back(coin->transform()->Position());
  runner->Step(300);
  std::vector<TakeItem*> coins = Coins();
  ASSERT_EQ(coins.size(), where.size());
  for (size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(coins[i]->transform()->Position(), where[i]);
  EXPECT_EQ(Gold(), 0);
  // Time has to run again before Land(), which would otherwise use up its frames on coins that
  // cannot move.
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(Land());
  EXPECT_EQ(Gold(), 40);
}

// However a burst ends, the claimed gold reaches the wallet once.
TEST_F(GoldTest, ABurstThatCannotArrivePaysAllTheSame) {
  struct Case {
    const char* name;
    std::function<void()> before;  // before the burst
    std::function<void()> during;  // a few frames into it
  };
  engine::Ref<engine::Transform> target(tapsmith::InterfaceEventListener::Gold());
  const Case cases[] = {
      {"no gold target on the HUD", [] { tapsmith::InterfaceEventListener::This->m_gold = nullptr; }, [] {}},
      {"coins destroyed in the air", [] {},
       [] {
         for (TakeItem* coin : Coins()) engine::Destroy(coin->gameObject());
       }},
      {"the game quits while they fly", [] {}, [] { engine::Engine::Current().SendQuit(); }},
      {"no canvas to show them", [] { tapsmith::PlayBehaviourBase::This->uiCanvas = nullptr; }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    // Taken before the case's own setup, because one case clears the canvas and Centre() needs
    // one.
    const glm::vec3 from = Centre();
    c.before();
    CCoin::Spawn(from, 125);
    runner->Step(10);
    c.during();
    runner->Step(2);
    // After a quit the coins may still be in the air, so the payment must already be in the
    // wallet. Destroying those coins below must not pay a second time.
    if (std::string(c.name) != "the game quits while they fly") {
      ASSERT_TRUE(Land());
    }
    EXPECT_EQ(Gold(), 125);
    for (TakeItem* coin : Coins()) engine::DestroyImmediate(coin->gameObject());
    EXPECT_EQ(Gold(), 125) << "paid once";
  }
}

TEST_F(GoldTest, WalletAndCounter) {
  EXPECT_EQ(Counter(), "0") << "no stored gold";
  CGold::Add(1234567);
  EXPECT_EQ(Counter(), "1,234,567");
  CGold::Use(1234617);
  EXPECT_EQ(Gold(), -50) << "a debit beyond the balance goes negative";
  EXPECT_EQ(Counter(), "-50");
  CGold::Add(-10);
  CGold::Use(-10);
  EXPECT_EQ(Gold(), -50) << "negative arguments are ignored";
  // Planted by hand, so only a real refresh can bring the balance back while the balance itself
  // stays the same.
  tapsmith::uiGold::This->m_text->text = "stale";
  CGold::Change(0);
  EXPECT_EQ(Gold(), -50);
  EXPECT_EQ(Counter(), "-50") << "a change of 0 still refreshes";
  CGold::Change(-950);
  EXPECT_EQ(Gold(), -1000);
  // The plain sum would be INT_MAX + 5, and signed overflow is undefined in C++, so the wallet has
  // to clamp. The debit below checks the same at INT_MIN.
  engine::PlayerPrefs::SetInt("Gold", INT_MAX - 5);
  CGold::Add(10);
  EXPECT_EQ(Gold(), INT_MAX) << "the balance saturates instead of wrapping";
  engine::PlayerPrefs::SetInt("Gold", INT_MIN + 5);
  CGold::Change(INT_MIN);
  EXPECT_EQ(Gold(), INT_MIN);
}

}  // namespace
