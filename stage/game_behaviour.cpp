/*
 * Moves the player between scenes by passing one request along a chain of callbacks. The entry
 * methods settle the index and the scene, BeginChain checks that scene and hands it to the scene
 * changer, and each func step asks CUtil for the next one. The load chain and the restart chain
 * share their last step, funcStageLoadEnd, and turn to AbandonChain when a load is refused.
 * Indices, modes and the current scene are static, so they outlast the instance that runs a chain.
 */
#include "stage/game_behaviour.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/input.h"
#include "framework/util.h"
#include "stage/play_events.h"
#include "stage/scene_changer.h"

namespace tapsmith {

namespace {

// A wrapped index: the remainder of truncating division (sign of the
// index), or the index itself when there is nothing to wrap over.
int Wrap(int index, int count) { return count != 0 ? index % count : index; }

bool InBuild(int buildIndex) { return buildIndex >= 0 && buildIndex < engine::SceneManager::BuildCount(); }

}  // namespace

// ---------------------------------------------------------------- queries

int GameBehaviour::GetEndStageIndex() { return engine::SceneManager::BuildCount() - static_cast<int>(eScene::Stage); }

int GameBehaviour::GetStageIndex(bool wrap) { return wrap ? Wrap(stageIndex, GetEndStageIndex()) : stageIndex; }

// The divisor is the stage count, reached through GetEndLevelIndex, and not the value of
// GetEndChallengeIndex.
int GameBehaviour::GetChallengeIndex(bool wrap) {
  return wrap ? Wrap(challengeIndex, GetEndLevelIndex()) : challengeIndex;
}

// Both fields take the new value, so IsPreChallenge and FirstLoad agree on the mode after a call.
void GameBehaviour::SetMode(eGameMode mode) {
  nPreMode = mode;
  nMode = mode;
}

int GameBehaviour::GetStageSceneIndex(bool wrap) const {
  int index = wrap ? Wrap(stageIndex, GetEndStageIndex()) : stageIndex;
  // The remainder keeps its sign, so an unrestored index of -1 is still negative here and is
  // raised to 0, the first stage scene.
  return std::max(index, 0);
}

int GameBehaviour::GetChallengeSceneIndex(bool wrap) const { return wrap ? 0 : std::max(challengeIndex, 0); }

// ---------------------------------------------------------------- chains

void GameBehaviour::Startup() { CUtil::Create("RewardInitialize"); }

void GameBehaviour::FirstLoad() {
  if (nMode == eGameMode::CHALLENGE) {
    ChallengeLoad(-1);
  } else if (engine::PlayerPrefs::HasKey("Tutorial")) {
    StageLoad();
  } else {
    // The first tutorial load runs without the scene transition.
    CUtil::LoadScene(static_cast<int>(eScene::Tutorial), engine::Callback::Of(this, &GameBehaviour::funcStageLoadEnd),
                     nullptr, nullptr);
  }
}

// With 6 scenes in the build there are 6 - 4 = 2 stage scenes, so stage index 5 wraps to 1 and
// build index 5 is requested.
void GameBehaviour::StageLoad() { BeginChain(GetStageSceneIndex(true) + static_cast<int>(eScene::Stage)); }

void GameBehaviour::ChallengeLoad(int index) {
  // Every index names the one challenge scene.
  int scene = index < 0 ? GetChallengeSceneIndex(true) + static_cast<int>(eScene::Challenge)
                        : static_cast<int>(eScene::Challenge);
  BeginChain(scene);
}

void GameBehaviour::StageRestart() {
  CSceneChanger::Begin(ENGINE_FUNC(&GameBehaviour::funcStageRestart_Uncurrentstage), nullptr, nullptr);
}

void GameBehaviour::NextStage(bool limit) {
  CInput::bEnable = false;
  if (currentScene.IsLoaded()) {
    // NumberOf serves as an increment that cannot overflow: 4 becomes 5, while INT_MAX stays as it
    // is instead of turning negative.
    stageIndex = NumberOf(stageIndex);
    engine::PlayerPrefs::SetInt("StageIndex", stageIndex);
  }
  // Tested after the new index is stored: index 1 becomes 2, its number 3 exceeds the limit, and
  // no load starts although 2 has been saved.
  if (limit && GetStageNumber(false) > 2) return;
  StageLoad();
}

void GameBehaviour::PreStage() {
  CInput::bEnable = false;
  // The maximum is taken before the subtraction, so 0 and -1 both give 0 and even INT_MIN cannot
  // overflow.
  stageIndex = std::max(stageIndex, 1) - 1;
  StageLoad();
}

void GameBehaviour::ChallengeNextStage() {
  challengeIndex = NumberOf(challengeIndex);
  engine::PlayerPrefs::SetInt("ChallengeIndex", challengeIndex);
  StageLoad();
}

void GameBehaviour::funcNextStage(engine::Var wParam, engine::Var) {
  NextStage(wParam.Is<bool>() ? wParam.Get<bool>() : false);
}

void GameBehaviour::funcChallengeNextStage(engine::Var, engine::Var) { ChallengeNextStage(); }

void GameBehaviour::BeginChain(int buildIndex) {
  if (!InBuild(buildIndex)) {
    engine::Log::Warning("game flow: scene " + std::to_string(buildIndex) + " is not in the build; request dropped");
    return;
  }
  CSceneChanger::Begin(ENGINE_FUNC(&GameBehaviour::funcStageLoad_Uncurrentstage), engine::Var::Box(buildIndex),
                       nullptr);
}

void GameBehaviour::AbandonChain(int buildIndex) {
  engine::Log::Error("game flow: scene " + std::to_string(buildIndex) + " could not be loaded");
  CInput::bEnable = true;
  CSceneChanger::End();
}

void GameBehaviour::funcStageLoad_Uncurrentstage(engine::Var wParam, engine::Var lParam) {
  CUtil::UnloadScene(currentScene, ENGINE_FUNC(&GameBehaviour::funcStageLoad_UncurrentstageEnd), wParam, lParam);
}

void GameBehaviour::funcStageLoad_UncurrentstageEnd(engine::Var wParam, engine::Var lParam) {
  // Scenes travel as their boxed build index.
  if (!wParam.Is<int>()) return;
  int scene = wParam.Get<int>();
  // When LoadScene reports failure the chain is closed here, because funcStageLoadEnd is the step
  // that would have reopened input and ended the transition.
  if (!CUtil::LoadScene(scene, ENGINE_FUNC(&GameBehaviour::funcStageLoadEnd), nullptr, lParam)) AbandonChain(scene);
}

void GameBehaviour::funcStageLoadEnd(engine::Var wParam, engine::Var) {
  if (!wParam.Is<engine::Scene>()) return;
  currentScene = wParam.Get<engine::Scene>();
  CUtil::SetActiveScene(currentScene);
  CInput::bEnable = true;
  // The normal stage sets the global time scale to its row's speed, which would otherwise carry
  // over into the next scene.
  engine::Time::SetTimeScale(1.0f);
  CSceneChanger::End();
}

void GameBehaviour::funcStageRestart_Uncurrentstage(engine::Var, engine::Var) {
  // Forgotten before the unload is asked for: its callback may load the
  // next scene (and make it current) before the unload call returns.
  engine::Scene leaving = currentScene;
  currentScene = engine::Scene();
  CUtil::UnloadScene(leaving, ENGINE_FUNC(&GameBehaviour::funcStageRestart_UncurrentstageEnd), nullptr, nullptr);
}

void GameBehaviour::funcStageRestart_UncurrentstageEnd(engine::Var, engine::Var lParam) {
  // Worked out after the unload, so the restart loads whichever stage index is current by then.
  int scene = GetStageSceneIndex(true) + static_cast<int>(eScene::Stage);
  if (!CUtil::LoadScene(scene, ENGINE_FUNC(&GameBehaviour::funcStageLoadEnd), nullptr, lParam)) AbandonChain(scene);
}

// ---------------------------------------------------------------- quit

void GameBehaviour::OnApplicationQuit() { RefreshOfflineRewardStamp(); }

void GameBehaviour::RefreshOfflineRewardStamp() { PlayEvents::onQuit.Invoke(); }

}  // namespace tapsmith
