// Screens over a running stage, on the real game driven headless with a
// fixed local clock and taps on the screens' controls: a tap meant for a
// screen never swings the hammer, the play waits under a screen and goes on
// when the last one closes, and the menu's buttons open their screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "framework/camera_behaviour.h"
#include "framework/canvas_behaviour.h"
#include "framework/input.h"
#include "framework/message_queue.h"
#include "framework/play_hold_behaviour.h"
#include "meta/best_score_behaviour.h"
#include "meta/button_roulette.h"
#include "meta/config_option.h"
#include "meta/interface_event_listener.h"
#include "meta/offline_reward.h"
#include "meta/reward_fixture.h"
#include "meta/roulette_reward.h"
#include "meta/roulette_reward_section.h"
#include "meta/view_config.h"
#include "stage/hammer_behaviour.h"
#include "stage/screen_alert.h"
#include "stage/view_tutorial.h"

namespace {

using namespace std::chrono_literals;
using tapsmith::NoteBehaviour;
using tapsmith::RouletteReward;

class ScreensOverPlay : public rewardtest::RewardTest {
 protected:
  // A new run into the stage with the play left running; returns once a
  // note is current.
  void Start(const std::function<void()>& prepare = [] {}) {
    Restart(true);
    clock = runner->Engine().AddModule(std::make_unique<tapsmith::LocalClock>(rewardtest::Noon()));
    prepare();
    ASSERT_TRUE(Settle()) << runner->Summary();
    ASSERT_TRUE(StepUntil([] { return Note() != nullptr; }, 600));
  }
  // Steps until the current note's hammer bar is a little way in: a swing
  // now strikes nothing and fails the run.
  bool IntoHammerBar() {
    return StepUntil([] { return Note() && Note()->ePhase == tapsmith::eNotePhase::HAMMER && Note()->fPlayTime >= 0.02f; },
                     2000);
  }
  static engine::GameObject* Menu(const char* name) {
    engine::Transform* t = tapsmith::CInterface::GetCanvas()->Transform()->Find(std::string("SafeArea/Menu/") + name);
    return t ? t->gameObject() : nullptr;
  }
  static engine::GameObject* Child(engine::Component* view, const char* path) {
    engine::Transform* t = view ? view->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // A press and release on a control, both seen (two frames).
  void Press(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    TapOn(go);
    runner->Step(2);
  }
  // The same with a finger (the first touch is the primary pointer).
  void Touch(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    glm::vec3 corners[4];
    go->rectTransform()->GetWorldCorners(corners);
    engine::InputEvent e;
    e.index = 3;
    e.position = engine::Canvas::Of(go)->RootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    e.type = engine::InputEvent::Type::TouchDown;
    runner->Input().Push(e);
    e.type = engine::InputEvent::Type::TouchUp;
    runner->Input().Push(e);
    runner->Step(2);
  }
  // Frames of play stepped by PlayStep: the frames the hold let run (it is
  // taken and let go at a frame's end).
  int played = 0;
  void PlayStep() {
    played += tapsmith::PlayHoldBehaviour::IsHeld() ? 0 : 1;
    runner->Step(1);
  }
  static tapsmith::ViewConfig* Settings() { return engine::Engine::Current().FindObjectOfType<tapsmith::ViewConfig>(); }
  // The gear opens the settings; they stay open `frames` frames, `under`
  // looks at the play under them, and Escape (pressed and released, a
  // frame each) closes them.
  void PauseUnderSettings(int frames, const std::function<void()>& under) {
    TapOn(Menu("Settings"));
    for (int i = 0; i < frames; ++i) PlayStep();
    EXPECT_NE(Settings(), nullptr);
    EXPECT_TRUE(tapsmith::PlayHoldBehaviour::IsHeld());
    under();
    engine::InputEvent e;
    e.key = engine::Key::Escape;
    e.type = engine::InputEvent::Type::KeyDown;
    runner->Input().Push(e);
    PlayStep();
    e.type = engine::InputEvent::Type::KeyUp;
    runner->Input().Push(e);
    PlayStep();
    EXPECT_EQ(Settings(), nullptr);
  }
  static bool Swung() {
    NoteBehaviour* note = Note();
    return note && tapsmith::CSchedule::Is(engine::Callback::Of(note, &NoteBehaviour::funcHammer), nullptr, nullptr);
  }
  // The note's clock, whichever part of its bar or lead-in runs.
  static float Progress() { return Note() ? Note()->fPlayTime - Note()->fDelay : 0.0f; }
  int Plays(const std::string& clip) const {
    const auto& rec = runner->Mixer().Recorded();
    return static_cast<int>(
        std::count_if(rec.begin(), rec.end(), [&](const auto& p) { return p.clip.find(clip) != std::string::npos; }));
  }
  // Checks that the play stands still for `frames` frames with no failure.
  void ExpectHeld(int frames) {
    const float at = Progress();
    const int failures = Failures();
    runner->Step(frames);
    EXPECT_FLOAT_EQ(Progress(), at) << "the note waits under the screen";
    EXPECT_EQ(Failures(), failures);
    EXPECT_FALSE(tapsmith::ViewFailed::Is());
  }
  // Checks that the play goes on at the difficulty row's speed.
  void ExpectRunning() {
    const float at = Progress();
    runner->Step(3);
    EXPECT_GT(Progress(), at) << "the play goes on";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), Normal()->Difficulty.fSpeed);
  }
};

// The start-up offer over a fresh stage: left open for 20 s nothing fails,
// and claiming it neither swings the hammer nor fails the run.
TEST_F(ScreensOverPlay, TheOfferWaitsOverTheStageAndItsClaimSwingsNothing) {
  Start([] { StampAgo(tapsmith::OfflineReward::kKey, 72h); });
  ASSERT_TRUE(tapsmith::OfflineReward::Is());
  ExpectHeld(20 * 60);
  // The stage came in under the offer: its pieces are held too.
  auto hammerSpeed = [] { return tapsmith::HammerBehaviour::Get()->GetComponentInChildren<engine::Animator>()->speed; };
  EXPECT_EQ(hammerSpeed(), 0.0f);
  tapsmith::OfflineReward* offer = tapsmith::OfflineReward::This.get();
  Press(offer->m_buttonPick->gameObject());
  EXPECT_FALSE(Swung());
  ASSERT_TRUE(Land());
  EXPECT_EQ(Gold(), 500);
  ASSERT_TRUE(StepUntil([] { return !tapsmith::OfflineReward::Is(); }, 120));
  EXPECT_EQ(Failures(), 0);
  ExpectRunning();
  EXPECT_EQ(hammerSpeed(), 1.0f);
}

// Mid-run, in the hammer bar (where a stray swing fails the run at once):
// the gear opens the settings, every press on the view belongs to it, the
// play waits, and closing the view lets it go on.
TEST_F(ScreensOverPlay, SettingsOpenAndCloseMidRunWithoutAFailure) {
  Start();
  ASSERT_TRUE(IntoHammerBar());
  const int clicks = Plays("Sounds/button");
  Press(Menu("Settings"));
  tapsmith::ViewConfig* config = engine::Engine::Current().FindObjectOfType<tapsmith::ViewConfig>();
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(Swung()) << "the gear's press is the gear's";
  EXPECT_EQ(Plays("Sounds/button"), clicks + 1) << "the gear clicks like every button";
  ExpectHeld(120);
  // The card, its toggles and the dimmed rest of the screen.
  for (const char* path : {"Card", "Card/NotSound/Toggle", "Card/NotSound/Toggle"}) {
    Press(Child(config, path));
    EXPECT_FALSE(Swung()) << path;
  }
  Tap({360.0f, 60.0f});
  runner->Step(2);
  EXPECT_FALSE(Swung()) << "the dimmed panel";

  ExpectHeld(30);
  Press(Child(config, "Card/Close"));
  ASSERT_TRUE(StepUntil([] { return engine::Engine::Current().FindObjectOfType<tapsmith::ViewConfig>() == nullptr; }, 5));
  EXPECT_EQ(Failures(), 0);
  ExpectRunning();
}

// A screen over the play that covers only part of it (a card with nothing
// behind it to catch taps): a tap beside the card is still the screen's
// while it is open, not a swing; once it closes, the same tap swings.
TEST_F(ScreensOverPlay, ATapBesideAHoldingScreensPanelsSwingsNothing) {
  Start();
  engine::Resources::RegisterTemplate("Tests/Card", [] {
    engine::GameObject* root = engine::GameObject::CreateUI("Card");
    root->rectTransform()->sizeDelta = {300.0f, 200.0f};
    root->AddComponent<engine::Image>();
    root->AddComponent<tapsmith::ViewBehaviour>();
    return root;
  });
  ASSERT_TRUE(IntoHammerBar());
  engine::Transform* card = tapsmith::CInterface::Create("Tests/Card");
  ASSERT_NE(card, nullptr);
  runner->Step(1);
  const glm::vec2 beside{40.0f, 40.0f};  // far from the card in the middle
  ASSERT_EQ(tapsmith::CanvasBehaviour::Pick(beside.x, beside.y), nullptr) << "nothing of any screen is under the tap";
  Tap(beside);
  runner->Step(2);
  EXPECT_FALSE(Swung());
  ExpectHeld(10);
  card->gameObject()->GetComponent<tapsmith::ViewBehaviour>()->Release();
  runner->Step(1);
  Tap(beside);
  runner->Step(1);
  EXPECT_TRUE(Swung()) << "with the screen closed the same tap swings";
}

// The whole play holds under the settings: opened at a moment of play and
// closed four seconds later, the frames that follow are those of a run
// that never paused, at the same moment of play: the same pixels, bar
// clock, camera and score.
TEST_F(ScreensOverPlay, AfterAPauseThePlayIsThatOfUnpausedPlayShiftedByThePause) {
  struct Moment {
    const char* name;
    std::function<bool()> reach;  // steps to it (and plays there)
  };
  const Moment moments[] = {
      // The camera glides to the hammer, the hand taps the nails in.
      {"0.4 into a nail bar",
       [this] {
         return StepUntil([] { return Note() && Note()->fDelay <= 0 && !Note()->IsHammerBar() &&
                                        Note()->fPlayTime >= 0.4f; },
                            2000);
       }},
      // A swing on the first nail: the hammer swings, its judgement waits
      // in the queue, the hit effect and the score come after.
      {"just after a swing in a hammer bar",
       [this] {
         if (!StepUntil([] { return Note() && Note()->IsHammerBar() && !Note()->Nails.empty() &&
                                      Note()->fPlayTime + 0.1f * Note()->fSpeed >= Note()->Nails[0]->value; },
                          3000))
           return false;
         Tap();
         runner->Step(2);
         return Swung();
       }},
  };
  struct Run {
    std::vector<uint8_t> pixels;
    float clock = 0, cameraX = 0, cameraSize = 0;
    int score = 0;
  };
  // From the moment: with `pause`, the gear is tapped, the view left open
  // for `pause` frames and closed with Escape; then frames are stepped
  // until `ran` frames of play (frames not held) have run.
  auto play = [&](const Moment& moment, int pause, int ran) {
    Run r;
    Start();
    EXPECT_TRUE(moment.reach()) << runner->Summary();
    played = 0;
    if (pause > 0) PauseUnderSettings(pause, [] {});
    while (played < ran) PlayStep();
    EXPECT_FALSE(tapsmith::PlayHoldBehaviour::IsHeld());
    r.clock = Note()->fPlayTime;
    r.score = Player()->nScore;
    tapsmith::CameraBehaviour* camera = tapsmith::CMainCamera::GetCamera();
    r.cameraX = camera->m_cameraTransform->Position().x;
    r.cameraSize = camera->m_camera->orthographicSize;
    r.pixels = runner->Render().CaptureFrame()->Pixels();
    return r;
  };
  for (const Moment& moment : moments)
    for (int ran : {3, 20, 60}) {
      SCOPED_TRACE(std::string(moment.name) + ", " + std::to_string(ran) + " frames on");
      const Run unpaused = play(moment, 0, ran);
      const Run paused = play(moment, 240, ran);
      EXPECT_EQ(paused.clock, unpaused.clock);
      EXPECT_EQ(paused.cameraX, unpaused.cameraX);
      EXPECT_EQ(paused.cameraSize, unpaused.cameraSize);
      EXPECT_EQ(paused.score, unpaused.score);
      ASSERT_EQ(paused.pixels.size(), unpaused.pixels.size());
      size_t differ = 0;
      for (size_t i = 0; i < paused.pixels.size(); ++i) differ += paused.pixels[i] != unpaused.pixels[i];
      EXPECT_EQ(differ, 0u) << "bytes of the frame that differ";
      EXPECT_EQ(Failures(), 0);
    }
}

// A failure, then the settings before its view is up: the failure view
// waits with the play and opens as many frames of play after the failure
// as without the pause.
TEST_F(ScreensOverPlay, TheFailureViewWaitsWithThePlayUnderAScreen) {
  auto framesToFailureView = [&](bool pause) {
    Start();
    EXPECT_TRUE(SwingAtNothing()) << runner->Summary();
    played = 0;
    for (int i = 0; i < 20; ++i) PlayStep();
    if (pause) PauseUnderSettings(180, [] { EXPECT_FALSE(tapsmith::ViewFailed::Is()) << "not under the screen"; });
    for (int i = 0; i < 600 && !tapsmith::ViewFailed::Is(); ++i) PlayStep();
    EXPECT_TRUE(tapsmith::ViewFailed::Is());
    return played;
  };
  const int unpaused = framesToFailureView(false);
  EXPECT_EQ(framesToFailureView(true), unpaused);
}

// The speed-up alert of a level rise lasts as many frames of play with a
// pause under the settings as without one, and shows nothing over them.
TEST_F(ScreensOverPlay, TheSpeedUpAlertWaitsWithThePlayUnderAScreen) {
  auto framesOfAlert = [&](bool pause) {
    Start();
    Normal()->Difficulty.nNoteCount = 1;  // this note completes the level
    Normal()->NoteComplete();  // as at the end of a cleared bar: the level rises
    auto alert = [] { return engine::Engine::Current().FindObjectOfType<tapsmith::ScreenAlert>(); };
    EXPECT_NE(alert(), nullptr) << "the rise announced";
    played = 0;
    for (int i = 0; i < 20; ++i) PlayStep();
    if (pause)
      PauseUnderSettings(300, [&] {
        EXPECT_NE(alert(), nullptr) << "still to come after the screen";
        EXPECT_FALSE(alert() && alert()->gameObject()->GetComponent<engine::Text>()->Enabled()) << "not over it";
      });
    for (int i = 0; i < 600 && alert(); ++i) PlayStep();
    EXPECT_EQ(alert(), nullptr);
    return played;
  };
  const int unpaused = framesOfAlert(false);
  EXPECT_GT(unpaused, 60);
  EXPECT_EQ(framesOfAlert(true), unpaused);
}

TEST_F(ScreensOverPlay, TheGearOpensNothingWhileTheInputGateIsClosed) {
  Start();
  const int clicks = Plays("Sounds/button");
  tapsmith::CInput::bEnable = false;
  Press(Menu("Settings"));
  EXPECT_EQ(engine::Engine::Current().FindObjectOfType<tapsmith::ViewConfig>(), nullptr);
  EXPECT_EQ(Plays("Sounds/button"), clicks) << "a closed gate plays no click";
  tapsmith::CInput::bEnable = true;
  Press(Menu("Settings"));
  EXPECT_NE(engine::Engine::Current().FindObjectOfType<tapsmith::ViewConfig>(), nullptr);
}

// A fresh install: the menu button shows "SPIN!" (its countdown stopped),
// and a finger on it opens the roulette over the running stage; the free spin
// and the extra spin pay, and the play goes on when the wheel is closed.
TEST_F(ScreensOverPlay, SpinFromTheMenuButton) {
  Start();
  auto* button = Menu("Roulette")->GetComponent<tapsmith::ButtonRoulette>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(IntoHammerBar());
  EXPECT_EQ(button->m_text->text, tapsmith::ButtonRoulette::kDueText);
  EXPECT_FALSE(button->Enabled());
  Touch(button->gameObject());
  RouletteReward* view = RouletteReward::This.get();
  ASSERT_NE(view, nullptr) << "a due spin opens the roulette";
  EXPECT_FALSE(Swung());
  EXPECT_TRUE(view->m_roll->gameObject()->ActiveSelf());

  int paid = 0;
  for (engine::GameObject* spin : {view->m_roll->gameObject(), view->m_ad->gameObject()}) {
    SCOPED_TRACE(spin->Name());
    Press(spin);
    EXPECT_FALSE(Swung());
    ASSERT_TRUE(StepUntil([&] { return view->bComplete; }, 300));
    ASSERT_TRUE(Land());
    EXPECT_GT(Gold(), paid) << "every section pays gold";
    paid = Gold();
  }
  EXPECT_TRUE(button->Enabled()) << "the free spin restarts the countdown";
  EXPECT_EQ(button->m_text->text, "05:00");
  ExpectHeld(60);
  Press(Child(view, "Card/Close"));
  ASSERT_TRUE(StepUntil([] { return !RouletteReward::Is(); }, 5));
  EXPECT_EQ(Failures(), 0);
  ExpectRunning();
}

// No authored section starts the challenge, which this build does not hold;
// a section worth 0 still takes that path: the request is refused and the
// wheel closes half a second later.
TEST_F(ScreensOverPlay, ASectionWorthNothingAsksForTheChallenge) {
  Start();
  Press(Menu("Roulette"));
  RouletteReward* view = RouletteReward::This.get();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->Sections->empty());
  for (const auto& section : *view->Sections) {
    EXPECT_GT(section->nGold, 0) << section->gameObject()->Name();
    section->nGold = 0;
  }
  Press(view->m_roll->gameObject());
  ASSERT_TRUE(StepUntil([&] { return view->bComplete; }, 300));
  EXPECT_TRUE(tapsmith::CSchedule::Is(engine::Callback::Of(view, &RouletteReward::funcChallenge), nullptr, nullptr));
  runner->RunSeconds(1.2f);
  EXPECT_TRUE(RouletteReward::Is());
  runner->RunSeconds(0.5f);
  EXPECT_FALSE(RouletteReward::Is());
  EXPECT_EQ(runner->ActiveSceneName(), "Stage");
  EXPECT_EQ(Gold(), 0);
}

// The best score stands under the run's score on the play screen.
TEST_F(ScreensOverPlay, TheBestScoreShowsDuringPlay) {
  Start([] { engine::PlayerPrefs::SetInt(tapsmith::BestScoreBehaviour::kKey, 1234567); });
  engine::Transform* best = tapsmith::CInterface::GetCanvas()->Transform()->Find("SafeArea/HUD/PlayScreen/Best");
  ASSERT_NE(best, nullptr);
  EXPECT_TRUE(best->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(best->GetComponent<engine::Text>()->text, "BEST : 1,234,567");
  // Inside the screen, clear of the run's score.
  glm::vec3 corners[4];
  best->gameObject()->rectTransform()->GetWorldCorners(corners);
  engine::Canvas* canvas = engine::Canvas::Of(best->gameObject())->RootCanvas();
  const glm::vec2 low = canvas->WorldToScreen(corners[0]), high = canvas->WorldToScreen(corners[2]);
  EXPECT_GE(low.x, 0.0f);
  EXPECT_GE(low.y, 0.0f);
  EXPECT_LE(high.x, static_cast<float>(engine::Screen::Width()));
  EXPECT_LE(high.y, static_cast<float>(engine::Screen::Height()));
  glm::vec3 score[4];
  tapsmith::InterfaceEventListener::This->m_score->rectTransform()->GetWorldCorners(score);
  EXPECT_LE(corners[1].y, score[0].y) << "below the score";
}

// MUSIC off silences the music at once, and a new launch on the same
// preferences starts it silent.
TEST_F(ScreensOverPlay, MusicOffSilencesTheMusicAtOnceAndAfterARestart) {
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / ("tapsmith_music_" + std::to_string(getpid()) + ".sqlite3");
  std::filesystem::remove(prefs);
  auto boot = [&] {
    Restart(true);
    runner.reset();
    runner::RunnerOptions options;
    options.memoryPrefs = false;
    options.prefsPath = prefs;
    runner = std::make_unique<runner::GameRunner>(options);
    engine::PlayerPrefs::SetInt("Tutorial", 1);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(StepUntil([] { return Note() != nullptr; }, 600));
    runner->Step(1);
  };
  auto music = [] { return Note()->GetAudioSource(); };
  boot();
  ASSERT_TRUE(music()->IsPlaying());
  EXPECT_FALSE(music()->mute);
  Press(Menu("Settings"));
  Press(Child(engine::Engine::Current().FindObjectOfType<tapsmith::ViewConfig>(), "Card/NotBgsound/Toggle"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NotBgsound", 0), 1);
  EXPECT_TRUE(music()->mute) << "silent at once";
  EXPECT_TRUE(music()->IsPlaying()) << "silenced, not stopped";

  boot();
  EXPECT_TRUE(music()->mute) << "silent from the start of the next launch";
  runner.reset();
  std::filesystem::remove(prefs);
}

}  // namespace
