/*
 * Drives the endless stage from two counters and a difficulty table. NoteComplete advances the
 * counters and asks the table for the level's row, SetDifficulty adopts that row, and RandomNote
 * reads its grade range. Reset has to run before play because it fetches the first row, and Start
 * calls it before announcing the play screen.
 */
#include "stage/normal_stage_behaviour.h"

#include <algorithm>

#include "engine/resources.h"
#include "engine/time.h"
#include "framework/canvas_behaviour.h"
#include "framework/interface_behaviour.h"
#include "framework/util.h"
#include "stage/note_behaviour.h"
#include "stage/play_events.h"
#include "stage/note_controller.h"

namespace tapsmith {

NormalStageBehaviour* NormalStageBehaviour::GetNormalStage() {
  // Null when there is no current stage or when it is of another type.
  return dynamic_cast<NormalStageBehaviour*>(StageBehaviour::Get());
}

glm::vec2 NormalStageBehaviour::GetDifficultyLevel() const {
  return *nRow >= 0 ? Difficulty.NoteDifficultyRange : glm::vec2(0.0f);
}

void NormalStageBehaviour::Awake() {
  This = engine::Ref<StageBehaviour>(this);
  FrameworkBehaviour::Awake();
}

void NormalStageBehaviour::Start() {
  StageBehaviour::Start();
  Reset();
  PlayEvents::onPlayScreen.Invoke(true);
}

void NormalStageBehaviour::Reset() {
  nNoteIndex = 0;
  nLevel = 0;
  const DifficultyBehaviour* table = DifficultyBehaviour::Get();
  SetDifficulty(table ? table->GetDifficultyIndex(0) : -1);
  // SetDifficulty returns early when the first row is already held, so the speed is set again here
  // in case the time scale has changed since.
  if (*nRow >= 0) engine::Time::SetTimeScale(Difficulty.fSpeed);
}

void NormalStageBehaviour::SetDifficulty(int index) {
  const DifficultyBehaviour* table = DifficultyBehaviour::Get();
  if (!table || index < 0) return;
  const tagDifficulty& row = table->Difficulties[static_cast<size_t>(index)];
  // The contents are compared as well as the index, so a row edited in the table is still adopted.
  if (index == *nRow && row == Difficulty) return;
  nRow = index;
  Difficulty = row;
  engine::Time::SetTimeScale(Difficulty.fSpeed);
  // The announcement comes and goes at every level rise: a pooled instance,
  // so a rise after the first allocates nothing.
  if (nLevel > 0)
    if (CanvasBehaviour* canvas = CInterface::GetCanvas())
      CUtil::CreatePooled(static_cast<engine::Transform*>(canvas->Transform()), engine::Resources::Load("DifficultyAlert"));
}

void NormalStageBehaviour::NoteComplete() {
  StageBehaviour::NoteComplete();
  // With nNoteCount at 3, the third completion brings the index to 3, which sends it back to 0 and
  // raises the level by one.
  if (++nNoteIndex >= Difficulty.nNoteCount) {
    nNoteIndex = 0;
    ++nLevel;
  }
  const DifficultyBehaviour* table = DifficultyBehaviour::Get();
  SetDifficulty(table ? table->GetDifficultyIndex(nLevel) : -1);
  nMaxLevel = std::max(nMaxLevel, nLevel);
}

NoteBehaviour* NormalStageBehaviour::RandomNote() {
  NormalStageBehaviour* stage = GetNormalStage();
  glm::vec2 range = stage ? stage->Difficulty.NoteDifficultyRange : glm::vec2(0.0f);
  const std::vector<engine::Ref<NoteBehaviour>>* notes = NoteController::GetNotes();
  if (notes && !notes->empty()) {
    const int last = static_cast<int>(notes->size()) - 1;
    // Empty entries and grades outside the range each use up a draw; a range of 2 to 4 accepts
    // grades 2, 3 and 4.
    for (int i = 0; i < kRandomTries; ++i) {
      NoteBehaviour* note = (*notes)[static_cast<size_t>(CUtil::RandomRange(0, last))].get();
      if (!note) continue;
      float grade = static_cast<float>(note->nDifficulty);
      if (range.x <= grade && grade <= range.y) return note;
    }
  }
  return StageBehaviour::RandomNote();
}

}  // namespace tapsmith
