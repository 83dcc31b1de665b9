// The stage play driven headless: the real game on a fixed 60 Hz clock,
// taps pushed as pointer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runner/autoplay.h"
#include "runner/runner.h"
#include "content/stage_play.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "framework/camera_behaviour.h"
#include "framework/message_queue.h"
#include "framework/tracking_behaviour.h"
#include "meta/best_score_behaviour.h"
#include "meta/view_failed.h"
#include "pin_note.h"
#include "stage/difficulty_behaviour.h"
#include "stage/hammer_behaviour.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/note_controller.h"
#include "stage/player_controller.h"

namespace {

using tapsmith::eNotePhase;
using tapsmith::NailBehaviour;
using tapsmith::NoteBehaviour;

constexpr float kDt = 1.0f / 60.0f;

// ---------------------------------------------------------------- nails

// The nails a pattern builds, on a bare note in an engine of its own.
TEST(NailLayout, PatternsBuildNailsInTheMiddleOfTheirSubSlots) {
  struct Case {
    const char* pattern;
    std::vector<float> values;
  };
  const Case cases[] = {
      {"x x. xx .", {0.125f, 0.3125f, 0.5625f, 0.6875f}},
      {"xxx", {1 / 6.0f, 0.5f, 5 / 6.0f}},
      {"x . x .", {0.125f, 0.625f}},
      {". .", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    engine::EngineConfig config;
    config.memoryPrefs = true;
    engine::Engine e(config);
    auto* go = engine::GameObject::Create("Note");
    go->transform()->SetLocalScale({4, 1, 1});
    // The template is in place before the note wakes.
    auto* nail = engine::GameObject::Create("Nail", go->transform());
    nail->transform()->SetLocalPosition({0, NoteBehaviour::kNailStandY, 0});
    nail->AddComponent<NailBehaviour>();
    auto* note = go->AddComponent<NoteBehaviour>();
    note->Beats = content::ParsePattern(c.pattern);
    e.Step(kDt);
    ASSERT_EQ(note->Nails.size(), c.values.size());
    for (size_t i = 0; i < c.values.size(); ++i) {
      NailBehaviour* n = note->Nails[i].get();
      EXPECT_FLOAT_EQ(n->value, c.values[i]);
      EXPECT_FLOAT_EQ(n->transform()->LocalPosition().x, 0.5f - c.values[i]);
      EXPECT_FLOAT_EQ(n->transform()->LocalPosition().y, NoteBehaviour::kNailStandY);
      EXPECT_FALSE(n->gameObject()->ActiveSelf()) << "nails wait hidden for their beat";
    }
    EXPECT_FALSE(nail->ActiveSelf()) << "the template is hidden";
  }
}

// ---------------------------------------------------------------- the stage

class Stage : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<runner::GameRunner>();
    engine::PlayerPrefs::SetInt("Tutorial", 1);  // straight to the stage
    StepUntil([] { return NoteBehaviour::Get() != nullptr; }, 600);
    ASSERT_NE(NoteBehaviour::Get(), nullptr) << run->Summary();
  }

  NoteBehaviour* Note() const { return NoteBehaviour::Get(); }
  tapsmith::NormalStageBehaviour* Normal() const { return tapsmith::NormalStageBehaviour::GetNormalStage(); }
  int Failures() const { return tapsmith::StageBehaviour::Get()->FailureCount(); }

  // Steps until `done` holds (checked before every frame); false on timeout.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      run->Step(1, kDt);
    }
    return done();
  }
  // Steps until the current note is in `phase` with its clock at `at` or
  // past it.
  bool StepTo(eNotePhase phase, float at) {
    return StepUntil([&] { return Note() && Note()->fDelay <= 0 && Note()->ePhase == phase && Note()->fPlayTime >= at; },
                     2000);
  }
  // A tap seen by the next frame.
  void Tap() {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::MouseDown;
    run->Input().Push(e);
    e.type = engine::InputEvent::Type::MouseUp;
    run->Input().Push(e);
  }
  int Plays(const std::string& clip) const {
    const auto& rec = run->Mixer().Recorded();
    return static_cast<int>(std::count_if(rec.begin(), rec.end(), [&](const auto& p) {
      return p.clip.find(clip) != std::string::npos;
    }));
  }
  int LiveNamed(const std::string& prefix) const {
    int n = 0;
    for (engine::GameObject* go : run->Engine().LiveObjects())
      if (go->Name().rfind(prefix, 0) == 0 && !go->IsPendingDestroy()) ++n;
    return n;
  }

  std::unique_ptr<runner::GameRunner> run;
};

TEST_F(Stage, SceneStartsWithOneNoteShownAfterALeadInAndTheCameraOnIt) {
  NoteBehaviour* note = Note();
  int shown = 0;
  for (const auto& n : *tapsmith::NoteController::GetNotes()) shown += n->gameObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_GT(note->fDelay, 0.0f) << "the first note opens with a one-bar lead-in";
  EXPECT_NEAR(note->transform()->Position().x, -1.5f * content::kBarWidth, 0.1f);
  EXPECT_EQ(note->nDifficulty, 0) << "level 0 picks grade 0 only";
  // The play camera follows the note: it stands over it, frame after frame.
  tapsmith::CameraBehaviour* camera = tapsmith::CMainCamera::GetCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->Tracking()->Is());
  EXPECT_EQ(camera->Tracking()->m_target.get(), note->transform());
  for (int frame = 0; frame < 3; ++frame) {
    run->Step(1, kDt);
    const glm::vec3 at = camera->Transform()->Position();
    EXPECT_NEAR(at.x, note->transform()->Position().x, 1e-4f) << frame;
    EXPECT_NEAR(at.y, note->transform()->Position().y, 1e-4f) << frame;
  }
}

TEST_F(Stage, MetronomeTicksFourTimesABarAtFixedPositionsAndRestsInTheLeadIn) {
  NoteBehaviour* note = Note();
  std::vector<float> ticks;
  float lastBeat = note->fBeatTime;
  const float step = kDt / content::kBarSeconds;
  // The lead-in, then the nail bar and the hammer bar.
  for (int i = 0; i < 600 && note->ePhase != eNotePhase::HAMMER; ++i) {
    bool leadIn = note->fDelay > 0;
    run->Step(1, kDt);
    if (note->fBeatTime > lastBeat) {
      EXPECT_FALSE(leadIn) << "no tick during the lead-in";
      ticks.push_back(note->fPlayTime);
    }
    lastBeat = note->fBeatTime;
  }
  ASSERT_EQ(ticks.size(), 4u);
  const float expected[] = {0.1f, 0.35f, 0.6f, 0.85f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(ticks[i] + 1e-4f, expected[i]);
    EXPECT_LT(ticks[i], expected[i] + step + 1e-4f);
  }
  EXPECT_EQ(Plays("metronome"), 4);
}

// The judgement at a chosen clock, called as the queue would call it.
TEST_F(Stage, HitWindowIsStrictlyNarrowerThanItsHalfWidth) {
  ASSERT_TRUE(StepTo(eNotePhase::HAMMER, 0.0f));
  NoteBehaviour* note = Note();
  NailBehaviour* nail = note->Nails.front().get();
  // 0.25 and 0.25 +- 0.15 make the distance exactly the half-width in floats.
  nail->value = 0.25f;
  struct Case {
    float offset;
    bool hit;
  };
  for (Case c : {Case{0.15f, false}, Case{-0.15f, false}, Case{0.149f, true}, Case{-0.149f, true}}) {
    SCOPED_TRACE(c.offset);
    nail->pass = false;
    nail->life = true;
    note->ePhase = eNotePhase::HAMMER;
    note->fPlayTime = nail->value + c.offset;
    if (!c.hit) {
      ASSERT_EQ(std::fabs(nail->value - note->fPlayTime), note->fHitRange);
    }
    int score = tapsmith::PlayerController::Get()->nScore;
    int failures = Failures();
    note->funcHammer(nullptr, nullptr);
    EXPECT_EQ(!nail->life, c.hit);
    EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, score + (c.hit ? 1 : 0));
    EXPECT_EQ(Failures(), failures + (c.hit ? 0 : 1));
  }
}

TEST_F(Stage, TapGateAndJudgementTiming) {
  NoteBehaviour* note = Note();
  // Early in a nail bar a tap does nothing.
  ASSERT_TRUE(StepTo(eNotePhase::NOTHING, 0.5f));
  Tap();
  run->Step(1, kDt);
  EXPECT_FALSE(tapsmith::CSchedule::Is(engine::Callback::Of(note, &NoteBehaviour::funcHammer), nullptr, nullptr));
  // Two taps 0.05 s apart in the hammer bar: one judgement, 0.1 s after the second.
  ASSERT_TRUE(StepTo(eNotePhase::HAMMER, 0.3f));
  int hammers = Plays("hammer_hit");
  Tap();
  run->Step(3, kDt);
  Tap();
  run->Step(1, kDt);
  const double second = engine::Time::Now();
  int frames = 0;
  while (Plays("hammer_hit") == hammers && frames < 60) {
    run->Step(1, kDt);
    ++frames;
  }
  EXPECT_EQ(Plays("hammer_hit"), hammers + 1);
  EXPECT_NEAR(engine::Time::Now() - second, 0.1, 1.5 * kDt);
  run->Step(20, kDt);
  EXPECT_EQ(Plays("hammer_hit"), hammers + 1) << "the first swing's judgement was replaced";
}

// A swing allowed in the last quarter of a nail bar but judged before the
// hammer bar begins finds no nail, even one whose beat is near.
TEST_F(Stage, SwingJudgedInsideTheNailBarStrikesNothing) {
  NoteBehaviour* note = Note();
  ASSERT_TRUE(StepTo(eNotePhase::NOTHING, 0.76f));
  int failures = Failures();
  Tap();
  ASSERT_TRUE(StepUntil([&] { return Failures() > failures; }, 30));
  EXPECT_GT(note->fPlayTime, 0.76f) << "judged while the nail bar ran";
  for (const auto& n : note->Nails) EXPECT_TRUE(n->life) << "no unseen nail was struck";
  EXPECT_EQ(LiveNamed("MissEffect"), 1);
}

// A swing late in a nail bar misses and sets the phase to END while the
// nail bar still runs; a second swing then must not strike a nail that
// has not popped up, nor score, nor store a best.
TEST_F(Stage, NailsNotYetUpAreNeverStruckWhateverThePhase) {
  const char* const names[] = {"Four", "Push", "Sixteenths"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    if (name != names[0]) {
      run.reset();
      SetUp();
    }
    NoteBehaviour* note = playtest::PinNote(name);
    ASSERT_NE(note, nullptr);
    tapsmith::NoteController::Get()->Random(false);
    run->Step(1, kDt);  // the note starts: its nails are built
    ASSERT_EQ(Note(), note);
    ASSERT_TRUE(StepUntil([&] { return !note->IsHammerBar() && note->fPlayTime >= 0.78f; }, 600));
    bool hiddenInReach = false;
    for (const auto& n : note->Nails)
      hiddenInReach |= !n->gameObject()->ActiveSelf() && n->value - note->fPlayTime < note->fHitRange;
    ASSERT_TRUE(hiddenInReach) << "the note has a hidden nail within reach of the swings";
    Tap();
    run->Step(10, kDt);
    Tap();
    ASSERT_TRUE(StepUntil([] { return tapsmith::ViewFailed::Is(); }, 180));
    run->Step(1, kDt);  // the view fills in its texts
    EXPECT_EQ(Failures(), 2) << "both swings found nothing";
    for (const auto& n : note->Nails) {
      EXPECT_TRUE(n->life) << n->value;
      EXPECT_FALSE(n->hitRange) << "no cue for a nail in a nail bar";
    }
    EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, 0);
    EXPECT_EQ(tapsmith::ViewFailed::This->m_score->text, " SCORE : 0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(tapsmith::BestScoreBehaviour::kKey, 0), 0);
  }
}

// On a phone the first touch is the pointer that swings; a platform that
// also makes a mouse event from the touch still gives a single swing, so
// the judgement comes at the same frame as for the touch alone.
TEST_F(Stage, ATouchSwingsTheHammerOnce) {
  using Type = engine::InputEvent::Type;
  enum class Extra { None, MouseWithIt, MouseAFrameBehind };
  std::vector<double> judgedAfter;
  for (Extra extra : {Extra::None, Extra::MouseWithIt, Extra::MouseAFrameBehind}) {
    SCOPED_TRACE(static_cast<int>(extra));
    run.reset();
    SetUp();
    NoteBehaviour* note = playtest::PinNote("Four");
    ASSERT_NE(note, nullptr);
    tapsmith::NoteController::Get()->Random(false);
    run->Step(1, kDt);  // the note starts: its nails are built
    NailBehaviour* nail = note->Nails.front().get();
    // The judgement, 0.1 s after the swing, falls on the nail's beat.
    const float lead = NoteBehaviour::kJudgeDelay * note->fSpeed;
    ASSERT_TRUE(StepUntil([&] { return note->IsHammerBar() && note->fPlayTime >= nail->value - lead - kDt * note->fSpeed; },
                          600));
    const auto push = [&](Type type) {
      engine::InputEvent e;
      e.type = type;
      e.position = {300, 300};
      run->Input().Push(e);
    };
    const int hammers = Plays("hammer_hit");
    push(Type::TouchDown);
    if (extra == Extra::MouseWithIt) push(Type::MouseDown);
    const double touched = engine::Time::UnscaledNow();
    run->Step(1, kDt);
    if (extra == Extra::MouseAFrameBehind) push(Type::MouseDown);
    push(Type::TouchUp);
    if (extra != Extra::None) push(Type::MouseUp);
    ASSERT_TRUE(StepUntil([&] { return Plays("hammer_hit") > hammers; }, 30));
    judgedAfter.push_back(engine::Time::UnscaledNow() - touched);
    run->Step(20, kDt);
    EXPECT_EQ(Plays("hammer_hit"), hammers + 1);
    EXPECT_FALSE(nail->life) << "struck";
    EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, 1);
    EXPECT_EQ(Failures(), 0);
  }
  EXPECT_DOUBLE_EQ(judgedAfter[1], judgedAfter[0]);
  EXPECT_DOUBLE_EQ(judgedAfter[2], judgedAfter[0]);
}

TEST_F(Stage, JudgementForAReplacedNoteIsDropped) {
  ASSERT_TRUE(StepTo(eNotePhase::HAMMER, 0.2f));
  NoteBehaviour* old = Note();
  Tap();
  run->Step(1, kDt);
  int failures = Failures();
  int hammers = Plays("hammer_hit");
  tapsmith::NoteController::Get()->Random(false);
  run->Step(30, kDt);
  EXPECT_FALSE(tapsmith::CSchedule::Is(engine::Callback::Of(old, &NoteBehaviour::funcHammer), nullptr, nullptr));
  EXPECT_EQ(Plays("hammer_hit"), hammers);
  EXPECT_EQ(Failures(), failures);
}

// The three ways to fail, and the bar that completes.
TEST_F(Stage, EndOfHammerBarOutcomes) {
  enum class Way { AllStruck, NailLeftStanding, SwingWithoutNail, NailPassed };
  for (Way way : {Way::AllStruck, Way::NailLeftStanding, Way::SwingWithoutNail, Way::NailPassed}) {
    SCOPED_TRACE(static_cast<int>(way));
    if (way != Way::AllStruck) {
      // A failure freezes the game behind the failure view: each case
      // starts from a fresh game.
      run.reset();
      SetUp();
    }
    ASSERT_TRUE(StepTo(eNotePhase::HAMMER, 0.0f));
    NoteBehaviour* note = Note();
    const int failures = Failures();
    const int index = Normal()->nNoteIndex + Normal()->nLevel * 3;
    // Everything but the first nail is struck out of play beforehand.
    for (size_t i = 1; i < note->Nails.size(); ++i) {
      note->Nails[i]->pass = true;
      note->Nails[i]->life = false;
    }
    NailBehaviour* nail = note->Nails.front().get();
    if (way == Way::AllStruck || way == Way::NailLeftStanding) {
      // Out of reach of the in-bar miss check: only the bar's end judges it.
      nail->value = 0.95f;
      if (way == Way::AllStruck) {
        nail->pass = true;
        nail->life = false;
      }
    } else if (way == Way::NailPassed) {
      // Left alone, the nail fails in the first frame whose clock is more
      // than the window past it, not a frame later.
      const float due = nail->value + note->fHitRange;
      float before = note->fPlayTime;
      ASSERT_TRUE(StepUntil([&] {
        if (Failures() > failures) return true;
        before = note->fPlayTime;
        return false;
      }, 400));
      EXPECT_GT(note->fPlayTime, due);
      EXPECT_LE(before, due) << "the frame before the failure was still inside the window";
    } else if (way == Way::SwingWithoutNail) {
      nail->value = 0.9f;
      nail->pass = true;  // struck already: the swing at 0.3 finds nothing
      nail->life = false;
      ASSERT_TRUE(StepTo(eNotePhase::HAMMER, 0.3f));
      Tap();
      ASSERT_TRUE(StepUntil([&] { return Failures() > failures; }, 30));
      EXPECT_EQ(note->ePhase, eNotePhase::END);
    }
    if (way == Way::SwingWithoutNail || way == Way::NailPassed) {
      // A failure inside the bar freezes the note at once, ahead of the
      // failure view: the bar goes no further.
      EXPECT_EQ(Failures(), failures + 1);
      EXPECT_FALSE(note->Enabled());
      EXPECT_EQ(LiveNamed("MissEffect"), 1);
      continue;
    }
    // Until the bar's end: the clock wraps or another note begins.
    float clock = note->fPlayTime;
    ASSERT_TRUE(StepUntil([&] {
      bool ended = Note() != note || Note()->fPlayTime < clock;
      clock = Note()->fPlayTime;
      return ended;
    }, 400));
    if (way == Way::AllStruck) {
      EXPECT_EQ(Failures(), failures);
      EXPECT_EQ(Note()->ePhase, eNotePhase::NOTHING) << "the next note began";
    } else {
      EXPECT_EQ(Failures(), failures + 1);
      EXPECT_EQ(LiveNamed("MissEffect"), 1) << "the hammer shows the miss at its hit point";
    }
    EXPECT_EQ(Normal()->nNoteIndex + Normal()->nLevel * 3, index + 1) << "every hammer bar counts as a note";
  }
}

TEST_F(Stage, HalfWindowCueOncePerNailPerBar) {
  ASSERT_TRUE(StepTo(eNotePhase::HAMMER, 0.0f));
  NoteBehaviour* note = Note();
  NailBehaviour* nail = note->Nails.front().get();
  float cuedAt = -1;
  int cues = 0;
  while (note->ePhase == eNotePhase::HAMMER && note->fPlayTime < nail->value + 0.2f) {
    bool before = nail->hitRange;
    run->Step(1, kDt);
    if (nail->hitRange && !before) {
      ++cues;
      cuedAt = note->fPlayTime;
    }
  }
  EXPECT_EQ(cues, 1);
  EXPECT_GE(cuedAt + 1e-4f, nail->value - 0.075f);
  EXPECT_LT(cuedAt, nail->value - 0.075f + kDt / content::kBarSeconds + 1e-4f);
}

// ---------------------------------------------------------------- levels

TEST_F(Stage, PerfectPlayClearsNotesWhileLevelAndSpeedRise) {
  auto* autoplay = run->Engine().AddModule(std::make_unique<runner::Autoplay>(run->Input(), 1.0f, 7));
  const auto table = content::DifficultyTable();
  int alerts = 0, lastRow = 0;
  const int seenAlerts = LiveNamed("DifficultyAlert");
  EXPECT_EQ(seenAlerts, 0) << "no alert at level 0";
  int completed = 0;
  NoteBehaviour* last = Note();
  bool lastHammerBar = last->IsHammerBar();
  for (int frame = 0; frame < 60 * 60 * 4 && completed < 30; ++frame) {
    int alive = LiveNamed("DifficultyAlert");
    // The next note is drawn before the bar's count moves the level on.
    const glm::vec2 range = Normal()->Difficulty.NoteDifficultyRange;
    run->Step(1, kDt);
    if (LiveNamed("DifficultyAlert") > alive) ++alerts;
    NoteBehaviour* note = Note();
    if (lastHammerBar && (note != last || !note->IsHammerBar())) {
      ++completed;
      EXPECT_GE(note->nDifficulty, range.x);
      EXPECT_LE(note->nDifficulty, range.y);
      auto* stage = Normal();
      const auto* row = tapsmith::DifficultyBehaviour::Get()->GetDifficulty(stage->nLevel);
      EXPECT_FLOAT_EQ(engine::Time::TimeScale(), row->fSpeed);
      int rowIndex = tapsmith::DifficultyBehaviour::Get()->GetDifficultyIndex(stage->nLevel);
      EXPECT_EQ(alerts, rowIndex) << "one alert per new row";
      lastRow = rowIndex;
    }
    last = note;
    lastHammerBar = note->IsHammerBar();
  }
  EXPECT_EQ(completed, 30);
  EXPECT_EQ(Failures(), 0);
  EXPECT_EQ(Normal()->nLevel, 10);
  EXPECT_EQ(Normal()->nMaxLevel, 10);
  EXPECT_EQ(lastRow, static_cast<int>(table.size()) - 1);
  EXPECT_EQ(alerts, static_cast<int>(table.size()) - 1) << "rows past the last announce nothing";
  EXPECT_GT(tapsmith::PlayerController::Get()->nScore, 60);
  EXPECT_GT(autoplay->Taps(), 60);
  EXPECT_NE(run->Summary().find(" level=10 failures=0"), std::string::npos) << run->Summary();
}

TEST_F(Stage, CarelessPlayFails) {
  run->Engine().AddModule(std::make_unique<runner::Autoplay>(run->Input(), 0.0f, 3));
  run->RunSeconds(20.0f, kDt);
  EXPECT_GT(Failures(), 0);
}

// Rows chosen to show the rule: A (2 notes, speed 1) then B (2 notes, 1.2).
TEST_F(Stage, DifficultyRowsAdoptedOnlyWhenNew) {
  auto* table = tapsmith::DifficultyBehaviour::Get();
  table->Difficulties = {{0, 2, 1.0f, {0, 0}}, {1, 2, 1.2f, {0, 0}}};
  auto* stage = Normal();
  stage->Reset();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  run->Step(1, kDt);
  EXPECT_EQ(LiveNamed("DifficultyAlert"), 0) << "level 0 is adopted without an announcement";
  stage->NoteComplete();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  stage->NoteComplete();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.2f);
  run->Step(1, kDt);
  EXPECT_EQ(LiveNamed("DifficultyAlert"), 1);
  stage->NoteComplete();
  stage->NoteComplete();
  run->Step(1, kDt);
  EXPECT_EQ(LiveNamed("DifficultyAlert"), 1) << "the last row is not announced again";
  EXPECT_EQ(stage->nLevel, 2);
  EXPECT_EQ(stage->nMaxLevel, 2);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.2f);
  // Reset goes back to row 0 and its speed, again without an alert.
  stage->Reset();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(Stage, NextNoteWithinTheRangeAndFallbackAfterRejectedDraws) {
  auto* stage = Normal();
  struct Case {
    glm::vec2 range;
    int lo, hi;
  };
  for (Case c : {Case{{0, 0}, 0, 0}, Case{{1, 2}, 1, 2}, Case{{2, 2}, 2, 2}, Case{{1.5f, 2.5f}, 2, 2}}) {
    stage->Difficulty.NoteDifficultyRange = c.range;
    for (int i = 0; i < 50; ++i) {
      NoteBehaviour* n = stage->RandomNote();
      ASSERT_NE(n, nullptr);
      EXPECT_GE(n->nDifficulty, c.lo);
      EXPECT_LE(n->nDifficulty, c.hi);
    }
  }
  // No note of grade 7: still a note, from the uniform fallback draw.
  stage->Difficulty.NoteDifficultyRange = {7, 7};
  EXPECT_NE(stage->RandomNote(), nullptr);
}

}  // namespace
