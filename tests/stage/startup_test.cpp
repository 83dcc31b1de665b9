// Start-up from scene "Startup": restored indices, the application root and
// its services, the persistent scenes and the choice of the first play scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runner/runner.h"
#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "framework/application_behaviour.h"
#include "stage/game.h"
#include "stage/loader.h"
#include "framework/message_queue.h"
#include "framework/phase.h"
#include "framework/play_behaviour.h"
#include "framework/sound.h"
#include "framework/time_service.h"
#include "framework/util.h"
#include "stage/stage_behaviour.h"

namespace {

using engine::PlayerPrefs;
using tapsmith::ApplicationBehaviourBase;
using tapsmith::GameBehaviour;

// An object marked for destruction can still be in the live list, so it is left out of the count;
// names must match exactly, "(Clone)" suffix included.
int CountLive(const std::string& name) {
  int n = 0;
  for (engine::GameObject* go : engine::Engine::Current().LiveObjects())
    if (go->Name() == name && !go->IsPendingDestroy()) ++n;
  return n;
}

bool Loaded(const char* name) { return engine::SceneManager::GetSceneByName(name).IsLoaded(); }

class StartupTest : public ::testing::Test {
 protected:
  // Runs before each test and once more for each row of the first test, so it has to undo a
  // finished run as well as prepare a new one.
  void SetUp() override {
    // The game flow's state is process-wide; every run starts unrestored.
    GameBehaviour::stageIndex = -1;
    // With -1 the start-up reads the index from the stored settings; a test that wants the restore
    // skipped puts real indices here before the first frame.
    GameBehaviour::challengeIndex = -1;
    GameBehaviour::currentScene = engine::Scene();
    GameBehaviour::nMode = GameBehaviour::nPreMode = tapsmith::eGameMode::NOTHING;
    // Assigning the result of make_unique alone would build the new runner while the old one still
    // exists, so the old one has to go first.
    runner.reset();  // one engine at a time
    runner = std::make_unique<runner::GameRunner>();
  }
  std::unique_ptr<runner::GameRunner> runner;
};

TEST_F(StartupTest, ChoosesTheFirstPlayScene) {
  // One row: what is stored before the first frame, and the scene and index expected once start-up
  // has settled.
  struct Case {
    const char* name;
    std::function<void()> before;  // stored state before the first frame
    const char* scene;
    // The index as it was saved, not wrapped: with one stage scene a saved 5 picks scene 5 % 1 =
    // 0, yet stageIndex stays 5.
    int stageIndex;
  };
  const Case cases[] = {
      {"fresh install: the tutorial", [] {}, "Tutorial", 0},
      {"tutorial done: the saved stage", [] { PlayerPrefs::SetInt("Tutorial", 1); }, "Stage", 0},
      {"saved stage 5 wraps over the one stage scene",
       [] {
         // A stored 0 still leads to the stage: what counts is that the key exists, not its value.
         // The last row leaves the key out and gets the tutorial.
         PlayerPrefs::SetInt("Tutorial", 0);
         PlayerPrefs::SetInt("StageIndex", 5);
       },
       "Stage", 5},
      {"saved stage without the tutorial key: still the tutorial", [] { PlayerPrefs::SetInt("StageIndex", 5); },
       "Tutorial", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second row would find stageIndex already at 0 from the first and skip the
    // restore. The last row also relies on the new runner starting without the "Tutorial" key that
    // the third row stored.
    SetUp();
    c.before();
    runner->Step(5);
    EXPECT_EQ(runner->ActiveSceneName(), c.scene);
    EXPECT_EQ(GameBehaviour::stageIndex, c.stageIndex);
    EXPECT_EQ(GameBehaviour::currentScene, engine::SceneManager::GetActiveScene());
    // The default of -9 keeps a key that was never written from passing for a stored count.
    EXPECT_EQ(PlayerPrefs::GetInt("EndStage", -9), 1) << "five scenes in the build, one stage scene";
    EXPECT_EQ(PlayerPrefs::GetInt("EndChallenge", -9), 1);
    EXPECT_TRUE(Loaded("Startup") && Loaded("MainUI") && Loaded("Main"));
    EXPECT_EQ(CountLive("Application(Clone)"), 1);
    EXPECT_EQ(CountLive("Thirdparts(Clone)"), 1);
    // The start-up reward decision ran (a first start only stamps) and went.
    EXPECT_TRUE(PlayerPrefs::HasKey("OfflineTime"));
    EXPECT_EQ(CountLive("RewardInitialize(Clone)"), 0);
  }
}

TEST_F(StartupTest, LoaderBuildsTheRootInItsFirstFrameAndStartUpOutlivesIt) {
  // The stored setting is the negative of the one passed on: NotVibration 1 has to arrive as
  // UseVibrate 0. That is read below with a default of 1, so a key that was never written fails as
  // well.
  PlayerPrefs::SetInt("NotVibration", 1);
  // A single frame stops start-up halfway: the root and its services exist, but "MainUI" is not in
  // yet, so the two stages can be checked apart.
  runner->Step(1);
  EXPECT_EQ(engine::Engine::Current().Find("Loader"), nullptr) << "the loader's object is gone after frame 1";
  auto* root = ApplicationBehaviourBase::This.get();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->Game && root->MessageQueue && root->Sound && root->Phase && root->Time);
  ASSERT_TRUE(tapsmith::PlayBehaviourBase::This);
  ASSERT_TRUE(tapsmith::PlayBehaviourBase::This->layerScene);
  EXPECT_EQ(tapsmith::PlayBehaviourBase::This->layerScene->gameObject()->Name(), "Scene(Clone)");
  EXPECT_TRUE(engine::Screen::State().neverSleep);
  EXPECT_FALSE(Loaded("MainUI"));
  // The rest of start-up runs from the root once "MainUI" has loaded.
  runner->Step(2);
  EXPECT_TRUE(Loaded("MainUI"));
  EXPECT_EQ(PlayerPrefs::GetInt("UseVibrate", 1), 0) << "the vibration setting reaches the device facts";
  EXPECT_EQ(runner->ActiveSceneName(), "Tutorial");
  // One frame and then two make three, and 3 / 60 s gives the 0.050 in the summary.
  EXPECT_EQ(runner->Summary(), "frames=3 time=0.050 scene=Tutorial seed=5489 views=- score=0 level=0 failures=0");
}

TEST_F(StartupTest, IndicesAlreadyRestoredAreNeitherReadNorWritten) {
  // The saved value below is 7, so a restore that ran after all would show up as 7 instead of 3.
  GameBehaviour::stageIndex = 3;
  GameBehaviour::challengeIndex = 0;
  PlayerPrefs::SetInt("StageIndex", 7);
  runner->Step(5);
  EXPECT_EQ(GameBehaviour::stageIndex, 3);
  // A restore stores both end counts, as the first test checks, so their absence shows that the
  // whole step was skipped.
  EXPECT_FALSE(PlayerPrefs::HasKey("EndStage"));
  EXPECT_FALSE(PlayerPrefs::HasKey("EndChallenge"));
}

TEST_F(StartupTest, StartingFromAnotherSceneReplacesItWithTheStartScene) {
  // Build index 2 is "Main", which puts the run in a scene other than the start scene before any
  // loader is added by hand.
  engine::SceneManager::LoadScene(2);
  runner->Step(1);
  ASSERT_EQ(runner->ActiveSceneName(), "Main");
  engine::GameObject::Create("Loader")->AddComponent<tapsmith::Loader>();
  runner->Step(6);
  EXPECT_EQ(runner->ActiveSceneName(), "Tutorial");
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Main").IsLoaded(), true);
  // "Main" was open before start-up and is needed by it too; a count of 4 shows that it is not
  // left loaded twice.
  EXPECT_EQ(engine::SceneManager::SceneCount(), 4) << "Startup, MainUI, Main, Tutorial";
  EXPECT_EQ(CountLive("Application(Clone)"), 1);
}

TEST_F(StartupTest, StartRunsOnceAndAnEarlyReadySignalWaitsForTheUI) {
  // With the key present the choice falls on "Stage", so the scene check below also shows that the
  // stored state was respected.
  PlayerPrefs::SetInt("Tutorial", 1);
  runner->Step(1);
  auto* root = ApplicationBehaviourBase::This.get();
  ASSERT_NE(root, nullptr);
  // The publisher's ready signal before "MainUI" has loaded.
  root->funcStartup(nullptr, nullptr);
  // The start-up choice writes this key, which makes it the test's mark for whether that choice
  // has run.
  EXPECT_FALSE(PlayerPrefs::HasKey("OfflineTime")) << "held until the UI scene is in";
  runner->Step(4);
  EXPECT_EQ(runner->ActiveSceneName(), "Stage");
  EXPECT_TRUE(PlayerPrefs::HasKey("OfflineTime")) << "the start-up reward decision ran";
  // A second call (loader and bridge both) changes nothing.
  PlayerPrefs::DeleteKey("OfflineTime");
  engine::Scene stage = engine::SceneManager::GetActiveScene();
  root->funcStartup(nullptr, nullptr);
  runner->Step(3);
  // The key was deleted before the second call, so a repeated start-up would have written it again
  // within these three frames.
  EXPECT_FALSE(PlayerPrefs::HasKey("OfflineTime"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), stage);
  EXPECT_EQ(engine::SceneManager::SceneCount(), 4);
}

// A loader subclass whose end-of-start-up hook notes what it sees.
class HookedLoader : public tapsmith::LoaderBase {
  ENGINE_COMPONENT(HookedLoader)
 public:
  // Static, because the loader's object is destroyed during start-up while the test still has to
  // read the results. They outlive a run too, hence the reset of the counter in the test.
  static inline int calls = 0;
  static inline bool sawStartup = false;

 protected:
  void OnLoaded() override {
    ++calls;
    // The start-up choice has just instantiated the start-up reward.
    sawStartup = engine::Engine::Current().Find("RewardInitialize(Clone)") != nullptr;
  }
};

TEST_F(StartupTest, TheLoadedHookRunsOnceAfterTheStartUpChoice) {
  // Same scenes in the same order as the usual list, since scenes are also loaded by index; just
  // the loader in "Startup" differs. It has to be set before the first frame, when that loader
  // runs.
  engine::SceneManager::SetBuildList({
      {"Startup", [] { engine::GameObject::Create("Loader")->AddComponent<HookedLoader>(); }},
      {"MainUI", content::BuildMainUIScene},
      {"Main", content::BuildMainScene},
      {"Tutorial", content::BuildTutorialScene},
      {"Stage", content::BuildStageScene},
  });
  HookedLoader::calls = 0;
  runner->Step(1);
  EXPECT_EQ(HookedLoader::calls, 0) << "\"MainUI\" is still loading";
  runner->Step(4);
  EXPECT_EQ(HookedLoader::calls, 1);
  // The hook has to take this note itself: by frame 5 the reward object is already gone, as the
  // first test checks.
  EXPECT_TRUE(HookedLoader::sawStartup);
  EXPECT_EQ(runner->ActiveSceneName(), "Tutorial");
}

// The phase holder: ON closes the current phase and adds the next.
class CountingPhase : public tapsmith::PhaseBehaviour {
  ENGINE_COMPONENT(CountingPhase)
 public:
  static inline int closed = 0;
  // Counts without destroying anything or calling the base, so the removal of a closed phase seen
  // in the test is not done here.
  void Close() override { ++closed; }
};

TEST_F(StartupTest, PhaseHolderClosesTheCurrentPhaseBeforeAddingTheNext) {
  runner->Step(1);
  tapsmith::CPhase* holder = ApplicationBehaviourBase::This->Phase.get();
  ASSERT_NE(holder, nullptr);
  CountingPhase::closed = 0;
  holder->Reset();
  EXPECT_EQ(CountingPhase::closed, 0) << "no phase: nothing to close";

  // The holder adds the phase as a component on its own object, keeps it as the current one and
  // returns it.
  tapsmith::PhaseBehaviour* first = holder->ON(engine::TypeOf<CountingPhase>());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(holder->m_phase.get(), first);
  EXPECT_EQ(first->gameObject(), holder->gameObject());
  // A Ref turns false once its component is destroyed, so it can be tested after the next frame,
  // when the raw pointer may no longer be followed.
  engine::Ref<tapsmith::PhaseBehaviour> firstRef(first);

  // An empty type is turned away before the current phase is closed, so a bad request costs
  // nothing.
  EXPECT_EQ(holder->ON(engine::ComponentType{}), nullptr) << "no type";
  EXPECT_EQ(holder->m_phase.get(), first) << "and the current phase stays";
  EXPECT_EQ(CountingPhase::closed, 0);

  tapsmith::PhaseBehaviour* second = holder->ON(engine::TypeOf<CountingPhase>());
  EXPECT_EQ(CountingPhase::closed, 1);
  // Compared before the next frame removes the first phase; afterwards its address could be in use
  // again.
  EXPECT_NE(second, first);
  runner->Step(1);
  EXPECT_FALSE(firstRef) << "the closed phase is destroyed";
  EXPECT_EQ(holder->m_phase.get(), second);

  // A type that is not a phase is added but leaves no current phase.
  EXPECT_EQ(holder->ON(engine::TypeOf<tapsmith::CEffect>()), nullptr);
  // The old phase is closed before the new component turns out not to be a phase, so the count
  // goes from 1 to 2 although ON returns null.
  EXPECT_EQ(CountingPhase::closed, 2);
  EXPECT_FALSE(holder->m_phase);
  EXPECT_NE(holder->GetComponent<tapsmith::CEffect>(), nullptr);
  // With no current phase left Reset has nothing to close, and the count stays at 2.
  holder->Reset();
  EXPECT_EQ(CountingPhase::closed, 2);
}

TEST_F(StartupTest, ASecondLoaderRemovesItselfWhileARootExists) {
  runner->Step(5);
  int scenes = engine::SceneManager::SceneCount();
  // A name of its own lets Find tell this loader from the one that started the run.
  engine::GameObject::Create("Loader2")->AddComponent<tapsmith::Loader>();
  runner->Step(3);
  EXPECT_EQ(engine::Engine::Current().Find("Loader2"), nullptr);
  EXPECT_EQ(CountLive("Application(Clone)"), 1);
  // Compared with the count taken before, so the check holds whichever scenes start-up has left
  // open.
  EXPECT_EQ(engine::SceneManager::SceneCount(), scenes);
}

}  // namespace
