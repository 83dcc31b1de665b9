// The start-up rewards: the offline gold offer and the weekly login
// calendar, on the real game driven headless with a fixed local clock and
// taps on the views' buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "framework/application_behaviour.h"
#include "meta/offline_reward.h"
#include "meta/reward_fixture.h"
#include "meta/tirrane_event_listener.h"
#include "meta/weekly_reward.h"
#include "meta/weekly_reward_daily.h"
#include "stage/game_behaviour.h"

namespace {

using namespace std::chrono_literals;
using rewardtest::Noon;
using rewardtest::RewardTest;
using tapsmith::CLocalTime;
using tapsmith::OfflineReward;
using tapsmith::WeeklyReward;

constexpr const char* kOffline = "OfflineTime";
// Holds the time of the last calendar claim, or of the first start. The key below counts the days
// claimed so far, so a stored 1 makes day 2 the next one.
constexpr const char* kWeekly = "Weekly.Reward";
constexpr const char* kDaily = "Weekly.Reward.Daily";

// The fallback text keeps a missing key apart from a stored empty string, which the start-up cases
// treat as different inputs.
std::string Stored(const char* key) { return engine::PlayerPrefs::GetString(key, "<absent>"); }

// The inherited SetUp does nothing, so each test must call Boot() itself before it touches the
// runner or the clock. This lets it choose the stored stamps that start-up will read.
class Rewards : public RewardTest {
 protected:
  // False means only that there was no button. True does not say that the button reacted, so
  // callers check the effect themselves.
  bool TapButton(engine::RectTransform* button) {
    if (!button) return false;
    // The press and the release reach the buttons over two frames.
    TapOn(button->gameObject());
    runner->Step(2);
    return true;
  }
};

TEST_F(Rewards, StartUpOpensTheOfflineOfferOnlyForTenGoldOrMore) {
  struct Case {
    const char* name;
    std::optional<std::string> stamp;  // none: absent
    std::optional<int> offer;          // none: no offline view
    // True expects the stored stamp to equal the boot time, false expects it unchanged. A case
    // with false must carry a stamp, because the check then dereferences it.
    bool stampRestarts;
    bool firstStart;  // both stamps are written
  };
  // A negative duration gives a stamp in the future. The cast is needed because a duration in
  // double does not convert implicitly to the clock's integer ticks.
  auto ago = [](std::chrono::duration<double> d) {
    return CLocalTime::Format(Noon() - std::chrono::duration_cast<std::chrono::system_clock::duration>(d));
  };
  const std::string now = CLocalTime::Format(Noon());
  // The offer starts exactly at 200 s with 10 gold, and one second less opens nothing and leaves
  // the stamp running, so the time away keeps adding up. Three days at that rate would be 12,960
  // gold, but the offer stops at 500.
  const Case cases[] = {
      {"first start", std::nullopt, std::nullopt, true, true},
      {"empty stamp", std::string(), std::nullopt, true, true},
      {"unreadable stamp", std::string("15/05/2024 11:00 AM"), std::nullopt, true, false},
      {"199 s away", ago(199s), std::nullopt, false, false},
      {"200 s away", ago(200s), 10, true, false},
      {"three days away", ago(72h), 500, true, false},
      {"stamp in the future", ago(-3600s), std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot([&] {
      if (c.stamp) engine::PlayerPrefs::SetString(kOffline, *c.stamp);
    });
    EXPECT_EQ(OfflineReward::Is(), c.offer.has_value());
    if (c.offer) {
      EXPECT_EQ(OfflineReward::This->nValue, *c.offer);
      EXPECT_EQ(OfflineReward::This->m_value->text, std::to_string(*c.offer));
    }
    EXPECT_EQ(Stored(kOffline), c.stampRestarts ? now : *c.stamp);
    EXPECT_EQ(Stored(kWeekly), c.firstStart ? now : "<absent>")
        << "only a start without a stamp stamps the calendar";
    EXPECT_FALSE(WeeklyReward::Is()) << "stage 1 never shows the calendar";
  }
}

// An offline stamp that no longer reads back restarts alone: the calendar's
// stamp stays, and a day that is due still opens.
TEST_F(Rewards, AnUnreadableOfflineStampLeavesTheDueCalendarAlone) {
  // One day claimed, a claim stamp from yesterday and the third stage (index 2) together make day
  // 2 due.
  Boot([] {
    engine::PlayerPrefs::SetString(kOffline, "15/05/2024 11:00 AM");
    engine::PlayerPrefs::SetInt(kDaily, 1);
    StampAgo(kWeekly, 24h);
  }, 2);
  EXPECT_FALSE(OfflineReward::Is());
  EXPECT_TRUE(WeeklyReward::Is());
  EXPECT_EQ(Stored(kOffline), CLocalTime::Format(Noon()));
  EXPECT_EQ(Stored(kWeekly), CLocalTime::Format(Noon() - 24h));
}

TEST_F(Rewards, AClaimPaysOnceInCoinsAndTheDoubleClaimPaysTwice) {
  struct Case {
    const char* button;
    std::chrono::seconds away;
    int paid;
  };
  // The double claim doubles the offer after its cap: three days away offer 500 and pay 1000.
  const Case cases[] = {{"Pick", 200s, 10}, {"Ad", 200s, 20}, {"Ad", 72h, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + std::string(" ") + std::to_string(c.paid));
    Boot([&] { StampAgo(kOffline, c.away); });
    ASSERT_TRUE(OfflineReward::Is());
    // Start-up has already restarted the stamp at noon. Moving the clock on makes the stamp
    // written by the claim differ from that one.
    clock->Advance(30s);
    OfflineReward* view = OfflineReward::This.get();
    engine::RectTransform* button = std::string(c.button) == "Pick" ? view->m_buttonPick.get() : view->m_buttonAd.get();
    ASSERT_TRUE(TapButton(button));
    EXPECT_EQ(Stored(kOffline), CLocalTime::Format(clock->now)) << "the stamp restarts at the claim";
    // Both buttons again while the coins fly: nothing more.
    TapButton(view->m_buttonPick.get());
    TapButton(view->m_buttonAd.get());
    ASSERT_TRUE(Land());
    EXPECT_EQ(Gold(), c.paid);
    ASSERT_TRUE(StepUntil([] { return !OfflineReward::Is(); }, 60));
    // This boot is at stage index 0, where the calendar never follows the offer.
    EXPECT_FALSE(WeeklyReward::Is());
  }
}

TEST_F(Rewards, AfterAClaimTheDueCalendarFollowsAsTheOfferCloses) {
  // No day has been claimed and no calendar stamp is stored, which counts as due from the third
  // stage on.
  Boot([] { StampAgo(kOffline, 400s); }, 2);
  ASSERT_TRUE(OfflineReward::Is());
  EXPECT_FALSE(WeeklyReward::Is()) << "one reward view at start-up";
  ASSERT_TRUE(TapButton(OfflineReward::This->m_buttonPick.get()));
  // Together with the two frames inside TapButton() this is 59 frames after the tap, just before
  // the offer's closing delay runs out.
  runner->Step(57);
  EXPECT_TRUE(OfflineReward::Is());
  EXPECT_FALSE(WeeklyReward::Is());
  ASSERT_TRUE(StepUntil([] { return WeeklyReward::Is(); }, 5));
  // The calendar opens as the offer closes, so the offer is only required to be gone one frame
  // later.
  runner->Step(1);
  EXPECT_FALSE(OfflineReward::Is());
}

TEST_F(Rewards, QuittingRestartsTheOfflineStamp) {
  // 100 s is too short for an offer, so start-up leaves this stamp as it is, and the new value
  // below can only come from quitting.
  Boot([] { StampAgo(kOffline, 100s); });
  clock->Advance(3600s);
  engine::Engine::Current().SendQuit();
  EXPECT_EQ(Stored(kOffline), CLocalTime::Format(clock->now));
}

TEST_F(Rewards, TheCalendarAllowsOneClaimPerCalendarDayFromTheThirdStage) {
  struct Case {
    const char* name;
    int stageIndex;
    int claimed;
    std::optional<std::chrono::hours> lastClaim;  // before the clock; none: no stamp
    bool allowed;
  };
  // Stage, count and stamp must all agree. With the clock at noon, a claim 2 h ago falls on the
  // same day and blocks, while one 24 h ago falls on the day before and allows. Seven claims end
  // the calendar, and a count above 0 without a stamp is refused.
  const Case cases[] = {
      {"stage 1", 0, 0, std::nullopt, false},
      {"stage 2", 1, 3, 48h, false},
      {"no claim yet", 2, 0, 0h, true},
      {"claimed earlier today", 2, 1, 2h, false},
      {"claimed yesterday", 2, 1, 24h, true},
      {"claimed a year ago on this day", 2, 3, 24h * 365, true},
      {"all seven claimed", 2, 7, 72h, false},
      {"claims but no stamp", 5, 2, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot([&] {
      // A fresh offline stamp: start-up opens nothing by itself.
      StampAgo(kOffline, 0s);
      engine::PlayerPrefs::SetInt(kDaily, c.claimed);
      // Without a last claim the key stays absent even after start-up, since only a start lacking
      // the offline stamp would write it.
      if (c.lastClaim) StampAgo(kWeekly, *c.lastClaim);
    });
    // The boot ran at stage index 0, so the view has not opened. With the stage set by hand, the
    // rule is asked directly, apart from the start-up flow.
    WeeklyReward::This = nullptr;
    tapsmith::GameBehaviour::stageIndex = c.stageIndex;
    EXPECT_EQ(WeeklyReward::IsAllowReward(), c.allowed);
  }
}

TEST_F(Rewards, AClaimStoresTheDayAtOnceAndPaysTheSlot) {
  Boot([] {
    StampAgo(kOffline, 0s);
    engine::PlayerPrefs::SetInt(kDaily, 1);
    StampAgo(kWeekly, 24h);
  }, 2);
  ASSERT_TRUE(WeeklyReward::Is()) << "start-up opens the due calendar";
  runner->Step(1);
  WeeklyReward* view = WeeklyReward::This.get();
  ASSERT_EQ(view->Days->size(), 7u);
  tapsmith::WeeklyRewardDaily* today = view->Today->get();
  ASSERT_NE(today, nullptr);
  // Days count from 1 while the list counts from 0, so day 1 is entry 0 and today's slot is day 2.
  EXPECT_EQ(today->nDaily, 2);
  EXPECT_TRUE((*view->Days)[0]->Is()) << "day 1 shows its tick";
  EXPECT_FALSE(today->Is());
  EXPECT_TRUE(today->m_active->ActiveSelf());

  ASSERT_TRUE(TapButton(view->m_buttonClaim.get()));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kDaily), 2) << "stored before the coins land";
  EXPECT_EQ(Stored(kWeekly), CLocalTime::Format(clock->now));
  EXPECT_TRUE(today->Is());
  // The claim is stored and ticked, yet the view stays open for its closing delay. The second
  // press below falls into that delay.
  EXPECT_TRUE(WeeklyReward::Is());
  // A second press during the close delay closes at once and pays nothing.
  ASSERT_TRUE(TapButton(view->m_buttonClaim.get()));
  runner->Step(1);
  EXPECT_FALSE(WeeklyReward::Is());
  // The coins outlive the view that released them, so the payment is checked only after they have
  // landed.
  ASSERT_TRUE(Land());
  EXPECT_EQ(Gold(), today ? 100 : 0);
  EXPECT_FALSE(WeeklyReward::IsAllowReward()) << "claimed today";
}

// The publisher's ready signal comes after the loader has started the game.
TEST_F(Rewards, TheSdkReadySignalAfterStartUpChangesNothing) {
  Boot();
  ASSERT_TRUE(tapsmith::TirraneEventListener::Is());
  auto* sdk = tapsmith::TirraneEventListener::This->GetComponent<tapsmith::TirraneSdk>();
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(sdk->IsReady());
  const engine::Scene stage = engine::SceneManager::GetActiveScene();
  // A start-up reward that finds no offline stamp writes one. Removing the key therefore makes a
  // second run visible: it would be back after the signal.
  engine::PlayerPrefs::DeleteKey(kOffline);
  tapsmith::TirraneEventListener::This->funcReady(nullptr, nullptr);
  runner->Step(5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), stage);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kOffline)) << "no second start-up reward";
}

// A stamp with a year far out of range or a date the calendar lacks starts
// the game exactly as an unreadable one does, for every stored stamp.
TEST_F(Rewards, OutOfRangeStampsStartTheGameAsUnreadableOnes) {
  struct Outcome {
    bool offline, weekly;
    std::string offlineStamp, weeklyStamp, rouletteStamp;
    // Compares member by member in declaration order, so a new field joins the comparison by
    // itself.
    bool operator==(const Outcome&) const = default;
  };
  // Boots with the same text under all three stamp keys. One claimed day and the third stage are
  // set, so a stamp wrongly accepted as an old claim could open the calendar and change the
  // outcome.
  auto start = [&](const std::string& stamp) {
    Boot([&] {
      engine::PlayerPrefs::SetInt(kDaily, 1);
      for (const char* key : {kOffline, kWeekly, "Roulette.Time"}) engine::PlayerPrefs::SetString(key, stamp);
    }, 2);
    Outcome o{OfflineReward::Is(), WeeklyReward::Is(), Stored(kOffline), Stored(kWeekly), Stored("Roulette.Time")};
    // Text kept as it was reads the same whatever it held.
    for (std::string* s : {&o.offlineStamp, &o.weeklyStamp, &o.rouletteStamp})
      if (*s == stamp) *s = "<kept>";
    return o;
  };
  // This text cannot be read as any date, so its outcome is the reference for the stamps below.
  const Outcome unreadable = start("soon");
  // A 64-bit clock with nanosecond ticks only spans about the years 1677 to 2262, so the first two
  // would overflow it. The third would roll over to 2 March if the date were normalised the way
  // mktime does it. Parse() must refuse them all.
  for (const char* stamp : {"9999-12-31 23:59:59", "0024-01-31 12:00:00", "2024-02-31 12:00:00"}) {
    SCOPED_TRACE(stamp);
    EXPECT_FALSE(CLocalTime::Parse(stamp).has_value());
    EXPECT_TRUE(start(stamp) == unreadable);
  }
}

}  // namespace

