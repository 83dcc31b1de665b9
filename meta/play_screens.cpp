#include "meta/play_screens.h"

#include "meta/offline_reward.h"
#include "meta/view_failed.h"
#include "stage/play_events.h"

namespace tapsmith {

void PlayScreens::Awake() {
  FrameworkBehaviour::Awake();
  Keys* keys = &*keys_;
  if (keys->failed) return;
  keys->failed = PlayEvents::onFailed.Subscribe([] { ViewFailed::ONAndDelay(); });
  keys->stageStart = PlayEvents::onStageStart.Subscribe([] { ViewFailed::OFF(); });
  keys->quit = PlayEvents::onQuit.Subscribe([] { OfflineReward::Refresh(); });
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
