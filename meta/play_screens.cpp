#include "meta/play_screens.h"

#include "meta/best_score_behaviour.h"
#include "meta/offline_reward.h"
#include "meta/view_failed.h"
#include "stage/play_events.h"
#include "stage/player_controller.h"
#include "stage/stage_behaviour.h"
#include "stage/tutorial_stage_behaviour.h"

namespace tapsmith {

namespace {

// A run cut short (the window closed, the game ended by the system, the end
// of a timed run) keeps its score as the best when it beats it, as a
// failure would have. The tutorial's taps are no run and keep nothing.
void KeepTheRunsBest() {
  const PlayerController* player = PlayerController::Get();
  StageBehaviour* stage = StageBehaviour::Get();
  if (!player || !stage || dynamic_cast<TutorialStageBehaviour*>(stage)) return;
  BestScoreBehaviour::Keep(player->nScore);
}

}  // namespace

void PlayScreens::Awake() {
  FrameworkBehaviour::Awake();
  Keys* keys = &*keys_;
  if (keys->failed) return;
  keys->failed = PlayEvents::onFailed.Subscribe([] { ViewFailed::ONAndDelay(); });
  keys->stageStart = PlayEvents::onStageStart.Subscribe([] { ViewFailed::OFF(); });
  keys->quit = PlayEvents::onQuit.Subscribe([] {
    OfflineReward::Refresh();
    KeepTheRunsBest();
  });
}

void PlayScreens::OnDestroy() {
  Keys* keys = &*keys_;
  if (!keys->failed) return;
  PlayEvents::onFailed.Unsubscribe(keys->failed);
  PlayEvents::onStageStart.Unsubscribe(keys->stageStart);
  PlayEvents::onQuit.Unsubscribe(keys->quit);
  *keys_ = Keys();
}

}  // namespace tapsmith
