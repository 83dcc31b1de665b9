#pragma once
// The endless normal stage: counts completed notes, raises the level every
// row's nNoteCount notes, sets the time scale to the row's speed, announces
// each new row and picks every next note within the row's grade range.
#include <glm/vec2.hpp>

#include "stage/difficulty_behaviour.h"
#include "stage/stage_behaviour.h"

namespace tapsmith {

class NormalStageBehaviour : public StageBehaviour {
  ENGINE_COMPONENT(NormalStageBehaviour)
 public:
  // Draws tried before falling back to any note.
  static constexpr int kRandomTries = 1000;

  int nNoteIndex = 0;  // notes completed in the current level
  int nLevel = 0;
  tagDifficulty Difficulty;
  int nMaxLevel = 0;

  static NormalStageBehaviour* GetNormalStage();
  glm::vec2 GetDifficultyLevel() const;

  void Awake() override;
  void Reset() override;
  void NoteComplete() override;
  NoteBehaviour* RandomNote() override;

 protected:
  void Start() override;

 private:
  // Adopts the table's row `index` (nothing for none or the row already
  // current: the same row, unchanged).
  void SetDifficulty(int index);
  engine::Transient<int> nRow{-1};  // the table row held in Difficulty
};

}  // namespace tapsmith
