// The game flow: stage and challenge indices mapped to build indices, and
// the chains that replace the play scene behind the transition.
#include <string>

#include "flow_fixture.h"

namespace flowtest {
namespace {

using engine::PlayerPrefs;
using engine::SceneManager;

// The game's build list followed by `extra` more stage scenes.
void AddStageScenes(int extra) {
  std::vector<engine::SceneEntry> list;
  for (int i = 0; i < SceneManager::BuildCount(); ++i) list.push_back({SceneManager::BuildName(i), [] {}});
  for (int i = 0; i < extra; ++i) list.push_back({"Stage" + std::to_string(i + 2), [] {}});
  SceneManager::SetBuildList(std::move(list));
}

TEST_F(FlowTest, StageAndChallengeIndicesMapToBuildIndices) {
  runner->Step(5);
  AddStageScenes(7);  // 12 scenes: 8 stage scenes, build indices 4 to 11
  ASSERT_EQ(GameBehaviour::GetEndStageIndex(), 8);
  struct Case {
    int stageIndex, sceneIndex, numberWrapped, numberUnwrapped;
  };
  const Case cases[] = {
      {-1, 0, 0, 0},  // not yet restored
      {0, 0, 1, 1},
      {8, 0, 1, 9},
      {9, 1, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageIndex);
    GameBehaviour::stageIndex = c.stageIndex;
    EXPECT_EQ(Game().GetStageSceneIndex(true), c.sceneIndex);
    EXPECT_EQ(GameBehaviour::GetStageNumber(true), c.numberWrapped);
    EXPECT_EQ(GameBehaviour::GetStageNumber(false), c.numberUnwrapped);
  }

  // The chain loads the build index the table gives: stage index 9 is
  // build index 5, and every challenge loads build index 5 too.
  GameBehaviour::stageIndex = 9;
  Game().StageLoad();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameBehaviour::currentScene.BuildIndex(), 5);
  for (int challenge : {3, -1}) {
    SCOPED_TRACE(challenge);
    GameBehaviour::stageIndex = 0;
    Game().StageLoad();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(GameBehaviour::currentScene.BuildIndex(), 4);
    Game().ChallengeLoad(challenge);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameBehaviour::currentScene.BuildIndex(), 5);
    EXPECT_EQ(SceneManager::SceneCount(), 4) << "one play scene on top of the three persistent ones";
  }
}

TEST_F(FlowTest, LoadChainRunsItsStepsInOrderAndEndsReadyToPlay) {
  runner->Step(5);
  ASSERT_EQ(runner->ActiveSceneName(), "Tutorial");
  engine::Scene tutorial = GameBehaviour::currentScene;
  engine::Time::SetTimeScale(0.25f);
  tapsmith::CInput::bEnable = false;

  Game().StageLoad();
  ASSERT_EQ(Overlays().size(), 1u);
  tapsmith::CaptureSceneChanger* overlay = Overlays()[0];
  EXPECT_TRUE(CSceneChanger::Current.get() == overlay);
  EXPECT_FALSE(overlay->IsCaptured()) << "the capture waits for the frame to be drawn";

  // The frame each step is first seen in.
  int captured = -1, unloaded = -1, loaded = -1, ended = -1;
  for (int frame = 1; frame <= 30 && ended < 0; ++frame) {
    runner->Step();
    if (captured < 0 && overlay->IsCaptured()) {
      captured = frame;
      EXPECT_FALSE(overlay->Enabled()) << "frozen on the captured picture";
    }
    if (unloaded < 0 && !tutorial.IsLoaded()) unloaded = frame;
    if (loaded < 0 && Loaded("Stage")) loaded = frame;
    if (!CSceneChanger::IsRunning()) {
      ended = frame;
    } else {
      EXPECT_FALSE(tapsmith::CInput::bEnable) << "the gate opens only at the end";
      EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    }
  }
  EXPECT_EQ(captured, 1);
  EXPECT_GE(unloaded, captured);
  EXPECT_LT(unloaded, loaded) << "the old scene goes before the new one loads";
  EXPECT_EQ(ended, loaded);

  engine::Scene stage = SceneManager::GetSceneByName("Stage");
  EXPECT_EQ(GameBehaviour::currentScene, stage);
  EXPECT_EQ(SceneManager::GetActiveScene(), stage);
  EXPECT_TRUE(tapsmith::CInput::bEnable);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(overlay->Enabled()) << "fading out";
  EXPECT_EQ(SceneManager::SceneCount(), 4);
}

TEST_F(FlowTest, NextPreviousAndRestart) {
  Restart(true);
  runner->Step(5);
  ASSERT_TRUE(Settle());
  engine::Scene stage = GameBehaviour::currentScene;
  ASSERT_EQ(stage.BuildIndex(), 4);

  // Held at stage number 2: the index advances and is saved, nothing loads.
  GameBehaviour::stageIndex = 2;
  Game().NextStage(true);
  EXPECT_EQ(GameBehaviour::stageIndex, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("StageIndex", -1), 3);
  EXPECT_FALSE(tapsmith::CInput::bEnable);
  EXPECT_FALSE(CSceneChanger::IsRunning());
  runner->Step(10);
  EXPECT_EQ(GameBehaviour::currentScene, stage);

  // Without the limit the next stage loads and the gate reopens.
  Game().funcNextStage(engine::Var::Box(false), nullptr);
  EXPECT_EQ(GameBehaviour::stageIndex, 4);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(GameBehaviour::currentScene == stage) << "a fresh stage scene";
  EXPECT_TRUE(tapsmith::CInput::bEnable);

  // Back from stage 0 stays at 0, unsaved, and reloads the stage scene.
  GameBehaviour::stageIndex = 0;
  stage = GameBehaviour::currentScene;
  Game().PreStage();
  EXPECT_EQ(GameBehaviour::stageIndex, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("StageIndex", -1), 4);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameBehaviour::currentScene.BuildIndex(), 4);
  EXPECT_FALSE(GameBehaviour::currentScene == stage);

  // A restart while a switch runs does nothing; on its own it reloads.
  stage = GameBehaviour::currentScene;
  Game().StageLoad();
  Game().StageRestart();
  EXPECT_EQ(Overlays().size(), 1u);
  ASSERT_TRUE(Settle());
  stage = GameBehaviour::currentScene;
  Game().StageRestart();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameBehaviour::currentScene.BuildIndex(), 4);
  EXPECT_FALSE(GameBehaviour::currentScene == stage);
  EXPECT_EQ(SceneManager::SceneCount(), 4);
}

TEST_F(FlowTest, ChallengeOutsideTheBuildIsRefusedBeforeAnythingUnloads) {
  runner->Step(5);
  engine::Scene tutorial = GameBehaviour::currentScene;
  ASSERT_LE(SceneManager::BuildCount(), static_cast<int>(tapsmith::eScene::Challenge));
  Game().ChallengeLoad(-1);
  EXPECT_FALSE(CSceneChanger::IsRunning());
  runner->Step(10);
  EXPECT_EQ(GameBehaviour::currentScene, tutorial);
  EXPECT_TRUE(tutorial.IsLoaded());
  // Later switches still run.
  Game().StageLoad();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(runner->ActiveSceneName(), "Stage");
}

TEST_F(FlowTest, HeadlessRunGoesFromTheTutorialToStageScenesBehindTheTransition) {
  runner->Step(5);
  ASSERT_EQ(runner->ActiveSceneName(), "Tutorial");
  EXPECT_TRUE(Overlays().empty()) << "the first tutorial load runs without the transition";
  Game().StageLoad();
  EXPECT_EQ(Overlays().size(), 1u);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(runner->ActiveSceneName(), "Stage");
  EXPECT_FALSE(Loaded("Tutorial"));
  engine::Scene first = GameBehaviour::currentScene;
  Game().NextStage(false);
  EXPECT_EQ(Overlays().size(), 1u);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(runner->ActiveSceneName(), "Stage");
  EXPECT_FALSE(GameBehaviour::currentScene == first);
  EXPECT_TRUE(Loaded("Startup") && Loaded("MainUI") && Loaded("Main"));
  EXPECT_EQ(SceneManager::SceneCount(), 4);
}

}  // namespace
}  // namespace flowtest
