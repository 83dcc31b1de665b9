#include "content/autoplay.h"

#include <algorithm>

#include "engine/time.h"
#include "stage/note_behaviour.h"
#include "stage/view_tutorial.h"

namespace content {

using tapsmith::NoteBehaviour;

Autoplay::Autoplay(engine::Input& input, float accuracy, uint32_t seed)
    : input_(input), accuracy_(accuracy < 0 ? 0.0f : accuracy > 1 ? 1.0f : accuracy), rng_(seed) {}

void Autoplay::Tap() {
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::MouseDown;
  input_.Push(down);
  engine::InputEvent up = down;
  up.type = engine::InputEvent::Type::MouseUp;
  input_.Push(up);
  ++taps_;
}

void Autoplay::EndFrame() {
  // The hint holds the game still until a release; the tap's release comes
  // two frames on, past the hint's minimum time.
  if (const tapsmith::ViewTutorial* hint = tapsmith::ViewTutorial::This.get()) {
    if (hint->fOpenUnscaledTime != hintReleased_ && hint->Since(true) >= tapsmith::ViewTutorial::kMinOpenSeconds) {
      hintReleased_ = hint->fOpenUnscaledTime;
      Tap();
    }
    return;
  }
  const NoteBehaviour* note = NoteBehaviour::Get();
  if (!note || !note->Enabled() || note->fDelay > 0) return;
  // The clock of the hammer bar: the nail bar counts as the bar before it.
  const bool hammerBar = note->IsHammerBar();
  const float clock = hammerBar ? note->fPlayTime : note->fPlayTime - 1.0f;
  if (note != note_ || clock < lastClock_ - 0.5f || errors_.size() != note->Nails.size()) {
    // A new note or a new pair of bars: new errors for its nails.
    note_ = note;
    errors_.resize(note->Nails.size());
    std::uniform_real_distribution<float> spread(-kMaxError, kMaxError);
    for (float& e : errors_) e = (1.0f - accuracy_) * spread(rng_);
  }
  lastClock_ = clock;
  // The swing is seen next frame; its judgement comes the judgement delay
  // later, in bar units. A swing replaces a judgement still waiting, so a
  // tap comes early where the next one would follow too closely.
  const float step = engine::Time::DeltaTime() * note->fSpeed;
  const float next = clock + step;
  const float lead = NoteBehaviour::kJudgeDelay * note->fSpeed;
  const float gap = lead + 2.0f * step;
  const size_t count = note->Nails.size();
  planned_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const tapsmith::NailBehaviour* nail = note->Nails[i].get();
    planned_[i] = nail ? nail->value - lead + errors_[i] : 2.0f;
  }
  for (size_t i = count; i-- > 1;) planned_[i - 1] = std::min(planned_[i - 1], planned_[i] - gap);
  for (size_t i = 0; i < count; ++i) {
    const tapsmith::NailBehaviour* nail = note->Nails[i].get();
    if (!nail || !nail->life) continue;
    const float at = planned_[i];
    if (clock < at && at <= next) {
      Tap();
      return;
    }
  }
}

}  // namespace content
