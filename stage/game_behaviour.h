#pragma once
// The game flow's process-wide state (mode, stage and challenge indices,
// the current play scene) and the scene chain that replaces the play scene
// behind the scene transition: overlay up, unload the current play scene,
// load the next additively, make it active, open the input gate, reset the
// time scale, overlay down.
#include <climits>

#include "engine/scene_handle.h"
#include "engine/var.h"
#include "framework/application_behaviour.h"

namespace tapsmith {

enum class eGameMode { NOTHING = 0, CHALLENGE = 1, END = 2 };

// Equal to the scenes' build indices; the stage scenes run from Stage to
// the end of the build.
enum class eScene { Startup = 0, MainUI = 1, Main = 2, Tutorial = 3, Stage = 4, Challenge = 5, ChallengeEnd = 6, End = 7 };

class GameBehaviour : public GameFlowBehaviour {
 public:
  // Shared by the whole process; the indices are -1 until restored from
  // the stored preferences.
  static inline int stageIndex = -1;
  static inline int challengeIndex = -1;
  static inline engine::Scene currentScene;
  static inline eGameMode nPreMode = eGameMode::NOTHING;
  static inline eGameMode nMode = eGameMode::NOTHING;

  // ---- index and number queries
  // Number of stage scenes in the build (scenes from Stage to the end).
  static int GetEndStageIndex();
  // The 1-based number of an index; a stored index at the top of the int
  // range gives the largest number there is instead of overflowing.
  static int NumberOf(int index) { return index == INT_MAX ? index : index + 1; }
  static int GetEndLevelIndex() { return GetEndStageIndex(); }
  static int GetEndChallengeIndex() { return 1; }
  static int GetEndStageNumber() { return GetEndStageIndex() + 1; }
  static int GetEndLevelNumber() { return GetEndLevelIndex() + 1; }
  // With `wrap`, the index modulo the stage count (sign of the index kept;
  // unchanged when there are no stage scenes).
  static int GetStageIndex(bool wrap);
  static int GetStageNumber(bool wrap) { return NumberOf(GetStageIndex(wrap)); }
  static int GetLevelIndex(bool wrap) { return GetStageIndex(wrap); }
  static int GetLevelNumber(bool wrap) { return GetStageNumber(wrap); }
  static int GetCombineLevelIndex(bool wrap) { return GetStageIndex(wrap); }
  static int GetCombineLevelNumber(bool wrap) { return GetStageNumber(wrap); }
  static int GetChallengeIndex(bool wrap);
  static int GetChallengeNumber(bool wrap) { return NumberOf(GetChallengeIndex(wrap)); }
  static engine::Scene GetCurrentStageScene() { return currentScene; }
  static void SetCurrentScene(engine::Scene scene) { currentScene = scene; }
  static bool IsTutorial() { return false; }
  static bool IsTutorial(engine::Scene) { return false; }
  static bool IsClearTutorial() { return true; }
  // Left Control held in an editor build (CPlatform::IsEditor); there is no
  // such build, so this is always false.
  static bool IsCheat() { return false; }
  static void SetMode(eGameMode mode);

  // The stage scene's offset from Stage: the stage index, wrapped over the
  // stage scenes when `wrap` (unchanged when there are none), at least 0.
  int GetStageSceneIndex(bool wrap) const;
  // The challenge scene's offset from Challenge: 0 with `wrap`.
  int GetChallengeSceneIndex(bool wrap) const;

  // ---- the chains
  // Instantiates the start-up reward holder.
  void Startup() override;
  virtual void ON() {}
  // The challenge in challenge mode; else the stage scene once "Tutorial"
  // is stored; else the tutorial scene, loaded without the transition.
  void FirstLoad() override;
  // Switches to the stage scene of the current stage index.
  void StageLoad() override;
  // Every challenge loads the one challenge scene.
  void ChallengeLoad(int index) override;
  // Reloads the stage scene of the current stage index.
  void StageRestart();
  // Closes the input gate; advances and saves the stage index when a play
  // scene is loaded; then loads it, unless `limit` holds the player at
  // stage number 2.
  void NextStage(bool limit);
  // Closes the input gate, steps back one stage (not below 0, not saved)
  // and loads it.
  void PreStage();
  // Advances and saves the challenge index, then loads the stage scene.
  void ChallengeNextStage();

  // Callback-shaped wrappers for controls bound in content.
  void funcNextStage(engine::Var wParam, engine::Var lParam);
  void funcChallengeNextStage(engine::Var wParam, engine::Var lParam);
  void funcSuccess(engine::Var, engine::Var) {}

  // The load chain's steps, each the callback of the previous one. wParam
  // carries the target scene (its boxed build index) into the unload and
  // the loaded scene's handle into the last step.
  virtual void funcStageLoad_Uncurrentstage(engine::Var wParam, engine::Var lParam);
  virtual void funcStageLoad_UncurrentstageEnd(engine::Var wParam, engine::Var lParam);
  virtual void funcStageLoadEnd(engine::Var wParam, engine::Var lParam);
  // The restart chain's first two steps; it ends in funcStageLoadEnd.
  void funcStageRestart_Uncurrentstage(engine::Var wParam, engine::Var lParam);
  void funcStageRestart_UncurrentstageEnd(engine::Var wParam, engine::Var lParam);

 protected:
  void OnApplicationQuit() override;
  // Tells the screens the game quits (the offline reward refreshes its
  // stored time stamp).
  virtual void RefreshOfflineRewardStamp();

 private:
  // Begins the transition towards `buildIndex`; a scene outside the build
  // is refused here, before anything is unloaded.
  void BeginChain(int buildIndex);
  // Ends a chain that cannot load its scene, so the overlay does not stay
  // frozen and block every later switch.
  static void AbandonChain(int buildIndex);
};

}  // namespace tapsmith
