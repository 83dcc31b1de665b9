// The note pattern notation ("x x. xx ."): any text builds one nail per 'x'
// in bar order inside the bar, and a player who strikes each nail a little
// ahead of its beat in the hammer bar strikes every one and misses none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/stage_play.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "fuzz/check.h"
#include "stage/note_behaviour.h"

using tapsmith::NailBehaviour;
using tapsmith::NoteBehaviour;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256) return -1;  // a nail object per 'x': longer texts only cost time
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<tapsmith::tagBeat> beats = content::ParsePattern(text);
  size_t runs = 0;
  for (size_t i = 0; i < size; ++i)
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) ++runs;
  FUZZ_CHECK(beats.size() == runs);

  engine::EngineConfig config;
  config.memoryPrefs = true;
  engine::Engine e(config);
  auto* go = engine::GameObject::Create("Note");
  go->transform()->SetLocalScale({content::kBarWidth, 1, 1});
  auto* sample = engine::GameObject::Create("Nail", go->transform());
  sample->transform()->SetLocalPosition({0, NoteBehaviour::kNailStandY, 0});
  sample->AddComponent<NailBehaviour>();
  auto* note = go->AddComponent<NoteBehaviour>();
  note->Beats = beats;
  constexpr float kDt = 1.0f / 60.0f;
  e.Step(kDt);

  FUZZ_CHECK(note->Nails.size() == static_cast<size_t>(std::count(text.begin(), text.end(), 'x')));
  float last = 0.0f;
  for (const auto& ref : note->Nails) {
    FUZZ_CHECK(ref && ref->value > last && ref->value < 1.0f);
    last = ref->value;
  }

  // The nail bar, then the hammer bar; the swing goes in 0.1 bar ahead of
  // each beat, well inside the hit window.
  bool hammerBarSeen = false;
  for (int frame = 0; frame < 140 && note->Phase() != tapsmith::eNotePhase::NAIL; ++frame) {
    e.Step(kDt);
    if (!NoteBehaviour::IsHammerPhase(note->Phase())) continue;
    hammerBarSeen = true;
    for (const auto& ref : note->Nails) {
      FUZZ_CHECK(!(ref->pass && ref->life));  // a miss
      if (ref->life && ref->value - note->GetPlayTime() < 0.1f) note->funcHammer({}, {});
    }
  }
  FUZZ_CHECK(hammerBarSeen);
  FUZZ_CHECK(note->Phase() == tapsmith::eNotePhase::NAIL);  // the bar was complete
  return 0;
}
