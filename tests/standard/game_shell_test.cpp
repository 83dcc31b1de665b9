// The application shell (back button, logo end, pause, static routines,
// quit), the access counters and the publishing facts.
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "standard/managers/access_manager.h"
#include "standard/managers/game_manager.h"
#include "standard/managers/publish_manager.h"
#include "tests/standard/common_ui_scene.h"
#include "tests/standard/standard_fixture.h"

using standard::AccessManager;
using standard::GameManager;
using standard::PublishManager;

namespace {

// Counts what reaches the game through the two static hooks of GameManager. The tests compare
// these counters with what the common screens or the logo did.
class GameShellTest : public standard_test::StandardFixture {
 protected:
  GameShellTest() {
    GameManager::BackButtonAction = [this] { ++backPresses_; };
    GameManager::EndLogoScreenAction = [this] { ++logoEnds_; };
  }
  // The hooks are static and hold a pointer to this fixture. Left in place, they would call into a
  // destroyed object when a later test presses back or ends a logo.
  ~GameShellTest() override {
    GameManager::BackButtonAction = nullptr;
    GameManager::EndLogoScreenAction = nullptr;
  }
  int backPresses_ = 0;
  int logoEnds_ = 0;
};

// The first shell stays the instance. The second deactivates its own object while it is being
// added, and must neither take over nor disturb what the first one set up.
TEST_F(GameShellTest, SecondShellSwitchesItselfOffAndTheFirstKeepsItsSubscription) {
  auto first = standard_test::BuildShell();
  EXPECT_EQ(GameManager::Instance(), first.shell);
  EXPECT_FALSE(engine::Application::RunInBackground());
  EXPECT_FALSE(GameManager::PlayedTodayGame());
  EXPECT_EQ(first.shell->commonUI.get(), first.ui);

  engine::GameObject* again = engine::GameObject::Create("Shell again");
  again->AddComponent<GameManager>();
  EXPECT_FALSE(again->ActiveSelf());
  EXPECT_EQ(GameManager::Instance(), first.shell);

  first.logo->showTime = 0.5f;
  Run(0.6f);
  EXPECT_FALSE(first.logo->gameObject()->ActiveSelf());
  // Exactly one call is the point: zero would mean that the second shell removed the first one's
  // subscription, and two that it added its own.
  EXPECT_EQ(logoEnds_, 1);
}

// A press goes to one receiver only. An open internet caution takes it before an open caution, and
// with neither open the game's action gets it.
TEST_F(GameShellTest, BackButtonGoesToTheCommonScreensFirst) {
  auto s = standard_test::BuildShell();
  struct Case {
    const char* name;
    std::vector<standard::CautionScreen*> open;
    int backPresses;                  // reached the game
    standard::CautionScreen* closed;  // the one the press closed
  };
  // The exit screen does not take the press: with only that one open, the game is called and the
  // screen stays as it was.
  const Case cases[] = {
      {"nothing open", {}, 1, nullptr},
      {"exit screen only", {s.exit}, 1, nullptr},
      {"caution", {s.caution}, 0, s.caution},
      {"internet caution above caution", {s.caution, s.internet}, 0, s.internet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter and the screens outlive a round of the loop, so both are reset, here and at the
    // end of the round.
    backPresses_ = 0;
    for (auto* screen : c.open) screen->Show("head", "body", {}, {}, false);
    PressEscape();
    Step(2);
    EXPECT_EQ(backPresses_, c.backPresses);
    // With no closed screen named, the comparison is true for each open screen, so all of them
    // must still be active.
    for (auto* screen : c.open) EXPECT_EQ(screen->gameObject()->ActiveSelf(), screen != c.closed);
    for (auto* screen : {s.caution, s.internet, s.exit}) screen->gameObject()->SetActive(false);
  }
}

// The shell here has no common UI assigned, so the press must skip the screens without using a
// missing object.
TEST_F(GameShellTest, BackButtonWithoutCommonUiGoesToTheGame) {
  engine::GameObject* go = engine::GameObject::Create("Bare shell");
  go->AddComponent<GameManager>();
  PressEscape();
  Step(2);
  EXPECT_EQ(backPresses_, 1);
}

// Ending a pause sets the scale to 1 and does not bring back the earlier value, so a game with its
// own time scale must set it again after a pause.
TEST_F(GameShellTest, PauseDrivesTheTimeScale) {
  auto s = standard_test::BuildShell();
  engine::Time::SetTimeScale(1.7f);
  GameManager::SetPause(true);
  EXPECT_TRUE(GameManager::Pause());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  GameManager::SetPause(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // not the 1.7 the game had set
}

TEST_F(GameShellTest, StaticRoutinesRunOnTheShellAcrossSceneLoads) {
  engine::SceneManager::SetBuildList({{"A", [] { engine::GameObject::Create("a"); }}, {"B", [] {}}});
  auto s = standard_test::BuildShell();
  int ticks = 0;
  // The counter is passed as a parameter and not captured, so the coroutine frame itself holds the
  // reference. The loop has no end, so frames may be stepped only while ticks is in scope.
  auto counter = [](int& n) -> engine::Routine {
    for (;;) {
      ++n;
      co_await engine::WaitForNextFrame{};
    }
  };
  engine::Coroutine c = GameManager::StartStaticCoroutine(counter(ticks));
  EXPECT_TRUE(static_cast<bool>(c));
  engine::SceneManager::LoadScene(1);
  Step(3);
  EXPECT_TRUE(static_cast<bool>(engine::Ref<GameManager>(GameManager::Instance())));
  // One tick comes from the start call, which runs up to the first wait, and three from the three
  // frames after the load was requested.
  EXPECT_EQ(ticks, 4);
  // Quitting only records a request here, so the test can go on to read it.
  GameManager::QuitApplication();
  EXPECT_TRUE(engine_.QuitRequested());
}

class AccessTest : public standard_test::StandardFixture {
 protected:
  // The access check has run when this returns, so a test must store its preferences before
  // calling it.
  AccessManager* Wake() {
    auto* m = engine::GameObject::Create("Access")->AddComponent<AccessManager>();
    Step();  // before its first frame
    return m;
  }
};

// No manager is created: the static accessors read the stored preferences directly and supply the
// default when a key is missing.
TEST_F(AccessTest, DefaultsAndFlagStorage) {
  EXPECT_EQ(AccessManager::AccessDayNum(), 0);
  EXPECT_EQ(AccessManager::AccessDayInRowNum(), 1);
  EXPECT_TRUE(AccessManager::FirstAccess());
  EXPECT_FALSE(AccessManager::TodayRateApp());
  EXPECT_FALSE(AccessManager::RateApp());
  EXPECT_FALSE(AccessManager::Social());
  AccessManager::SetSocial(true);
  AccessManager::SetFirstAccess(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Social"), 1);
  // The fallback of 9 separates a stored 0 from a missing key, which would otherwise look the
  // same.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstAccess", 9), 0);
}

// Without a stored stamp there is no earlier day to compare with, so nothing is counted and the
// offline time is about zero. Starting does not write the stamp either; losing the focus does, as
// a later test shows.
TEST_F(AccessTest, FirstRunCountsNoDay) {
  Wake();
  EXPECT_EQ(AccessManager::AccessDayNum(), 0);
  EXPECT_LE(std::chrono::abs(AccessManager::OfflineTime()).count(), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastAccess"));
}

// However long the gap, a later day adds one: five days away still takes 3 to 4. At INT_MAX the
// count stays put, because adding one would overflow a signed int.
TEST_F(AccessTest, ALaterDayCountsOnceAndClearsTheRatingOfTheDay) {
  struct Case {
    int daysAgo, stored, counted;  // a count at the top of the int range stays there
  };
  for (const Case c : {Case{1, 3, 4}, Case{5, 3, 4}, Case{1, -1, 0}, Case{1, INT_MIN, INT_MIN + 1},
                       Case{1, INT_MAX, INT_MAX}}) {
    const int daysAgo = c.daysAgo;
    SCOPED_TRACE(std::to_string(daysAgo) + " / " + std::to_string(c.stored));
    // Removes the keys of the previous case, so only the values stored below can affect the
    // result.
    engine::PlayerPrefs::DeleteAll();
    AccessManager::SetAccessDayNum(c.stored);
    AccessManager::SetTodayRateApp(true);
    auto before = AccessManager::Now() - std::chrono::hours(24 * daysAgo);
    AccessManager::SetLastAccess(before);
    auto* m = Wake();
    EXPECT_EQ(AccessManager::AccessDayNum(), c.counted);
    EXPECT_FALSE(AccessManager::TodayRateApp());
    // Five days give 432000 seconds. The tolerance covers the time that passes between taking the
    // stamp and the manager's own reading of the clock.
    EXPECT_NEAR(static_cast<double>(AccessManager::OfflineTime().count()), 86400.0 * daysAgo, 2.0);
    // The manager of this case must be gone before the next Wake creates another one.
    engine::DestroyImmediate(m->gameObject());
  }
}

TEST_F(AccessTest, FocusLossStampsTheLastAccess) {
  Wake();
  engine_.SendFocus(false);
  ASSERT_TRUE(engine::PlayerPrefs::HasKey("LastAccess"));
  auto stored = AccessManager::ParseLocal(engine::PlayerPrefs::GetString("LastAccess"));
  // This has to stop the test on failure, since the value is dereferenced on the next line.
  ASSERT_TRUE(stored.has_value());
  EXPECT_LE(std::chrono::abs(AccessManager::Now() - *stored).count(), 1);
}

// A stamp that cannot be parsed must not count as a past day, so the result equals that of a first
// run.
TEST_F(AccessTest, UnreadableLastAccessCountsAsNow) {
  engine::PlayerPrefs::SetString("LastAccess", "31/12/1999 11:00 PM");
  Wake();
  EXPECT_EQ(AccessManager::AccessDayNum(), 0);
  EXPECT_LE(std::chrono::abs(AccessManager::OfflineTime()).count(), 1);
}

// Stored stamps are read strictly: a text the game did not write, a date
// the calendar does not have, or a year so far out that later arithmetic
// on finer clocks would overflow, reads as no stamp at all.
TEST(AccessTextTest, DateTextRoundTripsAndRejectsAnythingElse) {
  // These include both ends of the accepted range, 1900 and 2200, and leap days in 2024 and in
  // 2000, which is a leap year because it divides by 400.
  for (const char* good : {"2024-02-29 13:45:06", "1900-01-01 00:00:00", "2200-12-31 23:59:59", "2000-02-29 12:00:00",
                           "2023-12-31 23:59:59"}) {
    SCOPED_TRACE(good);
    auto t = AccessManager::ParseLocal(good);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(AccessManager::FormatLocal(*t), good);
  }
  // Most entries differ from a valid stamp in one respect: a character too many, a sign or space
  // where a digit belongs, a field out of range, or a day the month lacks. 1900-02-29 fails
  // because 1900 divides by 100 but not by 400.
  for (const char* junk :
       {"", "yesterday", "2024-01-01", "2024-01-01 00:00:00x", " 2024-01-01 00:00:00", "2024-01-01 00:00:00 ",
        "2024-01-01T00:00:00", "2024-01-01  0:00:00", "2024-1-01 00:00:00", "24-01-01 00:00:00",
        "+024-01-01 00:00:00", "-024-01-01 00:00:00", "2024-+1-01 00:00:00", "2024-01-01 00:00:+5",
        "9999-12-31 23:59:59", "0024-01-31 12:00:00", "1899-12-31 23:59:59", "2201-01-01 00:00:00",
        "2024-02-31 00:00:00", "2023-02-29 00:00:00", "1900-02-29 00:00:00", "2024-04-31 00:00:00",
        "2024-13-01 00:00:00", "2024-00-10 00:00:00", "2024-01-00 00:00:00", "2024-01-01 24:00:00",
        "2024-01-01 00:60:00", "2024-01-01 00:00:60", "31/12/1999 11:00 PM"}) {
    SCOPED_TRACE(junk);
    EXPECT_FALSE(AccessManager::ParseLocal(junk).has_value());
  }
  // The explicit length takes the 19 valid characters plus a zero byte. Passed as a plain C
  // string, the text would end before that byte and parse.
  EXPECT_FALSE(AccessManager::ParseLocal(std::string_view("2024-01-01 00:00:00\0", 20)).has_value());
}

// Follows the rejected stamps through the manager: each has the right shape, so only the range and
// calendar checks keep it from counting a day or giving a huge offline time.
TEST_F(AccessTest, LastAccessFarOutOfRangeCountsAsNow) {
  for (const char* stored : {"9999-12-31 23:59:59", "0024-01-31 12:00:00", "2024-02-31 12:00:00"}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("LastAccess", stored);
    auto* m = Wake();
    EXPECT_EQ(AccessManager::AccessDayNum(), 0);
    EXPECT_LE(std::chrono::abs(AccessManager::OfflineTime()).count(), 1);
    engine::DestroyImmediate(m->gameObject());
  }
}

TEST_F(GameShellTest, PublishingFactsAndOpeners) {
  auto s = standard_test::BuildShell();
  engine::GameObject* go = engine::GameObject::Create("Publish");
  // The object stays inactive while the fields are filled in, so the manager wakes with all of
  // them set.
  go->SetActive(false);
  auto* p = go->AddComponent<PublishManager>();
  p->releaseYear = 2023;
  p->releaseMonth = 7;
  p->releaseDay = 14;
  p->releaseHour = 9;
  p->controllerFolder = "ads";
  p->androidProductPage = std::string(PublishManager::AndroidStorePrefix) + "com.quorvel.tapsmith";
  go->SetActive(true);
  // The date has no finer part than the hour, so minutes and seconds come out as zero.
  EXPECT_EQ(AccessManager::FormatLocal(PublishManager::ReleaseDate()), "2023-07-14 09:00:00");
  EXPECT_EQ(PublishManager::ControllerFolder(), "ads");
  EXPECT_EQ(PublishManager::Domain().back() == '/', false);

  PublishManager::OpenProductPage();
  EXPECT_TRUE(PublishManager::OpenFacebookPage());
  EXPECT_EQ(opened_, (std::vector<std::string>{p->androidProductPage, PublishManager::FacebookPage}));

  // Clears the pages opened so far, so the checks below see only what is opened while offline.
  opened_.clear();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // Without a connection the opener reports failure, opens nothing and shows the internet caution
  // of the shell, which is why this test builds the whole shell.
  EXPECT_FALSE(PublishManager::OpenTwitterPage());
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(s.internet->gameObject()->ActiveSelf());
  PublishManager::OpenDeveloperStore();  // needs no check
  EXPECT_EQ(opened_, (std::vector<std::string>{PublishManager::AndroidDeveloperStore}));
}

}  // namespace
