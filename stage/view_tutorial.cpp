/*
 * Freezes game time from the hint's start until its release, and hands the hammer to the player on
 * destruction.
 */
#include "stage/view_tutorial.h"

#include "engine/input.h"
#include "engine/time.h"
#include "stage/hammer_behaviour.h"

namespace tapsmith {

void ViewTutorial::ON() { CInterface::Create(kPath); }

void ViewTutorial::Start() { engine::Time::SetTimeScale(0.0f); }

void ViewTutorial::Update() {
  if (!engine::Input::GetPrimaryUp() || Since(true) < kMinOpenSeconds) return;
  Release();
  engine::Time::SetTimeScale(1.0f);
}

void ViewTutorial::OnDestroy() {
  if (HammerBehaviour* hammer = HammerBehaviour::Get()) {
    hammer->Beat(true);
    hammer->Enable(true);
  }
  // Repeated here so that a hint destroyed without a pointer release does not leave the game
  // frozen.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace tapsmith
