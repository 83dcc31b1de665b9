// The score HUD and the failure screen, on the real game driven headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/platform.h"
#include "engine/player_prefs.h"
#include "framework/canvas_behaviour.h"
#include "framework/interface_behaviour.h"
#include "meta/best_score_behaviour.h"
#include "meta/interface_event_listener.h"
#include "meta/meta_fixture.h"
#include "meta/view_failed.h"
#include "stage/play_events.h"

namespace {

using metatest::kDt;
using tapsmith::BestScoreBehaviour;
using tapsmith::InterfaceEventListener;
using tapsmith::ViewFailed;

class Failure : public metatest::MetaTest {
 protected:
  // A best-score label under the UI canvas.
  static BestScoreBehaviour* AddBestLabel() {
    engine::GameObject* go = engine::GameObject::Create("Best", tapsmith::CInterface::GetCanvas()->Transform(), true);
    go->AddComponent<engine::Text>();
    return go->AddComponent<BestScoreBehaviour>();
  }
  static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

  // Taps so that the judgement falls on the beat of the next nail still
  // standing in a hammer bar; true once it was struck.
  bool StrikeNextNail() {
    using tapsmith::NailBehaviour;
    using tapsmith::NoteBehaviour;
    NailBehaviour* target = nullptr;
    if (!StepUntil([&] {
          target = nullptr;
          NoteBehaviour* note = Note();
          if (!note || note->ePhase != tapsmith::eNotePhase::HAMMER) return false;
          for (const auto& nail : note->Nails)
            if (nail->life && !nail->pass && nail->value > note->fPlayTime + 0.1f) return (target = nail.get()) != nullptr;
          return false;
        }, 2000))
      return false;
    // The judgement comes 0.1 s after the frame that reads the tap.
    const float lead = (NoteBehaviour::kJudgeDelay + kDt) * Note()->fSpeed;
    if (!StepUntil([&] { return Note()->fPlayTime + lead >= target->value; }, 600)) return false;
    const int before = Player()->nScore;
    Tap();
    return StepUntil([&] { return Player()->nScore > before; }, 30) && !target->life;
  }
};

TEST_F(Failure, HudShowsTheRunningScoreThePlayScreenAndTheGoldCounter) {
  InterfaceEventListener* hud = InterfaceEventListener::This.get();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->m_play_screen->ActiveInHierarchy()) << "the normal stage shows the play screen";
  EXPECT_EQ(Text(hud->m_score), "SCORE 0");
  ASSERT_NE(InterfaceEventListener::Gold(), nullptr);
  EXPECT_EQ(InterfaceEventListener::Gold()->gameObject()->Name(), "Gold");

  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(StrikeNextNail()) << runner->Summary();
    EXPECT_EQ(Player()->nScore, n);
    EXPECT_EQ(Text(hud->m_score), "SCORE " + std::to_string(n));
  }
}

// The screens listen to the play only while their run lasts: once it ends
// nothing is left subscribed, so no later run reaches a screen of this one
// (nor calls a screen twice).
TEST_F(Failure, TheScreensLeaveThePlaysEventsWhenTheRunEnds) {
  using tapsmith::PlayEvents;
  EXPECT_FALSE(PlayEvents::onScore.Empty()) << "the HUD";
  EXPECT_FALSE(PlayEvents::onPlayScreen.Empty()) << "the HUD";
  EXPECT_FALSE(PlayEvents::onFailed.Empty()) << "the failure view's opener";
  EXPECT_FALSE(PlayEvents::onStageStart.Empty());
  EXPECT_FALSE(PlayEvents::onQuit.Empty()) << "the offline reward's stamp";
  runner.reset();
  EXPECT_TRUE(PlayEvents::onScore.Empty());
  EXPECT_TRUE(PlayEvents::onPlayScreen.Empty());
  EXPECT_TRUE(PlayEvents::onFailed.Empty());
  EXPECT_TRUE(PlayEvents::onStageStart.Empty());
  EXPECT_TRUE(PlayEvents::onQuit.Empty());
}

// A second HUD that wakes takes over; the first one going away afterwards
// must leave the live HUD in place.
TEST_F(Failure, OnlyTheHudItHoldsClearsTheHudInstance) {
  InterfaceEventListener* first = InterfaceEventListener::This.get();
  ASSERT_NE(first, nullptr);
  engine::GameObject* go = engine::GameObject::Create("HUD2", tapsmith::CInterface::GetCanvas()->Transform(), true);
  auto* second = go->AddComponent<InterfaceEventListener>();
  second->m_score = go->AddComponent<engine::Text>();
  EXPECT_EQ(InterfaceEventListener::This.get(), second);

  engine::Destroy(first->gameObject());
  runner->Step();
  EXPECT_EQ(InterfaceEventListener::This.get(), second);
  InterfaceEventListener::Score(7);
  EXPECT_EQ(second->m_score->text, "SCORE 7");

  engine::Destroy(go);
  runner->Step();
  EXPECT_FALSE(InterfaceEventListener::This);
  InterfaceEventListener::Score(8);  // quiet without a HUD
  InterfaceEventListener::PlayScreen(true);
  EXPECT_EQ(InterfaceEventListener::Gold(), nullptr);
}

// One run of the game, failed once per case; retry brings the next run.
TEST_F(Failure, BestScoreIsStoredWhenBeatenAndShownOnTheViewAndEveryLabel) {
  struct Case {
    int score;
    std::optional<int> best;  // stored before the run; none: never stored
    int storedAfter;
    const char* label;
  };
  const Case cases[] = {
      {12, 9, 12, "BEST : 12"},
      {9, 9, 9, "BEST : 9"},
      {5, 12, 12, "BEST : 12"},
      {0, std::nullopt, 0, "BEST : 0"},
      {3, 1234567, 1234567, "BEST : 1,234,567"},
      {1234567, 1000, 1234567, "BEST : 1,234,567"},
      {-5, 0, 0, "BEST : 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    if (c.best)
      engine::PlayerPrefs::SetInt(BestScoreBehaviour::kKey, *c.best);
    else
      engine::PlayerPrefs::DeleteKey(BestScoreBehaviour::kKey);
    AddBestLabel();  // shows the stored best when it wakes
    ASSERT_TRUE(FailWithScore(c.score)) << runner->Summary();
    runner->Step();

    EXPECT_EQ(engine::PlayerPrefs::HasKey(BestScoreBehaviour::kKey), c.best.has_value() || c.score > 0)
        << "stored only when beaten";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BestScoreBehaviour::kKey, 0), c.storedAfter);
    ViewFailed* view = ViewFailed::This.get();
    EXPECT_EQ(Text(view->m_best_score), " BEST : " + std::to_string(c.storedAfter));
    EXPECT_EQ(Text(view->m_score), " SCORE : " + std::to_string(c.score));
    for (const auto& label : BestScoreBehaviour::Labels()) EXPECT_EQ(label->Text()->text, c.label);
    ASSERT_TRUE(Retry()) << runner->Summary();
  }
}

// A window that the player closes at its first poll.
class ClosedWindow : public engine::Platform {
 public:
  bool Init(const engine::PlatformConfig&, std::string&) override { return true; }
  engine::PlatformEvents Poll(engine::Input&) override {
    engine::PlatformEvents ev;
    ev.quit = true;
    return ev;
  }
  double Now() override { return 0; }
  double FrameDelta() override { return kDt; }
  void Present() override {}
  SDL_Renderer* Renderer() override { return nullptr; }
  bool Headless() const override { return true; }
};

// A run cut short by closing the window keeps its score as the best when
// it beats it: the next launch on the same store shows it. The tutorial's
// score is no run's and keeps nothing. (The program's tests quit by signal
// and at the end of a timed run.)
TEST_F(Failure, ARunCutShortByClosingTheWindowKeepsItsBestForTheNextLaunch) {
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / ("tapsmith_best_" + std::to_string(getpid()) + ".sqlite3");
  struct Case {
    const char* name;
    bool tutorialDone;
    std::optional<int> best;  // stored before the run
    int strikes;
    std::optional<int> storedAfter;  // none: still not stored
  };
  const Case cases[] = {
      {"a run above the best", true, 1, 3, 3},
      {"a first run", true, std::nullopt, 2, 2},
      {"a run below the best", true, 900, 2, 900},
      {"the tutorial", false, std::nullopt, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(prefs);
    runner::RunnerOptions options;
    options.memoryPrefs = false;
    options.prefsPath = prefs;
    Restart(c.tutorialDone, options);
    if (c.best) engine::PlayerPrefs::SetInt(BestScoreBehaviour::kKey, *c.best);
    ASSERT_TRUE(Settle()) << runner->Summary();
    ASSERT_TRUE(StepUntil([] { return Note() != nullptr; }, 600));
    for (int i = 0; i < c.strikes; ++i) {
      if (!c.tutorialDone) {
        // The tutorial's hint holds the game until the player taps.
        ASSERT_TRUE(StepUntil([] { return tapsmith::CInterface::IsViewOpen(); }, 2000)) << runner->Summary();
        runner->Step(12);
        Tap();
        ASSERT_TRUE(StepUntil([&] { return Player()->nScore > i; }, 60)) << runner->Summary();
      } else {
        ASSERT_TRUE(StrikeNextNail()) << runner->Summary();
      }
    }
    ASSERT_EQ(Player()->nScore, c.strikes);
    ClosedWindow window;
    const engine::RunResult quit = engine::RunFrames(runner->Engine(), window, runner->Input(), {});
    EXPECT_TRUE(quit.quitByWindow);

    Restart(false, options);  // the next launch, on the same store
    ASSERT_TRUE(Settle()) << runner->Summary();
    EXPECT_EQ(engine::PlayerPrefs::HasKey(BestScoreBehaviour::kKey), c.storedAfter.has_value());
    if (!c.storedAfter) continue;
    EXPECT_EQ(BestScoreBehaviour::Stored(), *c.storedAfter);
    ASSERT_TRUE(StepUntil([] { return !BestScoreBehaviour::Labels().empty(); }, 600));
    for (const auto& label : BestScoreBehaviour::Labels())
      EXPECT_EQ(label->Text()->text, "BEST : " + std::to_string(*c.storedAfter));
  }
  runner.reset();
  std::filesystem::remove(prefs);
}

TEST_F(Failure, TwoFailuresHalfASecondApartOpenOneViewASecondAfterTheFirst) {
  ASSERT_TRUE(SwingAtNothing());
  const double first = engine::Time::Now();
  EXPECT_FALSE(Note()->Enabled()) << "the note stops at the failure";
  const float clock = Note()->fPlayTime;

  runner->RunSeconds(0.5f - kDt);
  EXPECT_FLOAT_EQ(Note()->fPlayTime, clock);
  // A second failure report, as a judgement still queued would make it.
  tapsmith::StageBehaviour::Get()->Failed();
  runner->Step();
  EXPECT_FALSE(ViewFailed::Is());

  ASSERT_TRUE(StepUntil([] { return ViewFailed::Is(); }, 120));
  EXPECT_NEAR(engine::Time::Now() - first, tapsmith::ViewFailed::kOpenDelay, 1.5 * kDt);
  runner->RunSeconds(2.0f);
  EXPECT_EQ(runner->Engine().FindObjectsOfType<ViewFailed>(true).size(), 1u);
  // Closed again at once, nothing left over from the second report reopens it.
  ASSERT_TRUE(Retry());
  runner->RunSeconds(1.0f);
  EXPECT_FALSE(ViewFailed::Is());

}

TEST_F(Failure, AFailureWhileTheViewIsUpOpensNothingMore) {
  ASSERT_TRUE(FailWithScore(1));
  tapsmith::StageBehaviour::Get()->Failed();
  runner->RunSeconds(2.0f);
  EXPECT_EQ(runner->Engine().FindObjectsOfType<ViewFailed>(true).size(), 1u);
  ASSERT_TRUE(Retry());
  runner->RunSeconds(1.5f);
  EXPECT_FALSE(ViewFailed::Is());
}

TEST_F(Failure, GameIsFrozenWhileFailedIsUpAndRunsAgainAfterRetry) {
  ASSERT_TRUE(FailWithScore(4));
  runner->Step();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  const double frozenAt = engine::Time::Now();
  Tap();  // the play ignores taps while the view is up
  runner->RunSeconds(1.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_DOUBLE_EQ(engine::Time::Now(), frozenAt);
  EXPECT_FALSE(tapsmith::CSchedule::Is(engine::Callback::Of(Note(), &tapsmith::NoteBehaviour::funcHammer), nullptr,
                                       nullptr));

  ASSERT_TRUE(Retry());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  const float clock = Note()->fPlayTime;
  runner->RunSeconds(0.5f);
  EXPECT_GT(Note()->fPlayTime, clock) << "the bar clock runs again";
}

}  // namespace
