#include "stage/tutorial_stage_behaviour.h"

#include "engine/player_prefs.h"
#include "framework/application_behaviour.h"
#include "stage/game.h"
#include "framework/interface_behaviour.h"
#include "meta/interface_event_listener.h"
#include "stage/hammer_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/note_controller.h"
#include "stage/view_tutorial.h"

namespace tapsmith {

void TutorialStageBehaviour::Start() {
  NormalStageBehaviour::Start();
  // The first hint's release brings the hammer in.
  if (HammerBehaviour* hammer = HammerBehaviour::Get()) hammer->Enable(false);
  InterfaceEventListener::PlayScreen(false);
}

void TutorialStageBehaviour::OnHitRange() {
  NormalStageBehaviour::OnHitRange();
  if (nLevel == 0) ViewTutorial::ON();
}

void TutorialStageBehaviour::Failed() {
  ++*nFailures;
  bFailed = true;
}

void TutorialStageBehaviour::NoteComplete() {
  // The bar's verdict is taken before anything else: by now a cleared note
  // has already begun its successor, and the level is about to move on.
  // The flag is cleared here, where the note's bar ends, and not when the
  // next note is drawn: that draw comes first, and clearing there would let
  // a bar with a wrong tap finish the tutorial.
  const bool failed = bFailed;
  bFailed = false;
  if (nLevel > 0 && !failed) {
    ApplicationBehaviour* root = ApplicationBehaviourBase::This.get();
    if (root && root->Game) root->Game->StageLoad();
    CInterface::Create(kStartCountPath);
    engine::PlayerPrefs::SetInt(kDoneKey, 1);
  }
  NormalStageBehaviour::NoteComplete();
  // A note still in its hammer bar was not cleared (nails were left), so it
  // begins nothing itself: start a new note here. A cleared note has begun
  // its successor already, and one draw per bar is enough.
  NoteBehaviour* note = NoteBehaviour::Get();
  if (!note || !note->IsHammerBar()) return;
  engine::Transform* t = note->Transform();
  glm::vec3 p = t->Position();
  p.x = note->BarWidth() * -0.5f;
  t->SetPosition(p);
  if (NoteController* catalogue = NoteController::Get()) catalogue->Random(false);
}

}  // namespace tapsmith
