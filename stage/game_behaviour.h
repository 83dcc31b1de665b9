#pragma once
// The game flow's process-wide state (mode, stage and challenge indices,
// the current play scene) and the scene chain that replaces the play scene:
// unload the current one, load the next additively, make it active, reset
// the time scale.
#include "engine/scene_handle.h"
#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

enum class eGameMode { NOTHING = 0, CHALLENGE = 1, END = 2 };

// Equal to the scenes' build indices; the stage scenes run from Stage to
// the end of the build.
enum class eScene { Startup = 0, MainUI = 1, Main = 2, Tutorial = 3, Stage = 4, Challenge = 5, ChallengeEnd = 6, End = 7 };

class GameBehaviour : public FrameworkBehaviour {
 public:
  // Shared by the whole process; the indices are -1 until restored from
  // the stored preferences.
  static inline int stageIndex = -1;
  static inline int challengeIndex = -1;
  static inline engine::Scene currentScene;
  static inline eGameMode nPreMode = eGameMode::NOTHING;
  static inline eGameMode nMode = eGameMode::NOTHING;

  // Number of stage scenes in the build.
  static int GetEndStageIndex();
  // The stage scene's offset from Stage: the stage index, wrapped over the
  // stage scenes when `wrap` (unchanged when there are none), at least 0.
  int GetStageSceneIndex(bool wrap) const;

  // Instantiates the start-up reward holder.
  virtual void Startup();
  void StageLoad();
  // Every challenge loads the one challenge scene.
  void ChallengeLoad(int index);

  // The chain steps, each the callback of the previous one.
  virtual void funcStageLoad_Uncurrentstage(engine::Var wParam, engine::Var lParam);
  virtual void funcStageLoad_UncurrentstageEnd(engine::Var wParam, engine::Var lParam);
  virtual void funcStageLoadEnd(engine::Var wParam, engine::Var lParam);

 private:
  void BeginChain(eScene scene);
};

}  // namespace tapsmith
