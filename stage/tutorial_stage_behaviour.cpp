#include "stage/tutorial_stage_behaviour.h"

#include "engine/player_prefs.h"
#include "framework/application_behaviour.h"
#include "stage/game.h"
#include "framework/interface_behaviour.h"
#include "stage/hammer_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/play_events.h"
#include "stage/note_controller.h"
#include "stage/view_tutorial.h"

namespace tapsmith {

void TutorialStageBehaviour::Start() {
  NormalStageBehaviour::Start();
  // The first hint's release brings the hammer in.
  if (HammerBehaviour* hammer = HammerBehaviour::Get()) hammer->Enable(false);
  PlayEvents::onPlayScreen.Invoke(false);
}

void TutorialStageBehaviour::OnHitRange() {
  NormalStageBehaviour::OnHitRange();
  if (nLevel == 0) ViewTutorial::ON();
}

void TutorialStageBehaviour::Failed() {
  ++*nFailures;
  bFailed = true;
}

NoteBehaviour* TutorialStageBehaviour::RandomNote() {
  // Every note drawn starts clean. A cleared hammer bar draws its successor
  // before the bar's NoteComplete, so that bar's verdict is the successor's
  // clean start: a swing at nothing among struck nails does not hold the
  // finish back. A bar with a nail left standing fails at its end, after
  // the draw, and does.
  bFailed = false;
  return NormalStageBehaviour::RandomNote();
}

void TutorialStageBehaviour::NoteComplete() {
  // The level is read before the normal stage counts this note: the bar
  // that lifts the level from 0 to 1 does not finish the tutorial.
  if (nLevel > 0 && !bFailed) {
    ApplicationBehaviour* root = ApplicationBehaviourBase::This.get();
    if (root && root->Game) root->Game->StageLoad();
    CInterface::Create(kStartCountPath);
    engine::PlayerPrefs::SetInt(kDoneKey, 1);
  }
  NormalStageBehaviour::NoteComplete();
  // A new note begins at once, after a failure as after a cleared bar.
  if (NoteBehaviour* note = NoteBehaviour::Get()) {
    engine::Transform* t = note->Transform();
    glm::vec3 p = t->Position();
    p.x = note->BarWidth() * -0.5f;
    t->SetPosition(p);
  }
  if (NoteController* catalogue = NoteController::Get()) catalogue->Random(false);
}

}  // namespace tapsmith
