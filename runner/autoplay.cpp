#include "runner/autoplay.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "framework/interface_behaviour.h"
#include "framework/message_queue.h"
#include "meta/view_failed.h"
#include "stage/note_behaviour.h"
#include "stage/view_tutorial.h"

namespace runner {

using tapsmith::NoteBehaviour;

Autoplay::Autoplay(engine::Input& input, float accuracy, uint32_t seed)
    : input_(input), accuracy_(accuracy < 0 ? 0.0f : accuracy > 1 ? 1.0f : accuracy), rng_(seed) {}

void Autoplay::Tap(glm::vec2 at) {
  engine::InputEvent e;
  e.position = at;
  e.type = engine::InputEvent::Type::MouseMove;
  input_.Push(e);
  e.type = engine::InputEvent::Type::MouseDown;
  input_.Push(e);
  e.type = engine::InputEvent::Type::MouseUp;
  input_.Push(e);
  ++taps_;
}

void Autoplay::Retry() {
  const tapsmith::ViewFailed* view = tapsmith::ViewFailed::This.get();
  if (!view || view->fOpenUnscaledTime == failedRetried_ || view->Since(true) < kRetryAfter) return;
  engine::Transform* retry = view->transform()->Find("Retry");
  engine::Canvas* canvas = retry ? engine::Canvas::Of(retry->gameObject()) : nullptr;
  if (!canvas) return;
  glm::vec3 corners[4];
  retry->gameObject()->rectTransform()->GetWorldCorners(corners);
  failedRetried_ = view->fOpenUnscaledTime;
  ++retries_;
  Tap(canvas->RootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f));
}

void Autoplay::EndFrame() {
  // The hint holds the game still until a release; the tap's release comes
  // two frames on, past the hint's minimum time.
  if (const auto* hint = tapsmith::CInterface::OpenView<tapsmith::ViewTutorial>()) {
    if (hint->fOpenUnscaledTime != hintReleased_ && hint->Since(true) >= tapsmith::ViewTutorial::kMinOpenSeconds) {
      hintReleased_ = hint->fOpenUnscaledTime;
      Tap();
    }
    return;
  }
  if (tapsmith::ViewFailed::Is()) {
    Retry();
    return;
  }
  NoteBehaviour* note = NoteBehaviour::Get();
  if (!note || !note->Enabled() || note->fDelay > 0) return;
  // The clock of the hammer bar: the nail bar counts as the bar before it.
  const float clock = note->IsHammerBar() ? note->fPlayTime : note->fPlayTime - 1.0f;
  const size_t count = note->Nails.size();
  if (note != note_ || clock < lastClock_ - 0.5f || errors_.size() != count) {
    // A new note or a new pair of bars: new errors for its nails.
    note_ = note;
    errors_.resize(count);
    tapped_.assign(count, false);
    std::uniform_real_distribution<float> spread(-kMaxError, kMaxError);
    for (float& e : errors_) e = (1.0f - accuracy_) * spread(rng_);
  }
  lastClock_ = clock;
  // A swing replaces a judgement still waiting: the next tap waits for it.
  if (tapsmith::CSchedule::Is(engine::Callback::Of(note, &NoteBehaviour::funcHammer), nullptr, nullptr)) return;
  // The swing is seen next frame, and judged the judgement delay later
  // (give or take a frame), in bar units. The next frame's length is not
  // known: this one's stands in for it, and a tap is never skipped when a
  // frame runs long, only made a little late.
  const float step = engine::Time::DeltaTime() * note->fSpeed;
  const float lead = NoteBehaviour::kJudgeDelay * note->fSpeed + 0.5f * step;
  for (size_t i = 0; i < count; ++i) {
    const tapsmith::NailBehaviour* nail = note->Nails[i].get();
    if (!nail || !nail->life || tapped_[i]) continue;
    if (clock + step >= nail->value - lead + errors_[i]) {
      tapped_[i] = true;
      Tap();
    }
    return;  // nails are struck in order
  }
}

}  // namespace runner
