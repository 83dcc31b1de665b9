#include "stage/game_behaviour.h"

#include <algorithm>

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/util.h"

namespace tapsmith {

int GameBehaviour::GetEndStageIndex() { return engine::SceneManager::BuildCount() - 4; }

int GameBehaviour::GetStageSceneIndex(bool wrap) const {
  int index = stageIndex;
  int count = GetEndStageIndex();
  if (wrap && count != 0) index %= count;
  return std::max(index, 0);
}

void GameBehaviour::Startup() { CUtil::Create("RewardInitialize"); }

void GameBehaviour::StageLoad() {
  BeginChain(static_cast<eScene>(GetStageSceneIndex(true) + static_cast<int>(eScene::Stage)));
}

void GameBehaviour::ChallengeLoad(int) { BeginChain(eScene::Challenge); }

void GameBehaviour::BeginChain(eScene scene) {
  funcStageLoad_Uncurrentstage(engine::Var::Box(static_cast<int>(scene)), nullptr);
}

void GameBehaviour::funcStageLoad_Uncurrentstage(engine::Var wParam, engine::Var lParam) {
  CUtil::UnloadScene(currentScene, ENGINE_FUNC(&GameBehaviour::funcStageLoad_UncurrentstageEnd), wParam, lParam);
}

void GameBehaviour::funcStageLoad_UncurrentstageEnd(engine::Var wParam, engine::Var lParam) {
  if (!wParam.Is<int>()) return;
  CUtil::LoadScene(wParam.Get<int>(), ENGINE_FUNC(&GameBehaviour::funcStageLoadEnd), nullptr, lParam);
}

void GameBehaviour::funcStageLoadEnd(engine::Var wParam, engine::Var) {
  if (!wParam.Is<engine::Scene>()) return;
  currentScene = wParam.Get<engine::Scene>();
  CUtil::SetActiveScene(currentScene);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace tapsmith
