#include "stage/view_tutorial.h"

#include "engine/input.h"
#include "engine/time.h"
#include "stage/hammer_behaviour.h"

namespace tapsmith {

engine::Ref<ViewTutorial> ViewTutorial::This;

void ViewTutorial::ON() { CInterface::Create(kPath); }

void ViewTutorial::Awake() {
  if (!This) This = engine::Ref<ViewTutorial>(this);
  ViewBehaviour::Awake();
}

void ViewTutorial::Start() { engine::Time::SetTimeScale(0.0f); }

void ViewTutorial::Update() {
  if (!engine::Input::GetPrimaryUp() || Since(true) < kMinOpenSeconds) return;
  Release();
  engine::Time::SetTimeScale(1.0f);
}

void ViewTutorial::OnDestroy() {
  if (This.get() == this) This = nullptr;
  if (HammerBehaviour* hammer = HammerBehaviour::Get()) {
    hammer->Beat(true);
    hammer->Enable(true);
  }
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace tapsmith
