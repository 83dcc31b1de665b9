#pragma once
// Pins the note a play scene draws next: the named note takes a grade
// inside the current row's range and every other note one outside any
// range, so every draw from now on picks it.
#include <cmath>
#include <string>

#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/note_controller.h"

namespace playtest {

constexpr int kUnpickedGrade = -1000;

// The catalogue's note "Note_<name>" (nullptr when the scene has none), pinned.
inline tapsmith::NoteBehaviour* PinNote(const std::string& name) {
  const auto* notes = tapsmith::NoteController::GetNotes();
  const auto* stage = tapsmith::NormalStageBehaviour::GetNormalStage();
  if (!notes || !stage) return nullptr;
  const int grade = static_cast<int>(std::ceil(stage->Difficulty.NoteDifficultyRange.x));
  tapsmith::NoteBehaviour* pinned = nullptr;
  for (const auto& ref : *notes) {
    tapsmith::NoteBehaviour* note = ref.get();
    if (!note) continue;
    const bool match = note->gameObject()->Name() == "Note_" + name;
    note->nDifficulty = match ? grade : kUnpickedGrade;
    if (match) pinned = note;
  }
  return pinned;
}

}  // namespace playtest
