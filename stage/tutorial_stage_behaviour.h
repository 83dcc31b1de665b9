#pragma once
// The tutorial stage: the normal stage's note loop with hints. At the first
// level every nail that comes into reach freezes the game under the tap
// hint "Tutorial"; failures never end the run, a new note simply comes.
// Once the level has risen, the first hammer bar whose nails are all struck
// stores "Tutorial" = 1, loads the stage scene and opens "StartCount".
#include "stage/normal_stage_behaviour.h"

namespace tapsmith {

class TutorialStageBehaviour : public NormalStageBehaviour {
  ENGINE_COMPONENT(TutorialStageBehaviour)
 public:
  static constexpr const char* kDoneKey = "Tutorial";
  static constexpr const char* kStartCountPath = "StartCount";

  bool bFailed = false;  // the note in play had a failure

  void OnStart() override {}
  void OnHitRange() override;
  // Marks the note failed; no failure view.
  void Failed() override;
  // A hammer bar without live nails always counts as complete.
  bool IsComplete(NoteBehaviour* note) override { return note != nullptr; }
  // Clears the failure mark, then the normal stage's draw.
  NoteBehaviour* RandomNote() override;
  // Finishes the tutorial after a bar without a failure mark past the first
  // level, counts the note, and begins a new note.
  void NoteComplete() override;

 protected:
  void Start() override;
};

}  // namespace tapsmith
