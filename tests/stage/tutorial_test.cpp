// The tutorial driven headless from a fresh install: the real game on a
// fixed 60 Hz clock, hints released and nails struck by scripted taps (the
// stand-in player, which releases hints as well, or taps pushed here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "runner/autoplay.h"
#include "engine/input.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "flow_fixture.h"
#include "pin_note.h"
#include "framework/canvas_behaviour.h"
#include "framework/interface_behaviour.h"
#include "meta/view_failed.h"
#include "stage/difficulty_behaviour.h"
#include "stage/hammer_behaviour.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/player_controller.h"
#include "stage/tutorial_stage_behaviour.h"
#include "stage/view_tutorial.h"

namespace flowtest {
namespace {

using tapsmith::HammerBehaviour;
using tapsmith::NailBehaviour;
using tapsmith::NoteBehaviour;
using tapsmith::TutorialStageBehaviour;
using tapsmith::ViewTutorial;

constexpr float kDt = 1.0f / 60.0f;

// The stand-in player, which the test can silence for a bar.
class Striker : public engine::EngineModule {
 public:
  explicit Striker(engine::Input& input) : autoplay_(input, 1.0f, 11) {}
  void EndFrame() override {
    if (on) autoplay_.EndFrame();
  }
  bool on = true;

 private:
  runner::Autoplay autoplay_;
};

class Tutorial : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    ASSERT_TRUE(StepUntil([] { return Stage() && Note(); }, 300)) << runner->Summary();
    ASSERT_EQ(runner->ActiveSceneName(), "Tutorial");
  }

  static TutorialStageBehaviour* Stage() {
    return dynamic_cast<TutorialStageBehaviour*>(tapsmith::StageBehaviour::Get());
  }
  static NoteBehaviour* Note() { return NoteBehaviour::Get(); }
  static bool HammerBar() { return Note() && Note()->IsHammerBar(); }
  static bool Done() { return engine::PlayerPrefs::HasKey("Tutorial"); }
  int Failures() const { return Stage() ? Stage()->FailureCount() : -1; }

  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Frame() { runner->Step(1, kDt); }
  void Push(engine::InputEvent::Type type) {
    engine::InputEvent e;
    e.type = type;
    runner->Input().Push(e);
  }
  // A tap: down in the next frame, up in the one after.
  void Tap() {
    Push(engine::InputEvent::Type::MouseDown);
    Push(engine::InputEvent::Type::MouseUp);
  }
  // Note loop restarts recorded so far: one each time a note is drawn.
  int LoopStarts() const {
    const auto& rec = runner->Mixer().Recorded();
    return static_cast<int>(std::count_if(rec.begin(), rec.end(), [](const auto& p) {
      return p.loop && p.clip.find("music_loop") != std::string::npos;
    }));
  }
  // A live view instance named after `path` (not on its way out).
  bool ViewUp(const std::string& path) const {
    engine::GameObject* go = runner->Engine().Find(path + "(Clone)");
    return go && !go->IsPendingDestroy();
  }

  // How the player plays one hammer bar: every nail struck, no tap at all,
  // or every nail struck and then a swing at nothing.
  enum class Bar { Clean, NoTaps, WrongTap };
  // Plays hammer bars until one ends; true when it ended within the time.
  // Checks on the way that no failure view ever opens and that each bar end
  // draws the next note once more at the end of the bar, also after a
  // cleared bar, whose note has drawn its successor already.
  bool PlayBar(Bar how) {
    striker->on = how != Bar::NoTaps;
    bool wrongTapped = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
      const bool wasHammer = HammerBar();
      const int loops = LoopStarts();
      // Judged well before the bar's end, after every nail is down.
      if (how == Bar::WrongTap && wasHammer && !wrongTapped && !Note()->IsAnyLife() && Note()->fPlayTime < 0.85f) {
        Tap();
        wrongTapped = true;
      }
      Frame();
      EXPECT_FALSE(tapsmith::ViewFailed::Is()) << "failures never end the tutorial";
      if (wasHammer && !HammerBar()) {
        EXPECT_EQ(LoopStarts() - loops, how == Bar::NoTaps ? 1 : 2) << "notes drawn at the bar's end";
        EXPECT_EQ(wrongTapped, how == Bar::WrongTap);
        return true;
      }
    }
    return false;
  }

  void AddStriker() { striker = runner->Engine().AddModule(std::make_unique<Striker>(runner->Input())); }

  Striker* striker = nullptr;
};

// ---------------------------------------------------------------- the hint

TEST_F(Tutorial, HintFreezesTheGameUntilALateReleaseAndItsSwingStrikesTheNail) {
  HammerBehaviour* hammer = HammerBehaviour::Get();
  ASSERT_NE(hammer, nullptr);
  EXPECT_FALSE(hammer->Enabled()) << "the hammer waits for the first hint";

  // A tap late in the nail bar swings nothing while the hammer is off.
  ASSERT_TRUE(StepUntil([] { return Note()->fDelay <= 0 && !HammerBar() && Note()->fPlayTime >= 0.8f; }, 600));
  Tap();
  runner->RunSeconds(0.2f);
  EXPECT_EQ(Failures(), 0);
  EXPECT_FALSE(hammer->Enabled());

  // The first nail within half the hit window brings the hint up.
  ASSERT_TRUE(StepUntil([] { return ViewTutorial::Is(); }, 600)) << runner->Summary();
  EXPECT_TRUE(HammerBar());
  NailBehaviour* nail = nullptr;
  for (const auto& n : Note()->Nails)
    if (n->hitRange && n->life) nail = n.get();
  ASSERT_NE(nail, nullptr);
  EXPECT_LE(nail->value, Note()->fPlayTime + Note()->fHitRange * 0.5f);
  Frame();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  const float frozenAt = Note()->fPlayTime;
  runner->Step(30);
  EXPECT_EQ(Note()->fPlayTime, frozenAt) << "the bar clock stands while the hint is up";

  // A release under 0.15 s of real time after it opened is ignored.
  Restart(false);
  ASSERT_TRUE(StepUntil([] { return ViewTutorial::Is(); }, 900));
  Push(engine::InputEvent::Type::MouseDown);
  Frame();
  Push(engine::InputEvent::Type::MouseUp);
  Frame();  // the release, about 0.03 s in
  EXPECT_TRUE(ViewTutorial::Is());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(HammerBehaviour::Get()->Enabled());
  runner->RunSeconds(0.15f);
  EXPECT_TRUE(ViewTutorial::Is()) << "held without a release";

  // A release past 0.15 s closes it; its forced swing is judged 0.1 s
  // later and strikes the nail the hint was for.
  for (const auto& n : Note()->Nails)
    if (n->hitRange && n->life) nail = n.get();
  const int score = tapsmith::PlayerController::Get()->nScore;
  Tap();
  Frame();
  Frame();
  EXPECT_FALSE(ViewTutorial::Is());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(HammerBehaviour::Get()->Enabled()) << "from now on the player's taps swing";
  EXPECT_TRUE(nail->life) << "judged 0.1 s after the swing";
  runner->RunSeconds(0.12f);
  EXPECT_FALSE(nail->life);
  EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, score + 1);
  EXPECT_EQ(Failures(), 0);
  EXPECT_FALSE(Stage()->bFailed);
}

// A swing late in a nail bar misses (phase END) while the bar still runs:
// the nails still to come pop up as in any nail bar, and no hint opens for
// one of them, nor does anything strike them, until the hammer bar.
TEST_F(Tutorial, AWrongTapInANailBarBringsNoHintForAHiddenNail) {
  AddStriker();
  ASSERT_TRUE(StepUntil([] { return HammerBehaviour::Get()->Enabled(); }, 60 * 10)) << "the first hint closed";
  // Its last nail pops up late, within reach of a swing at 0.78.
  NoteBehaviour* pinned = playtest::PinNote("TutorialTwoFour");
  ASSERT_NE(pinned, nullptr);
  ASSERT_TRUE(StepUntil([&] { return Note() == pinned && !HammerBar(); }, 60 * 10));
  striker->on = false;
  ASSERT_TRUE(StepUntil([] { return !HammerBar() && Note()->fPlayTime >= 0.78f; }, 60 * 10));
  const int score = tapsmith::PlayerController::Get()->nScore;
  Tap();
  runner->Step(10);
  Tap();
  while (!HammerBar()) {
    Frame();
    ASSERT_FALSE(ViewTutorial::Is()) << "a hint at " << Note()->fPlayTime << " of the nail bar";
    for (const auto& n : Note()->Nails) ASSERT_TRUE(n->life);
  }
  EXPECT_TRUE(Stage()->bFailed);
  EXPECT_GE(Failures(), 1);
  EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, score);
  for (const auto& n : Note()->Nails) EXPECT_TRUE(n->gameObject()->ActiveSelf()) << "every nail popped up";
  // The hammer bar brings the hint for its first nail.
  ASSERT_TRUE(StepUntil([] { return ViewTutorial::Is(); }, 60 * 2));
  EXPECT_TRUE(HammerBar());
}

// Every call opens a hint of its own; one late release closes them all.
TEST_F(Tutorial, EveryHintCallOpensAView) {
  ASSERT_TRUE(StepUntil([] { return ViewTutorial::Is(); }, 900)) << runner->Summary();
  ViewTutorial::ON();
  auto hints = [] {
    int n = 0;
    const engine::Transform* canvas = tapsmith::CInterface::GetCanvas()->Transform();
    for (int i = 0; i < canvas->ChildCount(); ++i) {
      const engine::GameObject* go = canvas->GetChild(i)->gameObject();
      if (go->GetComponent<ViewTutorial>() && !go->IsPendingDestroy()) ++n;
    }
    return n;
  };
  EXPECT_EQ(hints(), 2);
  runner->RunSeconds(0.2f);
  Tap();
  Frame();
  Frame();
  EXPECT_EQ(hints(), 0);
  EXPECT_FALSE(ViewTutorial::Is());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// On a phone the hint is let go by lifting the finger.
TEST_F(Tutorial, HintClosesWhenTheFirstTouchLifts) {
  ASSERT_TRUE(StepUntil([] { return ViewTutorial::Is(); }, 900)) << runner->Summary();
  engine::InputEvent e;
  e.type = engine::InputEvent::Type::TouchDown;
  e.position = {360, 400};
  runner->Input().Push(e);
  runner->RunSeconds(0.2f);
  EXPECT_TRUE(ViewTutorial::Is()) << "held down";
  e.type = engine::InputEvent::Type::TouchUp;
  runner->Input().Push(e);
  Frame();
  EXPECT_FALSE(ViewTutorial::Is());
  runner->RunSeconds(0.12f);
  EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, 1) << "the hint's swing struck its nail";
}

// ---------------------------------------------------------------- finishing

// With one note per level: the first (guided) bar only lifts the level; the
// first bar after it with every nail struck finishes, a swing at nothing
// among the strikes included (the next note is drawn, and starts clean,
// before the bar's end is judged); a bar with nails left does not, and the
// next clean one does.
TEST_F(Tutorial, FinishesOnTheFirstClearedBarPastTheFirstLevel) {
  struct Case {
    const char* name;
    Bar second;
    bool finishes;
  };
  const Case cases[] = {{"bar 2 cleared", Bar::Clean, true},
                        {"bar 2 nails left", Bar::NoTaps, false},
                        {"bar 2 cleared with a wrong tap", Bar::WrongTap, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(false);
    ASSERT_TRUE(StepUntil([] { return Stage() && Note(); }, 300));
    AddStriker();
    tapsmith::DifficultyBehaviour::Get()->Difficulties[0].nNoteCount = 1;
    Stage()->Difficulty.nNoteCount = 1;

    // Bar 2 is a note whose nails are all down by mid-bar, so a wrong tap
    // fits after them.
    ASSERT_NE(playtest::PinNote("TutorialOneTwo"), nullptr);
    ASSERT_TRUE(PlayBar(Bar::Clean));
    EXPECT_EQ(Stage()->nLevel, 1);
    EXPECT_EQ(Failures(), 0);
    EXPECT_FALSE(Done()) << "the bar that lifts the level does not finish";
    EXPECT_FALSE(ViewUp("StartCount"));

    const int score = tapsmith::PlayerController::Get()->nScore;
    ASSERT_TRUE(PlayBar(c.second));
    if (c.second == Bar::WrongTap) {
      EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, score + 2) << "both nails were struck";
      EXPECT_EQ(Failures(), 1) << "the swing after them found nothing";
    }
    if (!c.finishes) {
      EXPECT_GT(Failures(), 0);
      EXPECT_FALSE(Done());
      EXPECT_FALSE(CSceneChanger::IsRunning());
      EXPECT_EQ(Stage()->nLevel, 2) << "a failed note still counts";
      EXPECT_FALSE(Stage()->bFailed) << "the next note starts clean";
      ASSERT_TRUE(PlayBar(Bar::Clean));
    }
    EXPECT_TRUE(Done());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial"), 1);
    EXPECT_TRUE(ViewUp("StartCount"));
    EXPECT_TRUE(CSceneChanger::IsRunning()) << "the stage scene loads behind the transition";
    EXPECT_FALSE(ViewUp("DifficultyAlert")) << "one row: no speed-up is announced";
  }
}

// ---------------------------------------------------------------- end to end

TEST_F(Tutorial, FreshInstallPlaysTheTutorialIntoTheStage) {
  AddStriker();
  int hints = 0;
  bool hintWasUp = false;
  for (int frame = 0; frame < 60 * 60 && !Done(); ++frame) {
    Frame();
    if (ViewTutorial::Is() && !hintWasUp) {
      ++hints;
      EXPECT_EQ(Stage()->nLevel, 0) << "hints only at the first level";
    }
    hintWasUp = ViewTutorial::Is();
    ASSERT_FALSE(tapsmith::ViewFailed::Is());
  }
  ASSERT_TRUE(Done()) << runner->Summary();
  const int guided = tapsmith::DifficultyBehaviour::Get()->Difficulties[0].nNoteCount;
  EXPECT_GE(hints, 2 * guided) << "every nail of the guided notes";
  EXPECT_EQ(Stage()->nLevel, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial"), 1);
  EXPECT_TRUE(ViewUp("StartCount"));

  ASSERT_TRUE(Settle());
  EXPECT_EQ(runner->ActiveSceneName(), "Stage");
  EXPECT_FALSE(Loaded("Tutorial"));
  EXPECT_EQ(Stage(), nullptr);
  ASSERT_NE(tapsmith::NormalStageBehaviour::GetNormalStage(), nullptr);
  EXPECT_TRUE(ViewUp("StartCount")) << "the count-down runs over the stage's lead-in";
  EXPECT_TRUE(HammerBehaviour::Get()->Enabled());
  runner->RunSeconds(2.5f);
  EXPECT_FALSE(ViewUp("StartCount"));

  // The stage plays on: its first note is cleared.
  ASSERT_TRUE(StepUntil([] { return tapsmith::PlayerController::Get()->nScore >= 2; }, 60 * 12)) << runner->Summary();
  EXPECT_EQ(tapsmith::StageBehaviour::Get()->FailureCount(), 0);
  EXPECT_FALSE(ViewTutorial::Is());
}

}  // namespace
}  // namespace flowtest
