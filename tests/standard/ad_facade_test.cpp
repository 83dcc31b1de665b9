// The ad facade: without an ad manager, with the desktop stand-in, and with
// a scripted network that the test opens, closes and rewards by hand.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "standard/managers/ad_manager.h"
#include "tests/standard/standard_fixture.h"

using standard::AdManager;

namespace {

// A network whose ads are loaded on demand and closed by the test.
class ScriptedAdManager : public AdManager {
  ENGINE_COMPONENT(ScriptedAdManager)
 public:
  // Interstitial and rewarded ads are ready from the start, so a show call goes straight through;
  // the banner is not, which lets a test hold it back and deliver it later.
  bool interstitialLoaded = true;
  bool rewardedLoaded = true;
  bool bannerLoaded = false;
  int interstitialShows = 0, rewardedShows = 0, bannerShows = 0, bannerHides = 0, bannerLoads = 0;

 protected:
  bool IsInterstitialAdLoaded() override { return interstitialLoaded; }
  // The show hooks just count. No ad closes or pays out by itself: a test has to set the static
  // close and finish flags to move things on.
  void ShowInterstitialAdDetail() override { ++interstitialShows; }
  bool IsRewardedAdLoaded() override { return rewardedLoaded; }
  void ShowRewardedAdDetail() override { ++rewardedShows; }
  void LoadBannerAdDetail() override { ++bannerLoads; }
  bool IsBannerAdLoaded() override { return bannerLoaded; }
  void ShowBannerAdDetail() override { ++bannerShows; }
  void HideBannerAdDetail() override { ++bannerHides; }
};

class AdFacadeTest : public standard_test::StandardFixture {
 protected:
  // Builds a callback that appends its label to calls_. Comparing the whole vector therefore
  // checks which callbacks ran, how often and in what order.
  AdManager::Action Note(std::string what) {
    return [this, what] { calls_.push_back(what); };
  }
  ScriptedAdManager* MakeScripted() {
    return engine::GameObject::Create("Ads")->AddComponent<ScriptedAdManager>();
  }
  std::vector<std::string> calls_;
};

TEST_F(AdFacadeTest, WithoutAManagerCloseRunsAtOnceAndFinishNever) {
  // With no manager the close callback runs inside the call itself, before any frame, so a caller
  // that continues from it is not held up. The reward callback is dropped.
  AdManager::ShowInterstitialAd(Note("interstitial closed"));
  AdManager::ShowRewardedAd(Note("reward"), Note("rewarded closed"));
  AdManager::ShowBannerAd();
  AdManager::HideBannerAd();
  AdManager::LoadBannerAd();
  EXPECT_EQ(calls_, (std::vector<std::string>{"interstitial closed", "rewarded closed"}));
  // Extra frames, to show that no reward or second close arrives late.
  Step(3);
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(AdFacadeTest, DesktopStandInHasNoAdsSoCloseRunsAtOnce) {
  engine::GameObject::Create("Ads")->AddComponent<standard::DesktopAdManager>();
  AdManager::ShowInterstitialAd(Note("interstitial closed"));
  AdManager::ShowRewardedAd(Note("reward"), Note("rewarded closed"));
  EXPECT_EQ(calls_, (std::vector<std::string>{"interstitial closed", "rewarded closed"}));
  AdManager::ShowBannerAd();
  // Gives the banner request time to run its course; it must not add a callback either.
  Run(3.0f);
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(AdFacadeTest, RewardedCallsCloseThenFinishOnlyWhenEarned) {
  auto* ads = MakeScripted();
  struct Case {
    bool earned;
    std::vector<std::string> calls;
  };
  // Both rows share one manager, which is why the shows add up to 2 at the end. The unearned row
  // also shows that closing alone gives no reward.
  for (const Case& c : {Case{false, {"closed"}}, Case{true, {"closed", "reward"}}}) {
    calls_.clear();
    AdManager::ShowRewardedAd(Note("reward"), Note("closed"));
    Step(3);
    EXPECT_TRUE(calls_.empty());
    // Finish is set before close, yet the expected order is close and then reward: the order comes
    // from the facade, not from the order of the flags.
    if (c.earned) AdManager::SetFinishRewardedAd(true);
    AdManager::SetCloseRewardedAd(true);
    Step();
    EXPECT_EQ(calls_, c.calls);
  }
  EXPECT_EQ(ads->rewardedShows, 2);
}

TEST_F(AdFacadeTest, SecondRewardedShowDropsTheFirstsCallbacks) {
  MakeScripted();
  AdManager::ShowRewardedAd(Note("reward 1"), Note("closed 1"));
  Step();
  // Rewarded ads have room for one pair of callbacks, so this call replaces "closed 1" and "reward
  // 1", which then never run. Interstitials differ, as the next test shows.
  AdManager::ShowRewardedAd(Note("reward 2"), Note("closed 2"));
  AdManager::SetFinishRewardedAd(true);
  AdManager::SetCloseRewardedAd(true);
  Step(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"closed 2", "reward 2"}));
}

TEST_F(AdFacadeTest, TwoInterstitialsBothCloseInTheFrameTheFlagIsSet) {
  auto* ads = MakeScripted();
  AdManager::ShowInterstitialAd(Note("closed 1"));
  Step();
  AdManager::ShowInterstitialAd(Note("closed 2"));
  Step(2);
  EXPECT_TRUE(calls_.empty());
  // One flag serves both open interstitials: each call waits for it on its own, and a single frame
  // releases them in the order they were made.
  AdManager::SetCloseInterstitialAd(true);
  Step();
  EXPECT_EQ(calls_, (std::vector<std::string>{"closed 1", "closed 2"}));
  EXPECT_EQ(ads->interstitialShows, 2);
}

TEST_F(AdFacadeTest, AManagerSwitchedOffNeverRunsTheOpenAdsCallbacks) {
  auto* ads = MakeScripted();
  AdManager::ShowInterstitialAd(Note("closed"));
  // The wait depends on the manager's object being active. Once it is off, the close flag set next
  // is not acted on and the callback stays uncalled.
  ads->gameObject()->SetActive(false);
  AdManager::SetCloseInterstitialAd(true);
  Step(2);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(AdFacadeTest, EachBannerCallShowsOnceTheBannerArrives) {
  auto* ads = MakeScripted();
  AdManager::ShowBannerAd();
  // Requests are not merged: two calls start two waits, and each one shows the banner when it
  // arrives, hence bannerShows of 2.
  AdManager::ShowBannerAd();
  Run(2.5f);
  EXPECT_EQ(ads->bannerShows, 0);
  ads->bannerLoaded = true;
  // The waits need not notice the banner in the very next frame, so they get a little over a
  // second.
  Run(1.1f);
  EXPECT_EQ(ads->bannerShows, 2);
  AdManager::HideBannerAd();
  AdManager::LoadBannerAd();
  // Hide and load reach the network within the call, with no frame in between.
  EXPECT_EQ(ads->bannerHides, 1);
  EXPECT_EQ(ads->bannerLoads, 1);
}

TEST_F(AdFacadeTest, SecondManagerSwitchesItselfOff) {
  auto* first = MakeScripted();
  auto* second = MakeScripted();
  EXPECT_EQ(AdManager::Instance(), first);
  // The second manager is switched off while it is being added, without a step, and the first
  // stays the instance.
  EXPECT_FALSE(second->gameObject()->ActiveSelf());
}

}  // namespace
