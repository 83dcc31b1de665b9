// The tutorial scene: the stage's play objects with the tutorial stage,
// a one-row table (so no speed-up is ever announced here) and a few plain
// notes. The first level lasts kGuidedNotes notes, with a hint on every
// nail; then the player plays freely until the first clean bar.
#include "content/scenes.h"
#include "content/stage_play.h"
#include "engine/game_object.h"
#include "stage/tutorial_stage_behaviour.h"

namespace content {

namespace {

constexpr int kGuidedNotes = 2;

const std::vector<NoteEntry>& TutorialNotes() {
  // Grade 0: two nails on the beats, far enough apart for a first try.
  static const std::vector<NoteEntry> notes = {
      {"TutorialOneThree", 0, "x . x ."},
      {"TutorialTwoFour", 0, ". x . x"},
      {"TutorialOneTwo", 0, "x x . ."},
  };
  return notes;
}

}  // namespace

void BuildTutorialScene() {
  //                 level  notes         speed  grades
  BuildPlay({{{0, kGuidedNotes, 1.0f, {0, 0}}},
             &TutorialNotes(),
             [](engine::GameObject* holder) { holder->AddComponent<tapsmith::TutorialStageBehaviour>(); }});
}

}  // namespace content
