// The notes of the stage: one bar each, written as beat slots (see
// ParsePattern). Grade 0: single hits on the beats; grade 1: pairs and
// rests; grade 2: syncopations, triplets and sixteenths.
//
// Every note clears at every speed of the difficulty table and at 30, 60,
// 120, 144 and 240 Hz with taps on the beat, 0.05 s early or 0.05 s late. A
// swing is judged 0.1 s (game time) after it and a new swing replaces a
// judgement still waiting; one whose 0.1 s has run out is judged first. So
// two nails stand at least a twelfth of a bar apart (a swing on the second
// comes after the first is due, also at 30 Hz and speed 1.6), and the last
// nail of a bar stands at 0.875 or before (its judgement, up to two frames
// past 0.1 s, comes before the bar ends).
#include "content/stage_play.h"

namespace content {

const std::vector<NoteEntry>& NoteCatalogue() {
  static const std::vector<NoteEntry> notes = {
      {"Four", 0, "x x x x"},
      {"OneThree", 0, "x . x ."},
      {"TwoFour", 0, ". x . x"},
      {"SkipThree", 0, "x x . x"},
      {"SkipTwo", 0, "x . x x"},
      {"PairOne", 1, "xx . x ."},
      {"PairTwo", 1, "x xx x ."},
      {"Gallop", 1, "x. x. xx x"},
      {"Answer", 1, "xx . xx ."},
      {"Pairs", 1, "xx x xx x"},
      {"Offbeats", 2, ".x x .x x"},
      {"Triplet", 2, "xxx . x ."},
      {"TripletRun", 2, "x xxx . x"},
      {"Sixteenths", 2, "x..x x .x.x x"},
      {"Push", 2, ".x .x xx. x"},
  };
  return notes;
}

std::vector<tapsmith::tagBeat> ParsePattern(std::string_view text) {
  std::vector<tapsmith::tagBeat> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    tapsmith::tagBeat beat;
    for (; i < text.size() && text[i] != ' '; ++i) beat.Beats.push_back(text[i] == 'x');
    out.push_back(std::move(beat));
  }
  return out;
}

}  // namespace content
