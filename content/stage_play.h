#pragma once
// The play objects of a stage scene: the note catalogue, metronome, play
// camera rig, hammer, hand, player, stage controller, difficulty table and
// sounds, with the effect and view templates they open.
#include <string>
#include <string_view>
#include <vector>

#include "stage/difficulty_behaviour.h"
#include "stage/note_behaviour.h"

namespace engine {
class GameObject;
}

namespace content {

// One note of the catalogue as authored.
struct NoteEntry {
  const char* name;
  int grade;            // nDifficulty
  const char* pattern;  // see ParsePattern
};

// A pattern in text: beat slots separated by blanks, each slot a run of
// sub-beats, 'x' a nail and '.' a rest. "x x. xx ." is four slots: a nail,
// a nail and a rest, two nails, a rest.
std::vector<tapsmith::tagBeat> ParsePattern(std::string_view text);

const std::vector<NoteEntry>& NoteCatalogue();
// The difficulty rows of the normal stage.
std::vector<tapsmith::tagDifficulty> DifficultyTable();

// Bar layout: the width of a bar in world units (the note's scale x), so
// the hand stands at world x 0 and the hammer's hit point at this x.
constexpr float kBarWidth = 4.0f;
constexpr float kBarSeconds = 2.0f;

// What sets one play scene apart from another: its difficulty rows, its
// notes and the stage controller it carries.
struct PlaySetup {
  std::vector<tapsmith::tagDifficulty> difficulties;
  const std::vector<NoteEntry>* notes = nullptr;
  void (*addStage)(engine::GameObject* holder) = nullptr;
};

// Builds the play objects of `setup` into the scene being built and
// registers the templates they use.
void BuildPlay(const PlaySetup& setup);
// The normal stage's play objects: its table, its catalogue and a
// NormalStageBehaviour.
void BuildStagePlay();

}  // namespace content
