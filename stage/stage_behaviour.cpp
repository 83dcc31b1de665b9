/*
 * Runs a stage's start, failure count and choice of notes, and labels the level.
 */
#include "stage/stage_behaviour.h"

#include "framework/application_behaviour.h"
#include "stage/game.h"
#include "framework/util.h"
#include "stage/note_behaviour.h"
#include "stage/note_controller.h"
#include "stage/play_events.h"
#include "stage/player_controller.h"

namespace tapsmith {

engine::Ref<StageBehaviour> StageBehaviour::This;

void StageBehaviour::Awake() {
  // The first stage to wake stays current; a later one does not displace it.
  if (!This) This = engine::Ref<StageBehaviour>(this);
  FrameworkBehaviour::Awake();
}

void StageBehaviour::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

void StageBehaviour::Start() {
  // The player's Reset calls back into the current stage's Reset, so that hook runs before
  // OnStart.
  if (PlayerController* player = PlayerController::Get()) player->Reset();
  PlayEvents::onStageStart.Invoke();
  OnStart();
}

void StageBehaviour::Failed() {
  // Counted before the event, so listeners already see the new total.
  ++*nFailures;
  PlayEvents::onFailed.Invoke();
}

NoteBehaviour* StageBehaviour::RandomNote() {
  const std::vector<engine::Ref<NoteBehaviour>>* notes = NoteController::GetNotes();
  if (!notes || notes->empty()) return nullptr;
  // The previous note is not excluded and may repeat. Three notes give the bounds 0 and 2.
  int index = CUtil::RandomRange(0, static_cast<int>(notes->size()) - 1);
  return (*notes)[static_cast<size_t>(index)].get();
}

void LevelBehaviour::Awake() { m_text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>(true)); }

void LevelBehaviour::OnEnable() {
  // Refreshed on every enable; level 7 reads "LEVEL 07".
  if (engine::Text* text = m_text->get()) text->text = "LEVEL " + CUtil::ZeroPad(GameBehaviour::GetCombineLevelNumber(false), 2);
}

}  // namespace tapsmith
